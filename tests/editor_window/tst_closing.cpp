// Leaving the editor: OK with its confirmation and the image commit, Cancel
// and the close box, and keys that must not leave it.
#include "editor_fixture.h"

#include "device/programm_info.h"
#include "editor/editor_state.h"
#include "platform/widgets/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

// Each test owns a fixture and judges the outcome by the image bytes, the WriteSetupRequest flag,
// the form's visibility and the dialogs that were shown.
class TestClosing : public QObject {
    Q_OBJECT
private slots:
    void confirmation_data();
    void confirmation();
    void channelEditsReachTheImageWithoutTheGeneralPage();
    void untouchedEditorKeepsEveryByte();
    void cancelAndCloseBoxCommitNothing_data();
    void cancelAndCloseBoxCommitNothing();
    void enterAndEscapeLeaveTheEditorOpen_data();
    void enterAndEscapeLeaveTheEditorOpen();
    void modalForItsParentWindowOnly();
};

void TestClosing::confirmation_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("committed");
    QTest::newRow("Yes") << int(mrYes) << true;
    // Closing the confirmation without choosing counts as agreement; only No keeps the editor open
    // and the image unchanged.
    QTest::newRow("close box") << int(mrCancel) << true;
    QTest::newRow("No") << int(mrNo) << false;
}

void TestClosing::confirmation()
{
    QFETCH(int, answer);
    QFETCH(bool, committed);
    EditorFixture f;
    f.Open();
    f.form->show();
    const QByteArray before = f.ImageSetupArea();
    // The editor's copy is changed directly, without widgets. Toggling a bit guarantees a
    // difference whatever the filler byte was.
    SetupRecords[6].SetupFlags ^= 0x10;
    EditorBoostLevel = 9;

    // The answer has to be queued before the click, because the dialog is handled while click()
    // runs.
    f.script.Answer(answer);
    f.form->bt_OK->click();
    QCOMPARE(f.script.Shown().size(), 1);
    const TShownDialog& shown = f.script.Shown().first();
    QVERIFY(shown.text.startsWith("Die geänderten Einstellungen werden jetzt zum Gerät übertragen."));
    QCOMPARE(shown.type, mtWarning);
    QCOMPARE(shown.buttonNames, QStringList({"Yes", "No", "Help"}));
    QCOMPARE(shown.helpContext, 1009);
    QCOMPARE(ProgrammInfo.WriteSetupRequest, committed);
    QCOMPARE(f.form->isVisible(), !committed);
    QCOMPARE(f.ImageSetupArea() != before, committed);
    if (committed) {
        // Setup 6 begins at offset 150, and its flags are the last of its 25 bytes.
        QCOMPARE(int(f.module.Eeprom[291 + 150 + 24]), int(SetupRecords[6].SetupFlags));
        QCOMPARE(int(f.module.Eeprom[491]), 9);
    } else {
        // A second OK asks again.
        f.script.Answer(mrNo);
        f.form->bt_OK->click();
        QCOMPARE(f.script.Shown().size(), 2);
    }
}

void TestClosing::channelEditsReachTheImageWithoutTheGeneralPage()
{
    EditorFixture f;
    // Written before Open so that the editor starts with this mode. Address 294 is the mode of the
    // second channel in setup 0.
    f.module.Eeprom[291 + 3] = 0x08; // channel 2 manual
    f.Open();
    f.SelectPage(2);
    f.form->GainBar->setValue(77);
    f.form->rg_SwitchMode->Button(1)->click();
    f.script.Answer(mrYes);
    f.form->bt_OK->click();
    // The second switching button sets the dark bit: 0x08 | 0x10 = 0x18, with manual mode kept.
    QCOMPARE(int(f.module.Eeprom[291 + 3]), 0x18);
    QCOMPARE(int(f.module.Eeprom[291 + 4]), 77);
}

void TestClosing::untouchedEditorKeepsEveryByte()
{
    // Valid modes, gains and levels everywhere, with bit 7, spares and the
    // flags' high bits set: the round trip changes nothing.
    EditorFixture f;
    for (int s = 0; s < 8; ++s) {
        for (int c = 0; c < 8; ++c) {
            // The channels alternate between 0xA0 (off), 0x89 (manual level 1) and 0x95 (automatic
            // level 5, dark). Off comes with level 0, since a leftover level there would not be a
            // normal form.
            f.module.Eeprom[291 + 25 * s + 3 * c] = static_cast<unsigned char>(0x80 | (c % 3 == 0 ? 0x20 : c % 3 == 1 ? 0x09 : 0x15));
            f.module.Eeprom[291 + 25 * s + 3 * c + 1] = static_cast<unsigned char>(10 * c);
            f.module.Eeprom[291 + 25 * s + 3 * c + 2] = static_cast<unsigned char>(0xE0 + c);
        }
        f.module.Eeprom[291 + 25 * s + 24] = 0xF2;
    }
    f.module.Eeprom[491] = 0x0B;
    TEditorDevice device;
    // With seven automatic levels the list position of manual level 3 is 10 while its stored value
    // is 11, so mixing up the two would change byte 491.
    device.autoLevels = 7;
    f.Open(device);
    const QByteArray before(reinterpret_cast<const char*>(f.module.Eeprom), 512);
    // Visiting every channel page, the general page and a channel page again gives each page
    // change a chance to alter data before the commit.
    for (int page = 1; page <= 4; ++page)
        f.SelectPage(page);
    f.SelectPage(0);
    f.SelectPage(1);
    f.script.Answer(mrYes);
    f.form->bt_OK->click();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(f.module.Eeprom), 512), before);
    QVERIFY(ProgrammInfo.WriteSetupRequest);
}

void TestClosing::cancelAndCloseBoxCommitNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

void TestClosing::cancelAndCloseBoxCommitNothing()
{
    QFETCH(bool, closeBox);
    EditorFixture f;
    f.Open();
    f.form->show();
    const QByteArray before = f.ImageSetupArea();
    // Both edits go through the widgets, yet they must stay in the editor. No answer is queued, as
    // leaving this way must not open a dialog.
    f.form->GainBar->setValue(3);
    f.form->rg_ChannelMode->Button(0)->click();
    if (closeBox)
        f.form->close();
    else
        f.form->bt_Cancel->click();
    QVERIFY(!f.form->isVisible());
    QCOMPARE(f.ImageSetupArea(), before);
    QVERIFY(!ProgrammInfo.WriteSetupRequest);
    QVERIFY(f.script.Shown().isEmpty());
}

void TestClosing::enterAndEscapeLeaveTheEditorOpen_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    // A plain QDialog is rejected by Escape and presses its default button on Enter; the editor
    // must do neither, whichever control has the focus. The second column holds the object name
    // used to find that control.
    QTest::newRow("Escape") << int(Qt::Key_Escape) << "bt_OK";
    QTest::newRow("Enter on OK") << int(Qt::Key_Return) << "bt_OK";
    QTest::newRow("Enter on Cancel") << int(Qt::Key_Enter) << "bt_Cancel";
    QTest::newRow("Enter in the level box") << int(Qt::Key_Return) << "cb_Level";
}

void TestClosing::enterAndEscapeLeaveTheEditorOpen()
{
    QFETCH(int, key);
    QFETCH(QString, focus);
    EditorFixture f;
    f.Open();
    f.form->show();
    // A widget receives the focus only in an active window, so the test waits before calling
    // setFocus.
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    auto* target = f.form->findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(f.form->isVisible());
    QVERIFY(f.script.Shown().isEmpty());
    QVERIFY(!ProgrammInfo.WriteSetupRequest);
}

void TestClosing::modalForItsParentWindowOnly()
{
    EditorFixture f;
    // Window modality blocks the parent window and its ancestors, whereas application modality
    // would block every window.
    QCOMPARE(f.form->windowModality(), Qt::WindowModal);
}

// The form and its controls are widgets, which require a QApplication.
QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
