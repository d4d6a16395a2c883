/*
 * Converts between the setup area of the image and the text of a setup file. Saving builds the
 * whole text in memory from the image bytes and hands it on to be written. Loading checks the file
 * and its header first, then picks the fields the editor uses out of the numbered data keys and
 * brings them into range. The level counts passed to the load are those the test-input level has
 * to fit.
 */
#include "editor/setup_file.h"

#include "device/trqmodule.h"
#include "editor/setup_record.h"
#include "platform/code_page_1252.h"
#include "platform/ini_file.h"
#include "platform/whole_file.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString HeaderSection = QStringLiteral("Header");
const QString DataSection = QStringLiteral("Data");
const QByteArray LineEnd("\r\n");

constexpr int FileFormat = 3;
// Keys 0 to 199 are the eight setups of 25 bytes, followed by the device-wide bytes. The reader
// uses keys 200 and 201 of those and ignores the rest.
constexpr int DataKeyCount = EepromLayout::CrcLast - EepromLayout::UserSetups + 1;  // 208
constexpr int BoostLevelKey = EepromLayout::BoostLevel - EepromLayout::UserSetups;  // 200
constexpr int DelayIndexKey = EepromLayout::DelayIndex - EepromLayout::UserSetups;  // 201
constexpr int MaxManualGain = 100;
constexpr int FlagsOffset = 24;

// A setup file is about 2.5 KB; anything far larger is not one, and reading it
// whole would only stall the window.
constexpr qint64 MaxSetupFileSize = 1 << 20;

QString DataKey(int index) { return QStringLiteral("Val") + QString::number(index); }

QString FileNamePart(const QString& fileName)
{
    // Both kinds of slash count, so a dot in a folder name is not taken for the start of an
    // extension.
    const qsizetype slash = std::max(fileName.lastIndexOf('/'), fileName.lastIndexOf('\\'));
    return fileName.mid(slash + 1);
}

QString Extension(const QString& fileName)
{
    const QString namePart = FileNamePart(fileName);
    const qsizetype dot = namePart.lastIndexOf('.');
    return dot < 0 ? QString() : namePart.mid(dot);
}

// Blanks and control characters off both ends, and none left inside where
// they could break the line into keys of their own.
QString DesignationValue(const QString& designation)
{
    QString value = designation;
    // Control characters go first: a CR LF inside the designation would otherwise end the "Type"
    // line early. The trimming below then removes those at the ends along with the blanks.
    for (QChar& c : value)
        if (c.unicode() < 0x20)
            c = ' ';
    qsizetype first = 0;
    qsizetype last = value.size();
    while (first < last && value[first].unicode() <= 0x20)
        ++first;
    while (last > first && value[last - 1].unicode() <= 0x20)
        --last;
    return value.mid(first, last - first);
}

QByteArray KeyLine(const QByteArray& key, const QByteArray& value) { return key + '=' + value + LineEnd; }

bool IsChannelCountOfFamily(int channels)
{
    return channels == 2 || channels == 4 || channels == 6 || channels == 8;
}

unsigned char LowByte(int value) { return static_cast<unsigned char>(value & 0xFF); }

void ReadSetup(const TIniFile& ini, int setup, TSetupRecord& record)
{
    // Setup 2 starts at key 50; its channel 3 has the mode in Val59 and the gain in Val60, and the
    // setup's flags are in Val74. The spare byte, here Val61, is not read.
    const int first = setup * EepromLayout::SetupRecordSize;
    for (int c = 0; c < SetupChannelCount; ++c) {
        TSetupChannel& channel = record.ChannelSettings[c];
        channel.ChannelMode = LowByte(ini.ReadInteger(DataSection, DataKey(first + 3 * c), 0));
        // The low byte is taken before the limit is applied: 300 becomes 44 and stays, while -1
        // becomes 255 and then 100.
        const unsigned char gain = LowByte(ini.ReadInteger(DataSection, DataKey(first + 3 * c + 1), FactoryGain));
        channel.ManualGain = std::min<unsigned char>(gain, MaxManualGain);
    }
    record.SetupFlags = LowByte(ini.ReadInteger(DataSection, DataKey(first + FlagsOffset), 0));
}

}  // namespace

QString SetupFileNameForSave(const QString& chosenName)
{
    // Another extension is kept and extended: "plan.txt" becomes "plan.txt.set".
    return HasSetupFileExtension(chosenName) ? chosenName : chosenName + QStringLiteral(".set");
}

bool HasSetupFileExtension(const QString& fileName)
{
    return Extension(fileName).compare(QStringLiteral(".set"), Qt::CaseInsensitive) == 0;
}

QByteArray SetupFileText(const unsigned char* image, int channelCount, const QString& designation)
{
    QByteArray text;
    text += "[Header]" + LineEnd;
    text += KeyLine("Format", QByteArray::number(FileFormat));
    text += KeyLine("Channels", QByteArray::number(channelCount));
    text += KeyLine("Type", EncodeWindows1252(DesignationValue(designation)));
    text += KeyLine("Version", "V003");
    text += LineEnd;
    text += "[Data]" + LineEnd;
    // Every byte of the area is written as a decimal number, including the spare bytes that the
    // reader skips.
    for (int k = 0; k < DataKeyCount; ++k)
        text += KeyLine("Val" + QByteArray::number(k), QByteArray::number(image[EepromLayout::UserSetups + k]));
    return text;
}

bool WriteSetupFile(const QString& fileName, const QByteArray& text, QString* errorText)
{
    return ReplaceFileContents(fileName, text, errorText);
}

TSetupFileLoad ReadSetupFile(const QString& fileName, int autoLevelCount, int manualLevelCount,
                             TSetupFileValues& values)
{
    const QFileInfo info(fileName);
    // Checked before the INI file is opened, so an oversized file is not read at all; a folder or
    // a missing file ends here too.
    if (!info.isFile() || info.size() > MaxSetupFileSize)
        return TSetupFileLoad::WrongFormat;
    const TIniFile ini(fileName);
    // A missing key reads as 0, which neither test accepts. Both tests must stay ahead of the
    // first write to values, because WrongFormat promises to leave them unchanged.
    if (ini.ReadInteger(HeaderSection, "Format", 0) != FileFormat
        || !IsChannelCountOfFamily(ini.ReadInteger(HeaderSection, "Channels", 0)))
        return TSetupFileLoad::WrongFormat;

    for (int s = 0; s < EepromLayout::SetupCount; ++s)
        ReadSetup(ini, s, values.records[s]);
    // Negative numbers are removed here because ClampBoostLevel returns its input as it is when
    // there are no levels.
    const int boostLevel = std::max(0, ini.ReadInteger(DataSection, DataKey(BoostLevelKey), 0));
    values.boostLevel = ClampBoostLevel(boostLevel, autoLevelCount, manualLevelCount);
    values.delayIndex = std::clamp(ini.ReadInteger(DataSection, DataKey(DelayIndexKey), 0), 0, MaxDelayIndex);
    return TSetupFileLoad::Loaded;
}
