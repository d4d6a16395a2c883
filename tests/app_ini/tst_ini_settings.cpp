/*
 * Checks how the ini settings are located, loaded and saved, using real files in a temporary
 * directory and comparing them byte for byte. Loading and saving exchange their values through the
 * global ProgrammInfo, so a test seeds that global or a file, makes the call, and then compares
 * the fields or the bytes on disk. Each row starts with a new directory and with junk in the
 * global, so nothing carries over from the row before. Save failures are produced by missing
 * directories, removed permissions and paths that are no regular files.
 */
#include "app/ini_settings.h"
#include "device/programm_info.h"
#include "platform/widgets/message_dialog.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "file_bytes.h"

namespace {

// Writes straight into the global without range checks, so a test can also seed values outside the
// normal range, such as the -7 used by init().
void SetSettings(int language, int comport, const QString& setFile, int tooltips)
{
    ProgrammInfo.Language = language;
    ProgrammInfo.Comport = comport;
    ProgrammInfo.SetFile = setFile;
    ProgrammInfo.Tooltips = tooltips;
}

// The execute bits stay set because a directory without them cannot be entered, and then even an
// existing file inside it could not be opened.
const QFileDevice::Permissions ReadOnlyDirectory =
    QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup;
// What the old program left: its last setup file in its own code page.
const QByteArray OldIni("[General]\nComport=3\nSetFile=C:\\Daten\\Pr\xFC" "fung.set\n");

// Adds back just the owner's write bit, which is what deleting the directory's entries needs.
const QFileDevice::Permissions WritableDirectory = ReadOnlyDirectory | QFileDevice::WriteOwner;

}  // namespace

// Qt Test runs the private slots by itself. A slot ending in _data fills the table for the slot of
// the same name without that ending, and init() and cleanup() run around every row, not just
// around every function.
class TestIniSettings : public QObject {
    Q_OBJECT

private slots:
    // Must run before the first init(): test mode moves the standard locations to test
    // directories, so the recursive delete in init() does not hit the user's real configuration.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void missingFileGivesDefaultsAndIsCreatedOnSave();
    void valuesOnReading_data();
    void valuesOnReading();
    void valuesWrittenBack_data();
    void valuesWrittenBack();
    void foreignCrLfFileKeepsEverythingElse();
    void unwritableLocationReportsFailure_data();
    void unwritableLocationReportsFailure();
    void lineBreakInSetFileLeavesFileIntact();
    void refusedSetFileKeepsOldValueOthersWritten_data();
    void refusedSetFileKeepsOldValueOthersWritten();
    void warningWhenSaveFails_data();
    void warningWhenSaveFails();
    void changedValueWrittenInWindows1252();
    void startAndClose_data();
    void startAndClose();

private:
    // Valid only between init() and cleanup(), because dir_ is null outside that span.
    QString IniPath() const { return dir_->filePath("zazera.ini"); }
    // Repeats the place IniFilePath() has to choose when the program directory cannot take a new
    // file; startAndClose() compares the two, so a change of the location must be made in both.
    QString FallbackPath() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/zazera/zazera.ini";
    }
    // Makes a directory or a file read-only; false when that does not stop
    // this user (the superuser) from writing into it.
    bool MakeReadOnly(const QString& path);
    // Files need no entry in readOnlyDirectories_: deleting a file takes write permission on its
    // directory, not on the file.
    bool MakeFileReadOnly(const QString& path);

    // Replaced for every row; deleting the object deletes the directory with all files the row
    // made.
    std::unique_ptr<QTemporaryDir> dir_;
    // Directories whose write permission cleanup() has to give back before dir_ can be emptied.
    QStringList readOnlyDirectories_;
};

void TestIniSettings::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // The fallback directory lies outside dir_ and would survive it. A file left there by one row
    // would be loaded by the next row that expects none.
    QDir(QFileInfo(FallbackPath()).path()).removeRecursively();
    // Junk in every field shows whether loading sets all of them; a field left alone would
    // otherwise pass with a value from the row before.
    SetSettings(-7, -7, "junk", -7);
    // The default for Language is 1, so 0 still reveals a load that leaves the field untouched.
    ProgrammInfo.Language = 0;
}

void TestIniSettings::cleanup()
{
    // Has to come before dir_.reset(), since nothing can be deleted from a directory without write
    // permission. The as_const keeps the loop from detaching the list.
    for (const QString& path : std::as_const(readOnlyDirectories_))
        QFile::setPermissions(path, WritableDirectory);
    readOnlyDirectories_.clear();
    dir_.reset();
    ProgrammInfo.Language = 0;
}

// The path is noted even when the result is false, so cleanup() restores the permissions after a
// skipped row too.
bool TestIniSettings::MakeReadOnly(const QString& path)
{
    QFile::setPermissions(path, ReadOnlyDirectory);
    readOnlyDirectories_ << path;
    // Asks for effective access instead of reading the bits back: for the superuser the bits are
    // cleared, yet the path stays writable, and the caller then skips the row.
    return !QFileInfo(path).isWritable();
}

bool TestIniSettings::MakeFileReadOnly(const QString& path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    return !QFileInfo(path).isWritable();
}

void TestIniSettings::missingFileGivesDefaultsAndIsCreatedOnSave()
{
    // Loading a file that does not exist must replace the junk from init() with the defaults.
    LoadIniSettings(IniPath());
    QCOMPARE(ProgrammInfo.Language, 1);
    QCOMPARE(ProgrammInfo.Comport, 1);
    QCOMPARE(ProgrammInfo.SetFile, QString());
    QCOMPARE(ProgrammInfo.Tooltips, 1);
    QVERIFY(SaveIniSettings(IniPath()));
    // A new file gets all four keys in this order, and an empty SetFile still gets its line.
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[General]\nLanguage=1\nComport=1\nSetFile=\nTooltips=1\n"));
}

void TestIniSettings::valuesOnReading_data()
{
    // This column holds just the lines below the section header; valuesOnReading() puts
    // "[General]" in front.
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("comport");
    QTest::addColumn<QString>("setFile");
    QTest::addColumn<int>("tooltips");
    QTest::newRow("all set") << QByteArray("Language=0\nComport=3\nSetFile=/data/a b.set\nTooltips=0\n") << 0 << 3
                             << "/data/a b.set" << 0;
    // Only the header remains in the file, so every field takes its default.
    QTest::newRow("section without keys") << QByteArray() << 1 << 1 << "" << 1;
    QTest::newRow("some keys missing") << QByteArray("Comport=12\n") << 1 << 12 << "" << 1;
    // A value out of range becomes the default and is not moved to the nearest limit: 5 gives 1,
    // and so does -1 in the next row, where the nearest limit would be 0.
    QTest::newRow("Language 5") << QByteArray("Language=5\n") << 1 << 1 << "" << 1;
    QTest::newRow("Language -1") << QByteArray("Language=-1\n") << 1 << 1 << "" << 1;
    QTest::newRow("Language text") << QByteArray("Language=de\n") << 1 << 1 << "" << 1;
    QTest::newRow("Comport 0") << QByteArray("Comport=0\n") << 1 << 1 << "" << 1;
    // 256 is one above the highest accepted port and gives 1, not 255; the next row shows that 255
    // itself is kept.
    QTest::newRow("Comport 256") << QByteArray("Comport=256\n") << 1 << 1 << "" << 1;
    QTest::newRow("Comport 255") << QByteArray("Comport=255\n") << 1 << 255 << "" << 1;
    QTest::newRow("Comport abc") << QByteArray("Comport=abc\n") << 1 << 1 << "" << 1;
    // Tooltips accepts 0 and 1 only; 7 is not kept as just another "on" value.
    QTest::newRow("Tooltips 7") << QByteArray("Tooltips=7\n") << 1 << 1 << "" << 1;
    QTest::newRow("Tooltips -1") << QByteArray("Tooltips=-1\n") << 1 << 1 << "" << 1;
    QTest::newRow("Tooltips text") << QByteArray("Tooltips=no\n") << 1 << 1 << "" << 1;
    QTest::newRow("names in any case") << QByteArray("language=0\nCOMPORT=4\n") << 0 << 4 << "" << 1;
    // Byte FC is "ü" in Windows-1252. The literal is split after it because the following "f" is a
    // hex digit and would be read as part of the escape.
    QTest::newRow("Windows-1252 text") << QByteArray("SetFile=C:\\Daten\\Pr\xFC" "fung.set\n") << 1 << 1
                                       << QString::fromUtf8("C:\\Daten\\Prüfung.set") << 1;
}

void TestIniSettings::valuesOnReading()
{
    QFETCH(QByteArray, general);
    QFETCH(int, language);
    QFETCH(int, comport);
    QFETCH(QString, setFile);
    QFETCH(int, tooltips);
    WriteBytes(IniPath(), "[General]\n" + general);
    LoadIniSettings(IniPath());
    QCOMPARE(ProgrammInfo.Language, language);
    QCOMPARE(ProgrammInfo.Comport, comport);
    QCOMPARE(ProgrammInfo.SetFile, setFile);
    QCOMPARE(ProgrammInfo.Tooltips, tooltips);
}

void TestIniSettings::valuesWrittenBack_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Loading already turns 7 into 1, so a save without any change by the user corrects the file.
    QTest::newRow("Tooltips 7") << QByteArray("[General]\nLanguage=0\nComport=2\nSetFile=x\nTooltips=7\n")
                                << QByteArray("[General]\nLanguage=0\nComport=2\nSetFile=x\nTooltips=1\n");
    QTest::newRow("out of range") << QByteArray("[General]\nLanguage=5\nComport=0\nSetFile=x\nTooltips=0\n")
                                  << QByteArray("[General]\nLanguage=1\nComport=1\nSetFile=x\nTooltips=0\n");
    // A key that exists keeps its place, and the missing ones follow in the order Language,
    // SetFile, Tooltips. Comport therefore stays first here, unlike in a newly created file.
    QTest::newRow("keys missing") << QByteArray("[General]\nComport=9\n")
                                  << QByteArray("[General]\nComport=9\nLanguage=1\nSetFile=\nTooltips=1\n");
}

void TestIniSettings::valuesWrittenBack()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    WriteBytes(IniPath(), before);
    LoadIniSettings(IniPath());
    QVERIFY(SaveIniSettings(IniPath()));
    QCOMPARE(ReadBytes(IniPath()), after);
}

void TestIniSettings::foreignCrLfFileKeepsEverythingElse()
{
    // Combines what a file from elsewhere may hold: CR LF line ends, a section before the known
    // one, names in other case, spaces around "=", comments, an unknown key, a second "General"
    // section and a last line without a line break.
    const QByteArray before = "; Written by the installer\r\n"
                              "[Install]\r\n"
                              "Path=C:\\Programme\\ZazERA\r\n"
                              "\r\n"
                              "[general]\r\n"
                              "language = 0\r\n"
                              "Comport=3\r\n"
                              "; the last setup\r\n"
                              "SETFILE=C:\\Daten\\alt.set\r\n"
                              "Window=left\r\n"
                              "\r\n"
                              "[General]\r\n"
                              "Tooltips=0\r\n"
                              "[Extra]\r\n"
                              "Key=Value";
    WriteBytes(IniPath(), before);
    LoadIniSettings(IniPath());
    QCOMPARE(ProgrammInfo.Language, 0);
    QCOMPARE(ProgrammInfo.Comport, 3);
    QCOMPARE(ProgrammInfo.SetFile, QString("C:\\Daten\\alt.set"));
    // Only the first "General" section counts.
    QCOMPARE(ProgrammInfo.Tooltips, 1);

    // All four values differ from the loaded ones, so each key has to be rewritten or added.
    SetSettings(1, 7, "/home/user/neu.set", 0);
    QVERIFY(SaveIniSettings(IniPath()));
    // Only the values change: "language = 0" becomes "language = 1" with its case and spaces kept.
    // Tooltips is missing from the first section and is added after that section's last key,
    // before the blank line, with CR LF like the rest. The second section stays as it was, and the
    // last line still has no line break.
    QCOMPARE(ReadBytes(IniPath()), QByteArray("; Written by the installer\r\n"
                                              "[Install]\r\n"
                                              "Path=C:\\Programme\\ZazERA\r\n"
                                              "\r\n"
                                              "[general]\r\n"
                                              "language = 1\r\n"
                                              "Comport=7\r\n"
                                              "; the last setup\r\n"
                                              "SETFILE=/home/user/neu.set\r\n"
                                              "Window=left\r\n"
                                              "Tooltips=0\r\n"
                                              "\r\n"
                                              "[General]\r\n"
                                              "Tooltips=0\r\n"
                                              "[Extra]\r\n"
                                              "Key=Value"));
}

void TestIniSettings::unwritableLocationReportsFailure_data()
{
    QTest::addColumn<QString>("relativePath");
    // Saving must not create the missing directory.
    QTest::newRow("directory missing") << "missing/zazera.ini";
    QTest::newRow("parent is a file") << "plain-file/zazera.ini";
}

void TestIniSettings::unwritableLocationReportsFailure()
{
    QFETCH(QString, relativePath);
    // Provides the plain file that the second row uses as if it were a directory; the first row
    // does not touch it.
    WriteBytes(dir_->filePath("plain-file"), "not a directory");
    SetSettings(0, 2, "a.set", 1);
    QVERIFY(!SaveIniSettings(dir_->filePath(relativePath)));
    // A failed save must not leave a new file behind.
    QVERIFY(!QFile::exists(dir_->filePath(relativePath)));
}

void TestIniSettings::lineBreakInSetFileLeavesFileIntact()
{
    // Language, Comport and Tooltips match the values set below, so saving those three leaves the
    // bytes unchanged, and any difference would come from SetFile.
    const QByteArray original("[General]\nLanguage=0\nComport=2\nSetFile=a.set\nTooltips=1\n");
    WriteBytes(IniPath(), original);
    // A file name may hold a line break; written as is it would add keys.
    SetSettings(0, 2, "/tmp/x\n[General]\nLanguage=1.set", 1);
    QVERIFY(!SaveIniSettings(IniPath()));
    QCOMPARE(ReadBytes(IniPath()), original);
}

void TestIniSettings::refusedSetFileKeepsOldValueOthersWritten_data()
{
    QTest::addColumn<QString>("setFile");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const QByteArray oldIni("[General]\nLanguage=1\nComport=3\nSetFile=C:\\Daten\\Pr\xFC" "fung.set\nTooltips=1\n");
    // Everything but SetFile takes the new values; the old path keeps its raw FC byte.
    const QByteArray savedIni("[General]\nLanguage=0\nComport=7\nSetFile=C:\\Daten\\Pr\xFC" "fung.set\nTooltips=0\n");
    const QString outsideCodePage = QString::fromUtf8("/home/user/Мера.set");
    QTest::newRow("outside Windows-1252") << outsideCodePage << oldIni << savedIni;
    QTest::newRow("line break") << "/tmp/x\n[General]\nLanguage=1.set" << oldIni << savedIni;
    // Without an old value no SetFile line is added at all, not even an empty one.
    QTest::newRow("no old value") << outsideCodePage << QByteArray("[General]\nComport=3\n")
                                  << QByteArray("[General]\nComport=7\nLanguage=0\nTooltips=0\n");
    // An empty "before" means that no file is written before loading.
    QTest::newRow("no file") << outsideCodePage << QByteArray()
                             << QByteArray("[General]\nLanguage=0\nComport=7\nTooltips=0\n");
}

// A setup-file path the file cannot hold would name another file; it alone is
// left out, and the session's other settings are saved.
void TestIniSettings::refusedSetFileKeepsOldValueOthersWritten()
{
    QFETCH(QString, setFile);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    if (!before.isEmpty())
        WriteBytes(IniPath(), before);
    LoadIniSettings(IniPath());
    // Has to follow the load, which would overwrite these values.
    SetSettings(0, 7, setFile, 0);
    // The result is false although the file was written: false means that not every setting was
    // stored, not that the file is untouched.
    QVERIFY(!SaveIniSettings(IniPath()));
    QCOMPARE(ReadBytes(IniPath()), after);
}

void TestIniSettings::warningWhenSaveFails_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    // Language 0 gives the German title. The message text is the same English sentence in both
    // rows.
    QTest::newRow("German") << 0 << "Warnung";
    QTest::newRow("English") << 1 << "Warning";
}

void TestIniSettings::warningWhenSaveFails()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    ProgrammInfo.Language = language;
    TDialogScript script;
    // The answer is queued before the call because the dialog opens and closes inside it.
    script.Answer(mrOk);
    // The missing directory makes the save fail, and that is what brings up the warning.
    SaveIniFileWithWarning(dir_->filePath("missing/zazera.ini"));
    QCOMPARE(script.Shown().size(), 1);
    const TShownDialog& shown = script.Shown().first();
    QCOMPARE(shown.text, QString("Unable to save INI File to disk"));
    QCOMPARE(shown.title, title);
    QCOMPARE(shown.type, mtWarning);
    QCOMPARE(shown.buttonNames, QStringList{"OK"});
    QCOMPARE(shown.helpContext, 1023);
}

void TestIniSettings::changedValueWrittenInWindows1252()
{
    // The euro sign tells Windows-1252 from Latin-1: it is byte 80 in the first and does not exist
    // in the second. "ö" and "ß" become F6 and DF.
    SetSettings(0, 2, QString::fromUtf8("C:\\Daten\\Größe €.set"), 1);
    QVERIFY(SaveIniSettings(IniPath()));
    QCOMPARE(ReadBytes(IniPath()),
             QByteArray("[General]\nLanguage=0\nComport=2\nSetFile=C:\\Daten\\Gr\xF6\xDF" "e \x80.set\nTooltips=1\n"));
}

// Where the file is found and what a start and a close make of it. A start
// and a close without changes write the Windows-1252 bytes back as they were.
void TestIniSettings::startAndClose_data()
{
    // The first two columns describe what is set up on disk, the other four what is expected from
    // it.
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("inFallback");
    QTest::addColumn<int>("comport");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QByteArray>("after");
    // OldIni has no Language and no Tooltips, so saving adds both with their defaults after the
    // old lines.
    const QByteArray saved = OldIni + "Language=1\nTooltips=1\n";
    const QByteArray created("[General]\nLanguage=1\nComport=1\nSetFile=\nTooltips=1\n");
    QTest::newRow("no file, writable directory") << "writable" << "none" << false << 1 << false << created;
    QTest::newRow("file, writable directory") << "writable" << "file" << false << 3 << false << saved;
    // The directory would allow the file to be replaced, but its write protection is respected:
    // the user is warned and the bytes stay the same.
    QTest::newRow("read-only file") << "writable" << "read-only file" << false << 3 << true << OldIni;
    // No new file can be made in this directory, so the save succeeds only by writing into the
    // existing file.
    QTest::newRow("file, read-only directory") << "read-only" << "file" << false << 3 << false << saved;
    QTest::newRow("read-only file, read-only directory")
        << "read-only" << "read-only file" << false << 3 << true << OldIni;
    // The fallback is chosen only when the program directory has no file and cannot take one; an
    // existing file wins even if it is read-only, as the row above shows.
    QTest::newRow("no file, read-only directory") << "read-only" << "none" << true << 1 << false << created;
    QTest::newRow("no program directory") << "missing" << "none" << true << 1 << false << created;
    // Opening a FIFO normally waits for the other end, so loading and saving must recognize it
    // instead of hanging. The empty last column says that the path must still be no regular file
    // afterwards.
    QTest::newRow("FIFO") << "writable" << "fifo" << false << 1 << true << QByteArray();
    QTest::newRow("directory") << "writable" << "directory" << false << 1 << true << QByteArray();
}

void TestIniSettings::startAndClose()
{
    QFETCH(QString, directory);
    QFETCH(QString, ini);
    QFETCH(bool, inFallback);
    QFETCH(int, comport);
    QFETCH(bool, warning);
    QFETCH(QByteArray, after);
    const QString programDir = dir_->filePath("program");
    const QString localIni = programDir + "/zazera.ini";
    if (directory != "missing")
        QVERIFY(QDir().mkpath(programDir));
    if (ini == "file" || ini == "read-only file")
        WriteBytes(localIni, OldIni);
    // The file is protected after it is written, and the directory last of all, since nothing
    // could be created in it once it is read-only.
    if (ini == "read-only file" && !MakeFileReadOnly(localIni))
        QSKIP("this user can write into read-only files");
    if (ini == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(localIni).constData(), 0644), 0);
    if (ini == "directory")
        QVERIFY(QDir().mkpath(localIni));
    if (directory == "read-only" && !MakeReadOnly(programDir))
        QSKIP("this user can write into read-only directories");

    const QString path = IniFilePath(programDir + "/");
    QCOMPARE(path, inFallback ? FallbackPath() : localIni);
    LoadIniSettings(path);
    QCOMPARE(ProgrammInfo.Comport, comport);
    // The ending "file" matches both "file" and "read-only file", the two cases with content to
    // load; "none", "fifo" and "directory" leave the path empty.
    QCOMPARE(ProgrammInfo.SetFile, QString::fromUtf8(ini.endsWith("file") ? "C:\\Daten\\Prüfung.set" : ""));

    TDialogScript script;
    // An answer is queued only for rows that expect a warning; the count of shown dialogs below
    // must match.
    if (warning)
        script.Answer(mrOk);
    SaveIniFileWithWarning(path);
    QCOMPARE(script.Shown().size(), warning ? 1 : 0);
    if (warning)
        QCOMPARE(script.Shown().first().helpContext, 1023);
    if (after.isEmpty())
        QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
    else
        QCOMPARE(ReadBytes(path), after);
}

// Creates the application object before the tests run, which the warning dialog needs. The moc
// output is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestIniSettings)
#include "tst_ini_settings.moc"
