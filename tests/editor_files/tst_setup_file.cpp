/*
 * Checks how the editor's setups are turned into an INI-like text file and read back. On saving,
 * SetupFileText renders 208 bytes of a 512-byte memory image, starting at offset 291, as the keys
 * Val0 to Val207, and WriteSetupFile stores the text. On loading, ReadSetupFile checks the header,
 * then fills a TSetupFileValues, replacing unusable numbers by defaults and limiting others. The
 * load tests begin with conspicuous start values, so a field that was wrongly kept or wrongly
 * overwritten shows up in ValuesDiff.
 */
#include "editor/setup_file.h"
#include "platform/code_page_1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <cstring>
#include <functional>

#include "values_diff.h"
#include "write_protected_directory.h"

namespace {

using Image = std::array<unsigned char, 512>;
using ValuesEdit = std::function<void(TSetupFileValues&)>;

// A failed check in here ends only the helper, not the test that called it.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which differs from the non-empty contents the
    // tests compare with.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The editor's values before a load: nothing a file could hold by default.
TSetupFileValues StartValues()
{
    TSetupFileValues values;
    for (int s = 0; s < 8; ++s) {
        // The three bytes of a channel are mode, manual gain and spare. The spare byte differs per
        // channel (0xA0 to 0xA7), so mixed-up channels are noticed.
        for (int c = 0; c < 8; ++c)
            values.records[s].ChannelSettings[c] = {0x11, 77, static_cast<unsigned char>(0xA0 + c)};
        values.records[s].SetupFlags = 0x5A;
    }
    values.boostLevel = 3;
    values.delayIndex = 7;
    return values;
}

// What a load gives when the file's Data section holds nothing: the defaults,
// with the spare bytes kept.
TSetupFileValues DefaultsOver(const TSetupFileValues& start)
{
    TSetupFileValues values = start;
    for (TSetupRecord& record : values.records) {
        for (TSetupChannel& channel : record.ChannelSettings) {
            channel.ChannelMode = 0;
            channel.ManualGain = 50;
        }
        record.SetupFlags = 0;
    }
    values.boostLevel = 0;
    values.delayIndex = 0;
    return values;
}

// The text ends after the header section, so a row can append its own [Data] section or leave it
// out.
const QByteArray ValidHeader("[Header]\r\nFormat=3\r\nChannels=4\r\nType=NVX\r\nVersion=V003\r\n");

}  // namespace

// QTest columns and QFETCH need the metatype of these types. The macro specialises a Qt template
// and therefore has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(ValuesEdit)
Q_DECLARE_METATYPE(TSetupFileLoad)

class TestSetupFile : public QObject {
    Q_OBJECT

private slots:
    // The folder lives as long as the test object, so tests that use the default Path() find the
    // file of an earlier test and overwrite it.
    void init() { QVERIFY(dir_.isValid()); }

    void saveNameGetsExtension_data();
    void saveNameGetsExtension();
    void loadNameNeedsExtension_data();
    void loadNameNeedsExtension();
    void writesTheLayoutByteForByte();
    void saveThenLoadRestoresEverySetup_data();
    void saveThenLoadRestoresEverySetup();
    void hostileFiles_data();
    void hostileFiles();
    void replacingLeavesNoKeyOfTheOldFile();
    void failedSaveKeepsTheOldFile();

private:
    QString Path(const QString& name = "test.set") const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// Only an ending of .set on the file name itself counts, in any letter case. Anything else gets
// .set appended rather than replaced, which is why "a." becomes "a..set".
void TestSetupFile::saveNameGetsExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "/tmp/Setup1" << "/tmp/Setup1.set";
    QTest::newRow("upper case kept") << "/tmp/Setup1.SET" << "/tmp/Setup1.SET";
    QTest::newRow("other extension") << "/tmp/a.txt" << "/tmp/a.txt.set";
    QTest::newRow("dot in folder only") << "/tmp/x.set/Setup1" << "/tmp/x.set/Setup1.set";
    QTest::newRow("trailing dot") << "/tmp/a." << "/tmp/a..set";
}

void TestSetupFile::saveNameGetsExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(SetupFileNameForSave(chosen), written);
}

// Loading looks at the last extension of the file name: "x.set.txt" is refused, and so is a name
// whose folder alone ends in .set.
void TestSetupFile::loadNameNeedsExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("lower case") << "/tmp/x.set" << true;
    QTest::newRow("upper case") << "/tmp/x.SET" << true;
    QTest::newRow("other extension") << "/tmp/x.txt" << false;
    QTest::newRow("set before another extension") << "/tmp/x.set.txt" << false;
    QTest::newRow("dot in folder only") << "/tmp/a.set/x" << false;
    QTest::newRow("no extension") << "/tmp/set" << false;
}

void TestSetupFile::loadNameNeedsExtension()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(HasSetupFileExtension(name), accepted);
}

void TestSetupFile::writesTheLayoutByteForByte()
{
    Image image;
    image.fill(0xFF);
    // Byte k holds the low 8 bits of k * 7. For k = 37 that is 259 - 256 = 3, matching the modulo
    // in the expected text.
    for (int k = 0; k < 208; ++k)
        image[291 + k] = static_cast<unsigned char>(k * 7);
    // The bytes next to the range, at 290 and 499, get values of their own, so a range shifted by
    // one changes the first or last Val line.
    image[290] = 1;  // outside the file
    image[499] = 2;

    // The literal is split after \xFC because the c that follows is a hex digit and would be read
    // as part of the escape.
    QByteArray expected = "[Header]\r\n"
                          "Format=3\r\n"
                          "Channels=6\r\n"
                          "Type=NVX-6000 K\xFC" "che\r\n"
                          "Version=V003\r\n"
                          "\r\n"
                          "[Data]\r\n";
    for (int k = 0; k < 208; ++k)
        expected += "Val" + QByteArray::number(k) + '=' + QByteArray::number((k * 7) % 256) + "\r\n";

    // The designation carries blanks at both ends and a control character. The expected Type line
    // has none of them, and its umlaut is the single Windows-1252 byte 0xFC again.
    const QString designation = DecodeWindows1252("  NVX-6000 K\xFC" "che\x01    ");
    QCOMPARE(SetupFileText(image.data(), 6, designation), expected);
    // A few lines as they stand, against a slip in the loop above.
    QVERIFY(expected.contains("\r\nVal0=0\r\nVal1=7\r\n"));
    // 207 * 7 = 1449, and 1449 - 5 * 256 = 169.
    QVERIFY(expected.endsWith("\r\nVal207=169\r\n"));
}

void TestSetupFile::saveThenLoadRestoresEverySetup_data()
{
    QTest::addColumn<ValuesEdit>("edit");
    QTest::addColumn<int>("autoLevels");
    QTest::addColumn<int>("manualLevels");
    QTest::newRow("factory values") << ValuesEdit([](TSetupFileValues& v) { v = DefaultsOver(v); v.records[0].SetupFlags = 0x02; })
                                    << 8 << 4;
    // The modes run from 3 to 7 * 32 + 7 * 4 + 3 = 255, so the upper six bits take every
    // combination while the lower two stay set. The gains spread over 0 to 100: setup 3, channel 4
    // gets 28 * 100 / 63 = 44.
    QTest::newRow("every bit of modes and flags") << ValuesEdit([](TSetupFileValues& v) {
        for (int s = 0; s < 8; ++s) {
            for (int c = 0; c < 8; ++c) {
                v.records[s].ChannelSettings[c].ChannelMode = static_cast<unsigned char>(s * 32 + c * 4 + 3);
                v.records[s].ChannelSettings[c].ManualGain = static_cast<unsigned char>((s * 8 + c) * 100 / 63);
            }
            v.records[s].SetupFlags = static_cast<unsigned char>(0xFF - s * 17);
        }
        v.boostLevel = 11;
        v.delayIndex = 20;
    }) << 8 << 4;
    // Level 9 has to survive although the device has only 4 automatic and 2 manual levels. A limit
    // formed from the plain sum of the two counts would wrongly cut it.
    QTest::newRow("manual test-input level") << ValuesEdit([](TSetupFileValues& v) {
        v.boostLevel = 9;
        v.delayIndex = 0;
    }) << 4 << 2;
    QTest::newRow("automatic test-input level") << ValuesEdit([](TSetupFileValues& v) {
        v.boostLevel = 0;
        v.delayIndex = 13;
    }) << 1 << 0;
}

void TestSetupFile::saveThenLoadRestoresEverySetup()
{
    QFETCH(ValuesEdit, edit);
    QFETCH(int, autoLevels);
    QFETCH(int, manualLevels);
    TSetupFileValues saved = StartValues();
    edit(saved);
    Image image;
    image.fill(0xEE);
    // Setup s starts at 291 + 25 * s: eight channels of three bytes and one flag byte. Setup 7
    // ends at 490, directly before the two device-wide bytes. Copying whole records relies on
    // TSetupRecord having this layout without padding.
    for (int s = 0; s < 8; ++s)
        std::memcpy(image.data() + 291 + 25 * s, &saved.records[s], 25);
    image[491] = static_cast<unsigned char>(saved.boostLevel);
    image[492] = static_cast<unsigned char>(saved.delayIndex);
    QVERIFY(WriteSetupFile(Path(), SetupFileText(image.data(), 8, "NVX-8000")));

    // The spare bytes are not read back: the editor keeps its own.
    TSetupFileValues loaded = StartValues();
    for (TSetupRecord& record : loaded.records)
        for (TSetupChannel& channel : record.ChannelSettings)
            channel.ChannelSpare = 0x33;
    // The file does contain the saved spare bytes 0xA0 to 0xA7, so finding 0x33 after the load
    // proves that they were ignored.
    TSetupFileValues expected = saved;
    for (TSetupRecord& record : expected.records)
        for (TSetupChannel& channel : record.ChannelSettings)
            channel.ChannelSpare = 0x33;

    QCOMPARE(ReadSetupFile(Path(), autoLevels, manualLevels, loaded), TSetupFileLoad::Loaded);
    // An empty difference text means that the two sets of values are equal.
    QCOMPARE(ValuesDiff(loaded, expected), QString());
}

void TestSetupFile::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<TSetupFileLoad>("result");
    QTest::addColumn<ValuesEdit>("expected");  // applied to the start values
    // A refused file must not touch the editor's values at all, whereas an accepted file without
    // usable data sets them to the defaults. The two edits keep these outcomes apart.
    const auto unchanged = ValuesEdit([](TSetupFileValues&) {});
    const auto defaults = ValuesEdit([](TSetupFileValues& v) { v = DefaultsOver(v); });
    const auto wrong = TSetupFileLoad::WrongFormat;
    const auto loaded = TSetupFileLoad::Loaded;

    QTest::newRow("empty file") << QByteArray() << wrong << unchanged;
    // The explicit length is needed because the content holds zero bytes. Without it the array
    // would end at the first one and repeat the empty-file row.
    QTest::newRow("binary file") << QByteArray("\x00\xFF\x13[\x00]=\x89PNG\r\n\x1A\n\x00\x00", 16) << wrong << unchanged;
    QTest::newRow("no header") << QByteArray("[Data]\r\nVal0=1\r\n") << wrong << unchanged;
    QTest::newRow("format 2") << QByteArray("[Header]\r\nFormat=2\r\nChannels=4\r\n[Data]\r\nVal0=1\r\n") << wrong
                              << unchanged;
    QTest::newRow("format as text") << QByteArray("[Header]\r\nFormat=three\r\nChannels=4\r\n") << wrong << unchanged;
    QTest::newRow("channels 5") << QByteArray("[Header]\r\nFormat=3\r\nChannels=5\r\n[Data]\r\nVal0=1\r\n") << wrong
                                << unchanged;
    QTest::newRow("channels 10") << QByteArray("[Header]\r\nFormat=3\r\nChannels=10\r\n") << wrong << unchanged;
    QTest::newRow("channels missing") << QByteArray("[Header]\r\nFormat=3\r\n") << wrong << unchanged;
    // The header is the same one the next row loads successfully, so only the added 2 << 20 =
    // 2097152 bytes can be the reason for the refusal.
    QTest::newRow("far larger than any setup file") << (ValidHeader + QByteArray(2 << 20, ';')) << wrong << unchanged;
    QTest::newRow("header and no data") << ValidHeader << loaded << defaults;
    QTest::newRow("names in any case, keys in any order, LF only")
        << QByteArray("[data]\nVAL1=60\nval0=9\n[HEADER]\nchannels=8\nFORMAT=3\n") << loaded
        << ValuesEdit([](TSetupFileValues& v) {
               v = DefaultsOver(v);
               v.records[0].ChannelSettings[0].ChannelMode = 9;
               v.records[0].ChannelSettings[0].ManualGain = 60;
           });
    // A number has to be complete: "5x" does not count as 5, nor "1.5" as 1. Val24 is the flag
    // byte of the first setup, after its 8 * 3 channel bytes.
    QTest::newRow("text values give defaults")
        << (ValidHeader + "[Data]\r\nVal0=abc\r\nVal1=5x\r\nVal24=\r\nVal201=1.5\r\n") << loaded << defaults;
    // Record values are reduced to one byte: -1 becomes 255, 300 becomes 300 - 256 = 44 and 257
    // becomes 1.
    QTest::newRow("low 8 bits") << (ValidHeader + "[Data]\r\nVal0=-1\r\nVal1=300\r\nVal24=257\r\n") << loaded
                                << ValuesEdit([](TSetupFileValues& v) {
                                       v = DefaultsOver(v);
                                       v.records[0].ChannelSettings[0].ChannelMode = 255;
                                       v.records[0].ChannelSettings[0].ManualGain = 44;
                                       v.records[0].SetupFlags = 1;
                                   });
    // Val4 and Val7 are the gains of channels 1 and 2 (3 * c + 1). The limit of 100 applies after
    // the reduction to 8 bits, which is why 300 gives 44 in the row above and not 100.
    QTest::newRow("gain above 100 after the low 8 bits") << (ValidHeader + "[Data]\r\nVal4=101\r\nVal7=255\r\n")
                                                         << loaded << ValuesEdit([](TSetupFileValues& v) {
                                                                v = DefaultsOver(v);
                                                                v.records[0].ChannelSettings[1].ManualGain = 100;
                                                                v.records[0].ChannelSettings[2].ManualGain = 100;
                                                            });
    // Neither number fits into 32 bits. The low 8 bits of 99999999999 would be 255, so the
    // expected mode 0 shows that such a value is dropped and not reduced.
    QTest::newRow("huge values give defaults") << (ValidHeader + "[Data]\r\nVal0=99999999999\r\nVal200=4294967296\r\n")
                                               << loaded << defaults;
    // The two device-wide values are not reduced to 8 bits like the record bytes. Otherwise -3
    // would turn into 253 and end at the upper limit instead of 0.
    QTest::newRow("negative levels become 0") << (ValidHeader + "[Data]\r\nVal200=-3\r\nVal201=-1\r\n") << loaded
                                              << defaults;
    QTest::newRow("pulse stretching above 20") << (ValidHeader + "[Data]\r\nVal201=35\r\n") << loaded
                                               << ValuesEdit([](TSetupFileValues& v) {
                                                      v = DefaultsOver(v);
                                                      v.delayIndex = 20;
                                                  });
    // The test loads with 8 automatic and 4 manual levels, which makes 11 the highest level, so 12
    // is cut to 11.
    QTest::newRow("manual level the device lacks") << (ValidHeader + "[Data]\r\nVal200=12\r\n") << loaded
                                                   << ValuesEdit([](TSetupFileValues& v) {
                                                          v = DefaultsOver(v);
                                                          v.boostLevel = 11;
                                                      });
    // Val199 is 7 * 25 + 24, the flags of the last setup, followed by boostLevel and delayIndex.
    // Val202 and Val207 are written on saving but change nothing on loading, and Val208 lies
    // beyond the layout.
    QTest::newRow("last setup and device-wide keys") << (ValidHeader + "[Data]\r\nVal199=5\r\nVal200=8\r\nVal201=2\r\n"
                                                                       "Val202=9\r\nVal207=9\r\nVal208=9\r\n")
                                                     << loaded << ValuesEdit([](TSetupFileValues& v) {
                                                            v = DefaultsOver(v);
                                                            v.records[7].SetupFlags = 5;
                                                            v.boostLevel = 8;
                                                            v.delayIndex = 2;
                                                        });
}

void TestSetupFile::hostileFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(TSetupFileLoad, result);
    QFETCH(ValuesEdit, expected);
    WriteBytes(Path(), content);
    TSetupFileValues values = StartValues();
    TSetupFileValues want = StartValues();
    // The row's edit is applied to a second copy of the start values, so a refused file is
    // compared with exactly what the editor held before.
    expected(want);

    QCOMPARE(ReadSetupFile(Path(), 8, 4, values), result);
    QCOMPARE(ValuesDiff(values, want), QString());
}

void TestSetupFile::replacingLeavesNoKeyOfTheOldFile()
{
    // The old file has a key and a section that the new text lacks. Equality with the new text
    // proves that the file is replaced as a whole and not merged key by key.
    WriteBytes(Path(), "[Header]\r\nFormat=3\r\nExtra=1\r\n[Other]\r\nKey=2\r\n");
    Image image;
    image.fill(0);
    const QByteArray text = SetupFileText(image.data(), 2, "NVX-2000");
    QVERIFY(WriteSetupFile(Path(), text));
    QCOMPARE(ReadBytes(Path()), text);
}

void TestSetupFile::failedSaveKeepsTheOldFile()
{
    const QByteArray old("[Header]\r\nFormat=3\r\nChannels=2\r\n");
    TWriteProtectedDirectory directory(dir_.filePath("locked"));
    const QString name = directory.FilePath("old.set");
    // The old file has to be written before the folder is protected, since creating it afterwards
    // is just what the protection prevents.
    WriteBytes(name, old);
    directory.Protect(dir_.path());
    Image image;
    image.fill(0);

    QString error;
    // Starts as true, so the later check passes only if WriteSetupFile really reported the
    // failure.
    bool written = true;
    {
        // Lives only for the save, because file permissions do not hold back a privileged user
        // such as root. The checks below run after the scope has ended.
        TWriteProtectedDirectory::UnprivilegedScope unprivileged;
        written = WriteSetupFile(name, SetupFileText(image.data(), 2, "NVX-2000"), &error);
    }
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QCOMPARE(ReadBytes(name), old);
    // Hidden files are listed too, so a temporary file left behind by the failed save would also
    // be found.
    QCOMPARE(QDir(directory.FilePath(".")).entryList(QDir::Files | QDir::Hidden), QStringList{"old.set"});
}

QTEST_GUILESS_MAIN(TestSetupFile)
#include "tst_setup_file.moc"
