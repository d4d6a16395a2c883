// The protection flag and the access code typed on the General page.
#include "editor_fixture.h"

#include "editor/access_code.h"
#include "editor/editor_state.h"
#include "platform/widgets/radio_group.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// The tests' own code, configured the way the INI setting does it.
const QString TestCode = QStringLiteral("kelpmoor");

// The editor is given only the SHA-256 hash of the code as hex text, never the code itself. The
// hash is taken over the UTF-8 bytes.
void UseTestCode()
{
    SetEditorAccessCodeHash(QCryptographicHash::hash(TestCode.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// These are the controls that change what a setup stores. The test-input level, the pulse
// stretching, the file buttons and the report button are not among them, as they stay usable in a
// protected setup.
QList<QWidget*> LockedControls(TEditForm& form)
{
    return {form.rg_ChannelMode, form.rg_SwitchMode, form.cb_Level, form.GainBar, form.ed_Gain,
            form.cb_apply,       form.cb_Boost,      form.bt_Reset, form.cb_TestFunc};
}

// The locked controls whose enabled state is not the expected one.
QStringList WronglyEnabled(TEditForm& form, bool enabled)
{
    // Returning names instead of a yes or no makes a failed comparison print which controls are
    // wrong. An empty list means that all of them match.
    QStringList wrong;
    for (QWidget* control : LockedControls(form))
        if (control->isEnabled() != enabled)
            wrong << control->objectName();
    return wrong;
}

// Typing as a user does, into the control with the focus.
void Type(TEditForm& form, const QString& keys)
{
    // Without an active window there is no focus widget, and the keys go to the form itself. The
    // target is picked once for the whole text, so a change of focus while typing is not followed.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    QTest::keyClicks(target, keys);
}

}  // namespace

// init() and cleanup() run around every test and every data row. cleanup() also runs after a
// failure, so the test's own code does not stay configured.
class TestProtection : public QObject {
    Q_OBJECT
private slots:
    void init() { UseTestCode(); }
    void cleanup() { SetEditorAccessCodeHash(DefaultEditorAccessCodeHash()); }
    void codeOnGeneralPageUnlocksWithItsLastLetter();
    void otherTypingLeavesTheBoxLocked_data();
    void otherTypingLeavesTheBoxLocked();
    void codeOnChannelPageDoesNothing();
    void codeTypedIntoAnOpenDropDownList_data();
    void codeTypedIntoAnOpenDropDownList();
    void protectingLocksControlsAndMarksTitle_data();
    void protectingLocksControlsAndMarksTitle();
    void protectedSetupSelectedWhileBoxLocked();
    void noLogLineHoldsTypedCharacters();

private:
    // Brings every test to the same start: all setups unprotected, the window shown, the General
    // page selected and the setup box focused.
    void OpenShown(EditorFixture& f, int language = 0)
    {
        f.Open(TEditorDevice{.language = language});
        // Clears the protection bit of all setups in memory. The other flag bits are kept.
        for (TSetupRecord& record : SetupRecords)
            record.SetupFlags &= 0xFE;
        // The records were changed behind the form's back, so the handler is called to bring the
        // check box, the locks and the title in line.
        f.form->cb_SetupChange();
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        f.SelectPage(0);
        f.form->cb_Setup->setFocus();
    }
};

void TestProtection::codeOnGeneralPageUnlocksWithItsLastLetter()
{
    EditorFixture f;
    OpenShown(f);
    QVERIFY(!f.form->cb_Protect->isEnabled());
    // All letters but the last, here seven of eight, must not unlock yet. The last one then has to
    // do it without Enter or a button.
    Type(*f.form, TestCode.chopped(1));
    QVERIFY(!f.form->cb_Protect->isEnabled());
    Type(*f.form, TestCode.right(1));
    QVERIFY(f.form->cb_Protect->isEnabled());
    Type(*f.form, "xyz");  // later keys change nothing
    QVERIFY(f.form->cb_Protect->isEnabled());

    // The next opening starts locked again.
    f.form->LangSet(0);
    QVERIFY(!f.form->cb_Protect->isEnabled());
}

// The typed text counts as a whole and is not searched for the code: one character in front of it
// is enough to fail. Upper and lower case differ. A backspace does not take back the wrong letter
// before it, so the text stays wrong.
void TestProtection::otherTypingLeavesTheBoxLocked_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("upper case") << TestCode.toUpper();
    QTest::newRow("a character before it") << "a" + TestCode;
    QTest::newRow("one wrong letter") << QString(TestCode).replace(2, 1, 'q');
    QTest::newRow("backspace after a wrong letter") << "w\b" + TestCode;
}

void TestProtection::otherTypingLeavesTheBoxLocked()
{
    QFETCH(QString, keys);
    EditorFixture f;
    OpenShown(f);
    Type(*f.form, keys);
    QVERIFY(!f.form->cb_Protect->isEnabled());

    // Selecting a channel page and the General page again starts afresh.
    f.SelectPage(1);
    f.SelectPage(0);
    Type(*f.form, TestCode);
    QVERIFY(f.form->cb_Protect->isEnabled());
}

void TestProtection::codeOnChannelPageDoesNothing()
{
    EditorFixture f;
    OpenShown(f);
    f.SelectPage(2);
    // The gain bar is a control of the channel page, so the keys go where a user's keys would go
    // on that page.
    f.form->GainBar->setFocus();
    Type(*f.form, TestCode);
    QVERIFY(!f.form->cb_Protect->isEnabled());
    QCOMPARE(KeyBuffer.size(), 0);
}

void TestProtection::codeTypedIntoAnOpenDropDownList_data()
{
    QTest::addColumn<QString>("box");
    // Each name serves twice, as the row's label and as the object name by which the test finds
    // the box.
    for (const char* name : {"cb_Setup", "cb_TestFunc", "cb_BoostLevel", "cb_Delay"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestProtection::codeTypedIntoAnOpenDropDownList()
{
    QFETCH(QString, box);
    EditorFixture f;
    OpenShown(f);
    auto* combo = f.form->findChild<QComboBox*>(box);
    QVERIFY(combo);
    combo->setFocus();
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    // The open list is a window of its own, and typed keys go to its view.
    QWidget* list = QApplication::activePopupWidget();
    QVERIFY(list && list != f.form.get());
    QCOMPARE(list->focusWidget(), static_cast<QWidget*>(combo->view()));

    QTest::keyClicks(combo->view(), TestCode);
    // Both results are taken while the list is still open, since the code must work before it
    // closes. They are checked after hidePopup(), because a failing check returns at once.
    const bool unlocked = f.form->cb_Protect->isEnabled();
    const QString typed = KeyBuffer;
    combo->hidePopup();
    QVERIFY(unlocked);
    QCOMPARE(typed, TestCode);  // each key once
}

void TestProtection::protectingLocksControlsAndMarksTitle_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("mark");
    QTest::newRow("German") << 0 << QString::fromUtf8(" (geschützt)");
    QTest::newRow("English") << 1 << " (protected)";
}

void TestProtection::protectingLocksControlsAndMarksTitle()
{
    QFETCH(int, language);
    QFETCH(QString, mark);
    EditorFixture f;
    OpenShown(f, language);
    // OpenShown() has cleared the protection bit, so this value stands for the unprotected state
    // and is what unchecking must give back.
    const unsigned char otherBits = SetupRecords[4].SetupFlags;
    EditorFixture::Choose(f.form->cb_Setup, 4);
    Type(*f.form, TestCode);

    // click() does nothing on a disabled button, so this works only because the code has just
    // enabled the box.
    f.form->cb_Protect->click();

    QCOMPARE(SetupRecords[4].SetupFlags, static_cast<unsigned char>(otherBits | 0x01));
    QCOMPARE(WronglyEnabled(*f.form, false), QStringList());
    QVERIFY2(f.form->windowTitle().endsWith(mark), qPrintable(f.form->windowTitle()));
    QVERIFY(f.form->cb_BoostLevel->isEnabled());
    QVERIFY(f.form->cb_Delay->isEnabled());
    QVERIFY(f.form->bt_LdFile->isEnabled() && f.form->bt_SvFile->isEnabled() && f.form->bt_Report->isEnabled());

    // Protection belongs to a single setup: choosing setup 5 frees the controls and drops the
    // mark, while setup 4 keeps its bit.
    EditorFixture::Choose(f.form->cb_Setup, 5);
    QVERIFY(!f.form->windowTitle().endsWith(mark));
    QVERIFY(f.form->bt_Reset->isEnabled() && f.form->cb_TestFunc->isEnabled() && f.form->GainBar->isEnabled());
    QCOMPARE(SetupRecords[4].SetupFlags & 0x01, 0x01);

    // Unchecking clears the bit alone.
    EditorFixture::Choose(f.form->cb_Setup, 4);
    f.form->cb_Protect->click();
    QCOMPARE(SetupRecords[4].SetupFlags, otherBits);
    QVERIFY(f.form->bt_Reset->isEnabled());
}

void TestProtection::protectedSetupSelectedWhileBoxLocked()
{
    EditorFixture f;
    OpenShown(f);
    // The flag is set without the code, as in a module that comes with a protected setup. The box
    // has to show the tick although it cannot be changed.
    SetupRecords[2].SetupFlags |= 0x01;
    EditorFixture::Choose(f.form->cb_Setup, 2);
    QVERIFY(!f.form->cb_Protect->isEnabled());
    QVERIFY(f.form->cb_Protect->isChecked());
    QCOMPARE(WronglyEnabled(*f.form, false), QStringList());
    QVERIFY(f.form->windowTitle().endsWith(QString::fromUtf8(" (geschützt)")));
    // Its channel pages stay locked too.
    f.SelectPage(1);
    QCOMPARE(WronglyEnabled(*f.form, false), QStringList());
}

void TestProtection::noLogLineHoldsTypedCharacters()
{
    EditorFixture f;
    QStringList log;
    // Installed before the editor is opened, so that lines written during opening are checked as
    // well.
    f.form->LogTarget = [&log](const QString& line) { log << line; };
    OpenShown(f);
    // The three characters in front make the first entry fail. Returning to the General page
    // empties the buffer, so the second entry unlocks the box and the two clicks can switch
    // protection on and off.
    Type(*f.form, "Zq!" + TestCode);
    f.SelectPage(1);
    f.SelectPage(0);
    Type(*f.form, TestCode);
    f.form->cb_Protect->click();
    f.form->cb_Protect->click();

    const QStringList allowed = {QString::fromUtf8("Taste wurde gedrückt: "),
                                 QString::fromUtf8("Geschützte Einstellung aktiviert"),
                                 QString::fromUtf8("Geschützte Einstellung deaktiviert")};
    // One line for each key, whether the entry succeeds or not: 3 + 2 * 8 = 19. The line ends
    // after the colon and never names the key.
    QCOMPARE(log.count(allowed[0]), 3 + 2 * int(TestCode.size()));
    QStringList others;
    for (const QString& line : log)
        if (!allowed.contains(line))
            others << line;
    QCOMPARE(others.size(), 0);  // the lines themselves could hold the code: never print them
}

QTEST_MAIN(TestProtection)
#include "tst_protection.moc"
