// Save and Load in the editor: the dialogs, the overwrite question, the
// messages, and what reaches the image, the file and the working state.
#include "editor_fixture.h"

#include "device/programm_info.h"
#include "editor/editor_state.h"
#include "editor/setup_file.h"
#include "platform/platform_error.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "write_protected_directory.h"

namespace {

// A file that cannot be opened gives an empty array, so a missing file and an empty one look the
// same to the caller.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed, and so flushed, when the function returns; the editor can read it right
// after. A failing QVERIFY leaves only this helper: the test is marked as failed but the caller
// goes on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Copies the bytes of all setup records, so the snapshot stays as it was when the records change
// later.
QByteArray Records()
{
    return QByteArray(reinterpret_cast<const char*>(SetupRecords), sizeof(SetupRecords));
}

}  // namespace

class TestSetupFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void saveCommitsTheImageAndWritesIt();
    void cancelledSaveStillCommits();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void saveIntoWriteProtectedDirectoryKeepsOldFile();
    void loadRefusals_data();
    void loadRefusals();
    void saveThenLoadRestoresTheEditor();
    void loadShowsChannelOneOfSetupZeroWithItsProtection();

private:
    void OpenWithDevice(EditorFixture& f, int language = 0)
    {
        f.Open(TEditorDevice{.language = language});
        f.module.PortOpen = 1;
        // Exactly 24 bytes go in, without a terminating zero. The blanks around the text are
        // deliberate input: the saved file must name the type as NVX-4000 Linie 3, trimmed.
        std::memcpy(f.module.Eeprom + 244, "  NVX-4000 Linie 3      ", 24);
        f.form->show();
    }
    QString Path(const QString& name) const { return dir_->filePath(name); }
    // QtTest calls init() before each test function and each data row, so every run gets an empty
    // directory; replacing the pointer deletes the previous one with its files.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestSetupFiles::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Only the name is set, no such file is created. Tests compare against it to see whether an
    // action changed the current file name.
    ProgrammInfo.SetFile = Path("start.set");
}

void TestSetupFiles::saveCommitsTheImageAndWritesIt()
{
    EditorFixture f;
    OpenWithDevice(f);
    f.SelectPage(2);
    WorkChannels[1].ManualGain = 42;  // an edit on the page shown, not yet committed
    TFileDialogScript files;
    // The name is given without an extension; the editor has to add .set before it stores the name
    // and writes the file.
    files.AnswerFileName(Path("Setup1"));

    f.form->bt_SvFile->click();

    QCOMPARE(files.Shown().size(), 1);
    QCOMPARE(files.Shown()[0].kind, TFileDialogKind::Save);
    QCOMPARE(files.Shown()[0].fileName, Path("start.set"));
    QCOMPARE(files.Shown()[0].filter, QString("Setup-Files (*.set)"));
    QCOMPARE(ProgrammInfo.SetFile, Path("Setup1.set"));
    // Image byte 291 + n is Val n in the file: the gain of channel index 1 in setup 0 is n = 3 * 1
    // + 1 = 4, so byte 295 here and Val4=42 below.
    QCOMPARE(f.module.Eeprom[291 + 3 * 1 + 1], 42);
    const QByteArray written = ReadBytes(Path("Setup1.set"));
    // The expected text is built from the image after the save, so this holds only if the edit was
    // committed before the file was written.
    QCOMPARE(written, SetupFileText(f.module.Eeprom, 4, "NVX-4000 Linie 3"));
    QVERIFY(written.startsWith("[Header]\r\nFormat=3\r\nChannels=4\r\nType=NVX-4000 Linie 3\r\nVersion=V003\r\n"));
    QVERIFY(written.contains("\r\nVal4=42\r\n"));
    QCOMPARE(f.script.Shown().size(), 0);
}

// The commit to the image comes before the dialog's answer counts: cancelling keeps the new delay
// in the image, but neither the file name changes nor a file appears.
void TestSetupFiles::cancelledSaveStillCommits()
{
    EditorFixture f;
    OpenWithDevice(f);
    EditorDelayIndex = 17;
    TFileDialogScript files;
    files.AnswerCancel();
    f.form->bt_SvFileClick();
    // 492 is 291 + 201, the byte that a setup file carries as Val201.
    QCOMPARE(f.module.Eeprom[492], 17);
    QCOMPARE(ProgrammInfo.SetFile, Path("start.set"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList());
}

void TestSetupFiles::overwriteQuestion_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("overwritten");
    QTest::newRow("Yes") << 0 << int(mrYes) << true;
    QTest::newRow("No") << 0 << int(mrNo) << false;
    // Closing the question without a choice must count as No, so the old file stays.
    QTest::newRow("close box") << 0 << int(mrCancel) << false;
    QTest::newRow("English Yes") << 1 << int(mrYes) << true;
}

void TestSetupFiles::overwriteQuestion()
{
    QFETCH(int, language);
    QFETCH(int, answer);
    QFETCH(bool, overwritten);
    EditorFixture f;
    OpenWithDevice(f, language);
    // The extension in capitals is accepted as it stands: the stored name must equal this one,
    // with no second .set added.
    const QString name = Path("old.SET");
    // Kept=1 occurs only in the old content and Val207= only in a newly written file, so the two
    // checks at the end tell old from new in both directions.
    WriteBytes(name, "[Header]\r\nFormat=3\r\nChannels=8\r\nKept=1\r\n");
    TFileDialogScript files;
    files.AnswerFileName(name);
    f.script.Answer(answer);

    f.form->bt_SvFileClick();

    QCOMPARE(f.script.Shown().size(), 1);
    const TShownDialog& question = f.script.Shown()[0];
    QCOMPARE(question.text, language == 0
                                ? QString::fromUtf8("Die Datei ") + name
                                      + QString::fromUtf8("\r\nexistiert bereits. Soll sie überschrieben werden?")
                                : "File " + name + "\r\nalready exists. Overwrite?");
    QCOMPARE(question.type, mtWarning);
    QCOMPARE(question.buttonNames, QStringList({"Yes", "No", "Help"}));
    QCOMPARE(question.helpContext, 1010);
    // The chosen name becomes the current one even when the question is answered with No and
    // nothing is written.
    QCOMPARE(ProgrammInfo.SetFile, name);
    QCOMPARE(ReadBytes(name).contains("Kept=1"), !overwritten);
    QCOMPARE(ReadBytes(name).contains("Val207="), overwritten);
}

void TestSetupFiles::saveIntoWriteProtectedDirectoryKeepsOldFile()
{
    EditorFixture f;
    OpenWithDevice(f);
    TWriteProtectedDirectory directory(Path("locked"));
    const QString name = directory.FilePath("old.set");
    // The old file has to be created before the directory is protected, since creating a file
    // needs write permission there.
    WriteBytes(name, "old");
    directory.Protect(dir_->path());
    TFileDialogScript files;
    files.AnswerFileName(name);
    f.script.Answer(mrYes);
    QString error;
    {
        TWriteProtectedDirectory::UnprivilegedScope unprivileged;
        try {
            // Called directly instead of through a click, so the exception reaches the catch
            // without crossing Qt's signal delivery, which does not support exceptions.
            f.form->bt_SvFileClick();
        } catch (const EPlatformError& e) {
            error = QString::fromStdString(e.what());
        }
    }
    // If nothing is thrown, error is still empty and the comparison fails, so a silent failure to
    // save is noticed too.
    QCOMPARE(error, "In " + name + " kann nicht geschrieben werden");
    QCOMPARE(ReadBytes(name), QByteArray("old"));
}

void TestSetupFiles::loadRefusals_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");  // empty: no such file
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("message");      // %1 the file's path
    QTest::addColumn<int>("helpContext");
    // The content is acceptable, so in the rows that use it only the extension can be the reason
    // for the refusal.
    const QByteArray valid("[Header]\r\nFormat=3\r\nChannels=8\r\n[Data]\r\nVal0=1\r\n");
    QTest::newRow("other extension") << "x.txt" << valid << 0 << QString::fromUtf8("Unzulässige Dateiauswahl") << 1011;
    QTest::newRow("other extension, English") << "x.txt" << valid << 1 << "Invalid file name" << 1011;
    QTest::newRow("missing") << "y.set" << QByteArray() << 0 << "%1 existiert nicht." << 1012;
    QTest::newRow("missing, English") << "y.set" << QByteArray() << 1 << "%1 does not exist." << 1012;
    QTest::newRow("format 2") << "z.set" << QByteArray("[Header]\r\nFormat=2\r\nChannels=8\r\n") << 0
                              << "Falsches Dateiformat." << 1013;
    QTest::newRow("channels 5") << "z.set" << QByteArray("[Header]\r\nFormat=3\r\nChannels=5\r\n") << 1
                                << "Wrong file format." << 1013;
    // The length 11 is needed because the data holds zero bytes; without it the array would end at
    // the first of them.
    QTest::newRow("binary") << "z.set" << QByteArray("\x89PNG\r\n\x1A\n\0\0\0", 11) << 0 << "Falsches Dateiformat."
                            << 1013;
}

void TestSetupFiles::loadRefusals()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(int, language);
    QFETCH(QString, message);
    QFETCH(int, helpContext);
    EditorFixture f;
    OpenWithDevice(f, language);
    if (!content.isEmpty())
        WriteBytes(Path(file), content);
    const QByteArray recordsBefore = Records();
    const int boost = EditorBoostLevel;
    TFileDialogScript files;
    files.AnswerFileName(Path(file));
    f.script.Answer(mrOk);

    f.form->bt_LdFile->click();

    QCOMPARE(files.Shown().size(), 1);
    QCOMPARE(files.Shown()[0].kind, TFileDialogKind::Open);
    QCOMPARE(f.script.Shown().size(), 1);
    // QString::arg prints a warning when the text has no place marker, so it is called only for
    // messages that contain %1.
    QCOMPARE(f.script.Shown()[0].text, message.contains("%1") ? message.arg(Path(file)) : message);
    QCOMPARE(f.script.Shown()[0].type, mtError);
    QCOMPARE(f.script.Shown()[0].buttonNames, QStringList({"OK", "Help"}));
    QCOMPARE(f.script.Shown()[0].helpContext, helpContext);
    // A refused load must leave no trace: file name, setup records and boost level are all as
    // before.
    QCOMPARE(ProgrammInfo.SetFile, Path("start.set"));
    QVERIFY(Records() == recordsBefore);
    QCOMPARE(EditorBoostLevel, boost);
}

void TestSetupFiles::saveThenLoadRestoresTheEditor()
{
    EditorFixture f;
    OpenWithDevice(f);
    EditorBoostLevel = 9;
    EditorDelayIndex = 3;
    // Gains run from 0 to 77 and differ for each setup and channel, for example 35 for setup 3,
    // channel 5, so records that change places would show up.
    for (int s = 0; s < 8; ++s)
        for (int c = 0; c < 8; ++c)
            SetupRecords[s].ChannelSettings[c].ManualGain = static_cast<unsigned char>(s * 10 + c);
    f.form->cb_SetupChange();  // the work table takes setup 0 as edited
    const QByteArray saved = Records();
    TFileDialogScript files;
    files.AnswerFileName(Path("round.set"));
    f.form->bt_SvFileClick();

    // Everything changes but the spare bytes, which a load keeps.
    for (TSetupRecord& record : SetupRecords) {
        for (TSetupChannel& channel : record.ChannelSettings) {
            // Flipping bits changes the mode whatever it was before, which a fixed value could not
            // guarantee.
            channel.ChannelMode ^= 0x55;
            // 99 lies outside the saved range of 0 to 77, so every gain really differs before the
            // load.
            channel.ManualGain = 99;
        }
        record.SetupFlags ^= 0xF0;
    }
    EditorBoostLevel = 0;
    EditorDelayIndex = 20;
    files.AnswerFileName(Path("round.set"));
    f.form->bt_LdFileClick();

    // The save asks nothing because round.set does not exist yet, and the load that follows has
    // nothing to report.
    QCOMPARE(f.script.Shown().size(), 0);
    QVERIFY(Records() == saved);
    QCOMPARE(EditorBoostLevel, 9);
    QCOMPARE(EditorDelayIndex, 3);
    QCOMPARE(ProgrammInfo.SetFile, Path("round.set"));
}

void TestSetupFiles::loadShowsChannelOneOfSetupZeroWithItsProtection()
{
    EditorFixture f;
    OpenWithDevice(f);
    // Starts away from setup 0, so that the return to it can only come from the load.
    EditorFixture::Choose(f.form->cb_Setup, 3);
    // Each setup takes 25 values, three for each of eight channels and then its flags: Val24 holds
    // the flags of setup 0, Val49 those of setup 1. Val200 is the boost level and Val201 the delay
    // index; 300, -4 and 35 are out of range on purpose.
    WriteBytes(Path("p.set"), "[Header]\r\nFormat=3\r\nChannels=2\r\n[Data]\r\nVal0=8\r\nVal1=300\r\nVal24=3\r\n"
                              "Val49=0\r\nVal200=-4\r\nVal201=35\r\n");
    TFileDialogScript files;
    files.AnswerFileName(Path("p.set"));

    f.form->bt_LdFileClick();

    QCOMPARE(f.form->cb_Setup->currentIndex(), 0);
    QCOMPARE(f.form->rgKanalAuswahl->ItemIndex(), 1);
    QCOMPARE(SetupRecords[0].SetupFlags, 3);
    QCOMPARE(SetupRecords[1].SetupFlags, 0);
    // A gain keeps only its low byte: 300 - 256 = 44.
    QCOMPARE(WorkChannels[0].ManualGain, 44);
    // Flags value 3 in setup 0 must reach the controls as well: the box is checked, and reset and
    // gain can no longer be operated.
    QVERIFY(f.form->cb_Protect->isChecked());
    QVERIFY(!f.form->bt_Reset->isEnabled());
    QVERIFY(!f.form->GainBar->isEnabled());
    // Unlike the gain, these two are limited to their range: -4 becomes 0 and 35 becomes 20.
    QCOMPARE(EditorBoostLevel, 0);
    QCOMPARE(EditorDelayIndex, 20);
}

QTEST_MAIN(TestSetupFiles)
#include "tst_setup_files.moc"
