#include "app/ini_settings.h"
#include "device/programm_info.h"
#include "platform/widgets/message_dialog.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "file_bytes.h"

namespace {

void SetSettings(int language, int comport, const QString& setFile, int tooltips)
{
    ProgrammInfo.Language = language;
    ProgrammInfo.Comport = comport;
    ProgrammInfo.SetFile = setFile;
    ProgrammInfo.Tooltips = tooltips;
}

const QFileDevice::Permissions ReadOnlyDirectory =
    QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup;
const QFileDevice::Permissions WritableDirectory = ReadOnlyDirectory | QFileDevice::WriteOwner;

}  // namespace

class TestIniSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void missingFileGivesDefaultsAndIsCreatedOnSave();
    void valuesOnReading_data();
    void valuesOnReading();
    void valuesWrittenBack_data();
    void valuesWrittenBack();
    void foreignCrLfFileKeepsEverythingElse();
    void changedValueWrittenInWindows1252();
    void unwritableLocationReportsFailure_data();
    void unwritableLocationReportsFailure();
    void readOnlyDirectoryKeepsFile();
    void lineBreakInSetFileLeavesFileIntact();
    void warningWhenSaveFails_data();
    void warningWhenSaveFails();
    void noWarningWhenSaveSucceeds();
    void iniFileInProgramDirectoryWhenWritable();
    void fallbackWhenProgramDirectoryCannotBeWritten();
    void readOnlyProgramDirectory_data();
    void readOnlyProgramDirectory();

private:
    QString IniPath() const { return dir_->filePath("zazera.ini"); }
    QString FallbackPath() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/zazera/zazera.ini";
    }
    // Makes a directory read-only; false when that does not stop this user
    // (the superuser) from writing into it.
    bool MakeReadOnly(const QString& path);

    std::unique_ptr<QTemporaryDir> dir_;
    QStringList readOnlyDirectories_;
};

void TestIniSettings::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QDir(QFileInfo(FallbackPath()).path()).removeRecursively();
    SetSettings(-7, -7, "junk", -7);
    ProgrammInfo.Language = 0;
}

void TestIniSettings::cleanup()
{
    for (const QString& path : std::as_const(readOnlyDirectories_))
        QFile::setPermissions(path, WritableDirectory);
    readOnlyDirectories_.clear();
    dir_.reset();
    ProgrammInfo.Language = 0;
}

bool TestIniSettings::MakeReadOnly(const QString& path)
{
    QFile::setPermissions(path, ReadOnlyDirectory);
    readOnlyDirectories_ << path;
    return !QFileInfo(path).isWritable();
}

void TestIniSettings::missingFileGivesDefaultsAndIsCreatedOnSave()
{
    LoadIniSettings(IniPath());
    QCOMPARE(ProgrammInfo.Language, 1);
    QCOMPARE(ProgrammInfo.Comport, 1);
    QCOMPARE(ProgrammInfo.SetFile, QString());
    QCOMPARE(ProgrammInfo.Tooltips, 1);
    QVERIFY(SaveIniSettings(IniPath()));
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[General]\nLanguage=1\nComport=1\nSetFile=\nTooltips=1\n"));
}

void TestIniSettings::valuesOnReading_data()
{
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("comport");
    QTest::addColumn<QString>("setFile");
    QTest::addColumn<int>("tooltips");
    QTest::newRow("all set") << QByteArray("Language=0\nComport=3\nSetFile=/data/a b.set\nTooltips=0\n") << 0 << 3
                             << "/data/a b.set" << 0;
    QTest::newRow("section without keys") << QByteArray() << 1 << 1 << "" << 1;
    QTest::newRow("some keys missing") << QByteArray("Comport=12\n") << 1 << 12 << "" << 1;
    QTest::newRow("Language 5") << QByteArray("Language=5\n") << 1 << 1 << "" << 1;
    QTest::newRow("Language -1") << QByteArray("Language=-1\n") << 1 << 1 << "" << 1;
    QTest::newRow("Language text") << QByteArray("Language=de\n") << 1 << 1 << "" << 1;
    QTest::newRow("Comport 0") << QByteArray("Comport=0\n") << 1 << 1 << "" << 1;
    QTest::newRow("Comport 256") << QByteArray("Comport=256\n") << 1 << 1 << "" << 1;
    QTest::newRow("Comport 255") << QByteArray("Comport=255\n") << 1 << 255 << "" << 1;
    QTest::newRow("Comport abc") << QByteArray("Comport=abc\n") << 1 << 1 << "" << 1;
    QTest::newRow("Tooltips 7") << QByteArray("Tooltips=7\n") << 1 << 1 << "" << 1;
    QTest::newRow("Tooltips -1") << QByteArray("Tooltips=-1\n") << 1 << 1 << "" << 1;
    QTest::newRow("Tooltips text") << QByteArray("Tooltips=no\n") << 1 << 1 << "" << 1;
    QTest::newRow("names in any case") << QByteArray("language=0\nCOMPORT=4\n") << 0 << 4 << "" << 1;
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
    QTest::newRow("Tooltips 7") << QByteArray("[General]\nLanguage=0\nComport=2\nSetFile=x\nTooltips=7\n")
                                << QByteArray("[General]\nLanguage=0\nComport=2\nSetFile=x\nTooltips=1\n");
    QTest::newRow("out of range") << QByteArray("[General]\nLanguage=5\nComport=0\nSetFile=x\nTooltips=0\n")
                                  << QByteArray("[General]\nLanguage=1\nComport=1\nSetFile=x\nTooltips=0\n");
    QTest::newRow("keys missing") << QByteArray("[General]\nComport=9\n")
                                  << QByteArray("[General]\nComport=9\nLanguage=1\nSetFile=\nTooltips=1\n");
    QTest::newRow("Windows-1252 text kept")
        << QByteArray("[General]\nLanguage=0\nComport=2\nSetFile=C:\\Daten\\Pr\xFC" "fung.set\nTooltips=1\n")
        << QByteArray("[General]\nLanguage=0\nComport=2\nSetFile=C:\\Daten\\Pr\xFC" "fung.set\nTooltips=1\n");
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

    SetSettings(1, 7, "/home/user/neu.set", 0);
    QVERIFY(SaveIniSettings(IniPath()));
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

void TestIniSettings::changedValueWrittenInWindows1252()
{
    SetSettings(0, 2, QString::fromUtf8("C:\\Daten\\Größe €.set"), 1);
    QVERIFY(SaveIniSettings(IniPath()));
    QCOMPARE(ReadBytes(IniPath()),
             QByteArray("[General]\nLanguage=0\nComport=2\nSetFile=C:\\Daten\\Gr\xF6\xDF" "e \x80.set\nTooltips=1\n"));
}

void TestIniSettings::unwritableLocationReportsFailure_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("directory missing") << "missing/zazera.ini";
    QTest::newRow("parent is a file") << "plain-file/zazera.ini";
}

void TestIniSettings::unwritableLocationReportsFailure()
{
    QFETCH(QString, relativePath);
    WriteBytes(dir_->filePath("plain-file"), "not a directory");
    SetSettings(0, 2, "a.set", 1);
    QVERIFY(!SaveIniSettings(dir_->filePath(relativePath)));
    QVERIFY(!QFile::exists(dir_->filePath(relativePath)));
}

void TestIniSettings::readOnlyDirectoryKeepsFile()
{
    const QString programDir = dir_->filePath("program");
    QVERIFY(QDir().mkpath(programDir));
    const QString iniPath = programDir + "/zazera.ini";
    const QByteArray original("[General]\nLanguage=0\n");
    WriteBytes(iniPath, original);
    QFile::setPermissions(iniPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    if (!MakeReadOnly(programDir) || QFileInfo(iniPath).isWritable())
        QSKIP("this user can write into read-only directories");
    SetSettings(1, 5, "b.set", 0);
    QVERIFY(!SaveIniSettings(iniPath));
    QCOMPARE(ReadBytes(iniPath), original);
}

void TestIniSettings::lineBreakInSetFileLeavesFileIntact()
{
    const QByteArray original("[General]\nLanguage=0\nComport=2\nSetFile=a.set\nTooltips=1\n");
    WriteBytes(IniPath(), original);
    // A file name may hold a line break; written as is it would add keys.
    SetSettings(0, 2, "/tmp/x\n[General]\nLanguage=1.set", 1);
    QVERIFY(!SaveIniSettings(IniPath()));
    QCOMPARE(ReadBytes(IniPath()), original);
}

void TestIniSettings::warningWhenSaveFails_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("German") << 0 << "Warnung";
    QTest::newRow("English") << 1 << "Warning";
}

void TestIniSettings::warningWhenSaveFails()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    ProgrammInfo.Language = language;
    TDialogScript script;
    script.Answer(mrOk);
    SaveIniFileWithWarning(dir_->filePath("missing/zazera.ini"));
    QCOMPARE(script.Shown().size(), 1);
    const TShownDialog& shown = script.Shown().first();
    QCOMPARE(shown.text, QString("Unable to save INI File to disk"));
    QCOMPARE(shown.title, title);
    QCOMPARE(shown.type, mtWarning);
    QCOMPARE(shown.buttonNames, QStringList{"OK"});
    QCOMPARE(shown.helpContext, 1023);
}

void TestIniSettings::noWarningWhenSaveSucceeds()
{
    TDialogScript script;
    SetSettings(0, 4, "", 1);
    SaveIniFileWithWarning(IniPath());
    QVERIFY(script.Shown().isEmpty());
    LoadIniSettings(IniPath());
    QCOMPARE(ProgrammInfo.Comport, 4);
}

void TestIniSettings::iniFileInProgramDirectoryWhenWritable()
{
    QCOMPARE(IniFilePath(dir_->path() + "/"), IniPath());
    QCOMPARE(IniFilePath(dir_->path()), IniPath());
    QVERIFY(!QFile::exists(FallbackPath()));
}

void TestIniSettings::fallbackWhenProgramDirectoryCannotBeWritten()
{
    const QString path = IniFilePath(dir_->filePath("missing") + "/");
    QCOMPARE(path, FallbackPath());
    QVERIFY(QFileInfo(QFileInfo(path).path()).isDir());
    SetSettings(0, 9, "", 1);
    QVERIFY(SaveIniSettings(path));
}

void TestIniSettings::readOnlyProgramDirectory_data()
{
    QTest::addColumn<bool>("writableIniThere");
    QTest::newRow("no zazera.ini there") << false;
    QTest::newRow("writable zazera.ini there") << true;
}

void TestIniSettings::readOnlyProgramDirectory()
{
    QFETCH(bool, writableIniThere);
    const QString programDir = dir_->filePath("program");
    QVERIFY(QDir().mkpath(programDir));
    if (writableIniThere)
        WriteBytes(programDir + "/zazera.ini", "[General]\n");
    if (!MakeReadOnly(programDir))
        QSKIP("this user can write into read-only directories");
    const QString path = IniFilePath(programDir + "/");
    QCOMPARE(path, writableIniThere ? programDir + "/zazera.ini" : FallbackPath());
    SetSettings(0, 9, "", 1);
    QVERIFY(SaveIniSettings(path));
}

QTEST_MAIN(TestIniSettings)
#include "tst_ini_settings.moc"
