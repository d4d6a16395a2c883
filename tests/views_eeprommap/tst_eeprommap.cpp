/*
 * Checks the text list that the EEPROM map window makes of the module's 512 bytes: one line per
 * address, with section headings in between. One module serves the whole run, while each test
 * function and data row gets a reset module and a new form. The tests write straight into
 * Module->Eeprom, have the memo filled by showing the form, by its button or by MapUpdate(), and
 * compare the resulting lines. The globals Module and EepromForm only borrow what the test class
 * owns, so they are set after creation and cleared before destruction.
 */
#include "device/trqmodule.h"
#include "views/trq_eeprommap.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <memory>

// The EEPROM map window, shown offscreen over a module without a device.
class TestEepromMap : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void windowAtStart();
    void firstShowListsTheResetImage();
    void headingStandsBeforeItsAddress_data();
    void headingStandsBeforeItsAddress();
    void bytesWithoutSetStayUnderManualFour();
    void refillShowsChangedByte_data();
    void refillShowsChangedByte();
    void mapUpdateWhileHidden();
    void resetImageReadsAll255();
    void closeButtonHides();
    void memoGrowsWithTheWindow();

private:
    QStringList Lines() const;
    void ShowForm();

    // Lives from initTestCase() to cleanupTestCase(); the global Module points to it in between.
    std::unique_ptr<CTRQBaseModule> OwnModule;
    // Replaced for each test by init(), so no memo text carries over from the test before.
    std::unique_ptr<TEepromForm> Form;
};

QStringList TestEepromMap::Lines() const
{
    // An empty memo still gives one empty string, and a line break at the end of the text would
    // add another. The line counts and last() in the tests therefore also check that the list ends
    // without one.
    return Form->Memo1->toPlainText().split(QLatin1Char('\n'));
}

void TestEepromMap::ShowForm()
{
    Form->show();
    // A failure here marks the test as failed but returns only from this helper; the calling test
    // runs on.
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
}

void TestEepromMap::initTestCase()
{
    OwnModule = std::make_unique<CTRQBaseModule>(nullptr);
    Module = OwnModule.get();
}

void TestEepromMap::init()
{
    // Undoes the bytes an earlier test wrote; the expected "Inh. 255" lines depend on it.
    Module->Reset();
    Form = std::make_unique<TEepromForm>();
    EepromForm = Form.get();
}

void TestEepromMap::cleanup()
{
    // Cleared before the form is deleted, so the global never points to a dead form.
    EepromForm = nullptr;
    Form.reset();
}

void TestEepromMap::cleanupTestCase()
{
    Module = nullptr;
    OwnModule.reset();
}

void TestEepromMap::windowAtStart()
{
    ShowForm();
    QCOMPARE(Form->windowTitle(), QStringLiteral("EEPROM Map"));
    QCOMPARE(Form->size(), QSize(269, 340));
    QCOMPARE(Form->ButtonClose->text(), QStringLiteral("Schließen"));
    QCOMPARE(Form->ButtonAkt->text(), QStringLiteral("Aktualisieren"));
    QVERIFY(!Form->Memo1->isReadOnly());
    QCOMPARE(Form->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QFontMetrics metrics(Form->Memo1->font());
    // Equal widths for a narrow and a wide letter show that the font has a fixed pitch.
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('W')));
    QCOMPARE(Form->Memo1->font().pointSize(), 8);
}

void TestEepromMap::firstShowListsTheResetImage()
{
    // Creating the form does not fill the memo; showing it does.
    QVERIFY(Form->Memo1->toPlainText().isEmpty());
    ShowForm();
    const QStringList lines = Lines();
    // 512 address lines plus 25 headings make 537.
    QCOMPARE(lines.size(), 537);
    QCOMPARE(lines.at(0), QStringLiteral("*** Allg. Parametersatz"));
    QCOMPARE(lines.at(1), QStringLiteral("Adr. 0 Inh. 255"));
    QCOMPARE(lines.last(), QStringLiteral("Adr. 511 Inh. 255"));

    const QStringList values = lines.filter(QStringLiteral(" Inh. "));
    QCOMPARE(values.size(), 512);
    QCOMPARE(values.filter(QStringLiteral(" Inh. 255")).size(), 512);
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^\\*\\*\\* "))).size(), 25);
}

void TestEepromMap::headingStandsBeforeItsAddress_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("address");
    // The addresses fit sets of equal size: Auto 1 to Auto 8 is 142 - 30 = 7 * 16 bytes, and User
    // Setup 0 to 7 is 466 - 291 = 7 * 25 bytes.
    QTest::newRow("auto 1") << "*** Spez. Parametersatz Auto 1" << 30;
    QTest::newRow("auto 8") << "*** Auto 8" << 142;
    QTest::newRow("man 1") << "*** Spez. Parametersatz Man 1" << 158;
    QTest::newRow("master data") << "*** Stammdaten" << 224;
    QTest::newRow("manufacturing") << "*** Fertigungsdaten" << 268;
    QTest::newRow("setup 0") << "*** User Setup 0" << 291;
    QTest::newRow("setup 7") << "*** User Setup 7" << 466;
    QTest::newRow("further user data") << "*** Weitere User Daten" << 491;
    QTest::newRow("rest") << "*** Rest" << 500;
}

void TestEepromMap::headingStandsBeforeItsAddress()
{
    QFETCH(QString, heading);
    QFETCH(int, address);
    ShowForm();
    const QStringList lines = Lines();
    // indexOf() compares whole lines, so address 30 cannot match the line of address 300. The
    // value 255 holds because init() has reset the module.
    const int at = lines.indexOf(QStringLiteral("Adr. %1 Inh. 255").arg(address));
    // Rules out both a missing line (-1) and index 0, so that at - 1 below is a valid index.
    QVERIFY(at > 0);
    QCOMPARE(lines.at(at - 1), heading);
}

void TestEepromMap::bytesWithoutSetStayUnderManualFour()
{
    ShowForm();
    const QStringList lines = Lines();
    const int heading = lines.indexOf(QStringLiteral("*** Man 4"));
    const int next = lines.indexOf(QStringLiteral("*** Stammdaten"));
    // A set of 16 bytes from 206 ends at 221. Bytes 222 and 223 belong to no set and are listed
    // without a heading of their own.
    QCOMPARE(lines.at(heading + 1), QStringLiteral("Adr. 206 Inh. 255"));
    QCOMPARE(lines.at(next - 2), QStringLiteral("Adr. 222 Inh. 255"));
    QCOMPARE(lines.at(next - 1), QStringLiteral("Adr. 223 Inh. 255"));
    QCOMPARE(next - heading - 1, 18); // 206..223, no heading in between
}

void TestEepromMap::refillShowsChangedByte_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Aktualisieren") << "button";
    QTest::newRow("MapUpdate") << "update";
    QTest::newRow("shown again") << "reshow";
}

void TestEepromMap::refillShowsChangedByte()
{
    QFETCH(QString, how);
    ShowForm();
    Module->Eeprom[300] = 42;
    Module->Eeprom[0] = 0;
    // The memo is a snapshot: writing to the module alone changes nothing in it until one of the
    // three ways below refills it.
    QVERIFY(Lines().contains(QStringLiteral("Adr. 300 Inh. 255")));
    QVERIFY(!Lines().contains(QStringLiteral("Adr. 300 Inh. 42")));

    if (how == QLatin1String("button")) {
        QTest::mouseClick(Form->ButtonAkt, Qt::LeftButton);
    } else if (how == QLatin1String("update")) {
        Form->MapUpdate();
    } else {
        Form->hide();
        ShowForm();
    }

    const QStringList lines = Lines();
    // The count stays at 537, so a refill replaces the old list instead of appending to it.
    QCOMPARE(lines.size(), 537);
    QVERIFY(lines.contains(QStringLiteral("Adr. 300 Inh. 42")));
    QCOMPARE(lines.at(1), QStringLiteral("Adr. 0 Inh. 0"));
}

void TestEepromMap::mapUpdateWhileHidden()
{
    Module->Eeprom[511] = 7;
    // The form has never been shown here, so the list can only come from this call.
    Form->MapUpdate();
    QVERIFY(!Form->isVisible());
    const QStringList lines = Lines();
    QCOMPARE(lines.size(), 537);
    QCOMPARE(lines.last(), QStringLiteral("Adr. 511 Inh. 7"));
}

void TestEepromMap::resetImageReadsAll255()
{
    // As after a disconnect: filled from a device, then the module is reset.
    for (int address = 0; address < EepromLayout::Size; ++address)
        Module->Eeprom[address] = static_cast<unsigned char>(address);
    // The cast keeps the low byte, so address 300 holds 44, and only addresses 255 and 511 hold
    // 255. A full count of 512 after the reset therefore cannot come from the old contents.
    Form->MapUpdate();
    // Index 2 is address 1, because the first heading takes index 0.
    QCOMPARE(Lines().at(2), QStringLiteral("Adr. 1 Inh. 1"));

    Module->Reset();
    Form->MapUpdate();
    QCOMPARE(Lines().filter(QStringLiteral(" Inh. 255")).size(), 512);
}

void TestEepromMap::closeButtonHides()
{
    ShowForm();
    QTest::mouseClick(Form->ButtonClose, Qt::LeftButton);
    QVERIFY(!Form->isVisible());
    QCOMPARE(Lines().size(), 537); // hiding keeps the list
}

void TestEepromMap::memoGrowsWithTheWindow()
{
    ShowForm();
    const QRect memoBefore = Form->Memo1->geometry();
    QVERIFY(memoBefore.bottom() < Form->ButtonClose->geometry().top());
    QVERIFY(Form->ButtonAkt->geometry().left() > Form->ButtonClose->geometry().right());

    Form->resize(400, 500);
    // Size and layout may follow only once events are processed, hence the retrying checks before
    // the plain ones.
    QTRY_COMPARE(Form->size(), QSize(400, 500));
    QTRY_VERIFY(Form->Memo1->height() > memoBefore.height());
    QVERIFY(Form->Memo1->width() > memoBefore.width());
    QVERIFY(Form->Memo1->geometry().bottom() < Form->ButtonClose->geometry().top());
    // The buttons move down with the lower edge: the bottom of the button stays within 40 pixels
    // of it.
    QVERIFY(Form->ButtonClose->geometry().bottom() > Form->height() - 40);
}

QTEST_MAIN(TestEepromMap)
#include "tst_eeprommap.moc"
