// The ".set" reader against any file content, and the writer and the reader
// together against any image, channel count and designation:
// - a file it refuses leaves the editor's values as they were;
// - a file it loads gives gains of at most 100, a pulse stretching of 0 to 20
//   and a test-input level the editor has, and leaves the spare bytes alone;
// - a file it wrote for a channel count of the family reads back as the
//   image it came from (gains above 100 as 100, a stretching above 20 as 20),
//   and one for any other count is refused.
#include "fuzz/fuzz_check.h"

#include "device/trqmodule.h"
#include "editor/setup_file.h"
#include "editor/setup_record.h"

#include <QFile>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned char SpareMark = 0xA5;
constexpr int Untouched = -5;

QString FilePath() { return FuzzScratchPath(QStringLiteral("fuzz.set")); }

TSetupFileValues MarkedValues()
{
    TSetupFileValues values;
    for (TSetupRecord& record : values.records) {
        std::memset(&record, SpareMark, sizeof record);
    }
    values.boostLevel = Untouched;
    values.delayIndex = Untouched;
    return values;
}

bool SameValues(const TSetupFileValues& a, const TSetupFileValues& b)
{
    return std::memcmp(a.records.data(), b.records.data(), sizeof(TSetupRecordSet)) == 0 && a.boostLevel == b.boostLevel
           && a.delayIndex == b.delayIndex;
}

bool IsLevel(int level, int autoLevels, int manualLevels)
{
    return (level >= 0 && level < autoLevels) || (level >= 8 && level < 8 + manualLevels);
}

void CheckLoaded(const TSetupFileValues& values, int autoLevels, int manualLevels)
{
    for (const TSetupRecord& record : values.records)
        for (const TSetupChannel& channel : record.ChannelSettings) {
            FUZZ_CHECK(channel.ManualGain <= 100, "gain %d", channel.ManualGain);
            FUZZ_CHECK(channel.ChannelSpare == SpareMark, "a spare byte was changed");
        }
    FUZZ_CHECK(values.delayIndex >= 0 && values.delayIndex <= 20, "pulse stretching %d", values.delayIndex);
    FUZZ_CHECK(values.boostLevel >= 0, "test-input level %d", values.boostLevel);
    FUZZ_CHECK(IsLevel(values.boostLevel, autoLevels, manualLevels) || autoLevels + manualLevels == 0,
               "test-input level %d with %d automatic and %d manual levels", values.boostLevel, autoLevels,
               manualLevels);
}

// The setup area of an image as the reader must give it back.
void CheckRoundTrip(const TSetupFileValues& values, const unsigned char* image, int autoLevels, int manualLevels)
{
    for (int s = 0; s < EepromLayout::SetupCount; ++s) {
        const unsigned char* stored = image + EepromLayout::UserSetups + s * EepromLayout::SetupRecordSize;
        const TSetupRecord& record = values.records[s];
        for (int c = 0; c < SetupChannelCount; ++c) {
            FUZZ_CHECK(record.ChannelSettings[c].ChannelMode == stored[3 * c], "setup %d channel %d mode", s, c);
            FUZZ_CHECK(record.ChannelSettings[c].ManualGain == std::min<int>(stored[3 * c + 1], 100),
                       "setup %d channel %d gain", s, c);
        }
        FUZZ_CHECK(record.SetupFlags == stored[24], "setup %d flags", s);
    }
    FUZZ_CHECK(values.delayIndex == std::min<int>(image[EepromLayout::DelayIndex], 20), "pulse stretching");
    const int boost = image[EepromLayout::BoostLevel];
    FUZZ_CHECK(!IsLevel(boost, autoLevels, manualLevels) || values.boostLevel == boost,
               "test-input level %d came back as %d", boost, values.boostLevel);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int autoLevels = input.ConsumeIntegralInRange(0, MaxAutoLevels);
    const int manualLevels = input.ConsumeIntegralInRange(0, MaxManualLevels);
    const bool roundTrip = input.ConsumeBool();
    const TSetupFileValues marked = MarkedValues();
    TSetupFileValues values = marked;

    if (roundTrip) {
        const int channelCount = input.ConsumeIntegralInRange(0, 9);
        const std::string designation = input.ConsumeRandomLengthString(32);
        unsigned char image[EepromLayout::Size];
        std::memset(image, 0xFF, sizeof image);
        const std::vector<unsigned char> area =
            input.ConsumeBytes<unsigned char>(EepromLayout::CrcLast - EepromLayout::UserSetups + 1);
        std::copy(area.begin(), area.end(), image + EepromLayout::UserSetups);
        const QByteArray text =
            SetupFileText(image, channelCount, QString::fromUtf8(designation.data(), qsizetype(designation.size())));
        QString why;
        FUZZ_CHECK(WriteSetupFile(FilePath(), text, &why), "cannot write the setup file: %s", qUtf8Printable(why));
        const TSetupFileLoad result = ReadSetupFile(FilePath(), autoLevels, manualLevels, values);
        const bool familyCount = channelCount == 2 || channelCount == 4 || channelCount == 6 || channelCount == 8;
        FUZZ_CHECK((result == TSetupFileLoad::Loaded) == familyCount, "a file written for %d channels was %s",
                   channelCount, result == TSetupFileLoad::Loaded ? "loaded" : "refused");
        if (result == TSetupFileLoad::Loaded) {
            CheckLoaded(values, autoLevels, manualLevels);
            CheckRoundTrip(values, image, autoLevels, manualLevels);
        }
    } else {
        const std::string content = input.ConsumeRemainingBytesAsString();
        QFile file(FilePath());
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
        file.write(content.data(), qint64(content.size()));
        file.close();
        if (ReadSetupFile(FilePath(), autoLevels, manualLevels, values) == TSetupFileLoad::Loaded)
            CheckLoaded(values, autoLevels, manualLevels);
        else
            FUZZ_CHECK(SameValues(values, marked), "a refused file changed the values");
    }
    return 0;
}
