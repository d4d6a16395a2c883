// The device data window opened from the main window against an in-process
// device: its texts by language, the four device texts as read when it
// opens (not refreshed while open, read anew at the next opening), help,
// and the main cycle running on behind it.
#include "peer_device.h"
#include "program_rig.h"
#include "view_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/help_system.h"
#include "views/trq_dataview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The order is fixed: device number, software version, manufacturing date, serial number. The
// expected list in showsTheDeviceTexts() is compared position by position.
QStringList Fields()
{
    return {DataForm->ed_DevNr->text(), DataForm->ed_SoftV->text(), DataForm->ed_ManDate->text(),
            DataForm->ed_SerNr->text()};
}

QStringList Labels()
{
    // Window title first, then the four captions, then the two buttons. Each "labels" row in
    // showsTheDeviceTexts_data() must list its texts in this same order.
    return {DataForm->windowTitle(), DataForm->lb_DevNr->text(), DataForm->lb_SoftV->text(),
            DataForm->lb_ManDate->text(), DataForm->lb_SerNr->text(), DataForm->bt_OK->text(),
            DataForm->bt_Help->text()};
}

} // namespace

class TestDeviceData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void showsTheDeviceTexts_data();
    void showsTheDeviceTexts();
    void snapshotPerOpening();
};

void TestDeviceData::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestDeviceData::showsTheDeviceTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("German") << 0
                            << QStringList({"Stammdaten", "Bezeichnung / Nr.", "Software-Version", "Fertigungsdatum",
                                            "Seriennummer", "OK", "Hilfe"});
    QTest::newRow("English") << 1
                             << QStringList({"Device Data", "Catalog No.", "Software Version", "Manufacturing Date",
                                             "Serial Number", "OK", "Help"});
}

void TestDeviceData::showsTheDeviceTexts()
{
    QFETCH(int, language);
    QFETCH(QStringList, labels);
    PeerDevice peer(NvxConfig::ForModel(4));
    ProgramRig rig;
    QVERIFY(StartConnected(rig, peer, language));
    RequestLog log(peer);
    THelpRecorder help;

    // The lambda runs while the window is open. A failing check in it returns from the lambda
    // only, skipping the OK click at its end.
    QVERIFY(ClickAndRunInside(MainForm->bt_Dataview, DataForm, [&] {
        QCOMPARE(Labels(), labels);
        // The device number keeps its padding blanks, 24 characters in all. The serial number
        // appears as one decimal number and as its three bytes: 1 * 65536 + 151 * 256 + 252 =
        // 104444.
        QCOMPARE(Fields(), QStringList({"NVX-4000 Multiplexer    ", "003.014", "14.03.2019", "104444 (001.151.252)"}));
        QVERIFY(DataForm->ed_SerNr->isReadOnly());
        QCOMPARE(DataForm->focusWidget(), DataForm->bt_OK);
        QVERIFY(DataForm->bt_Help->isEnabled());
        QTest::mouseClick(DataForm->bt_Help, Qt::LeftButton);
        QVERIFY(DataForm->isVisible());
        // Escape must leave the window open; OK closes it further down.
        QTest::keyClick(DataForm, Qt::Key_Escape);
        QVERIFY(DataForm->isVisible());
        // The main cycle goes on behind the window.
        const int before = log.Size();
        // Waits for at least four new requests, so that the check of their kind has something to
        // look at.
        QTRY_VERIFY(log.Size() > before + 3);
        QVERIFY(OnlyStatusRequests(log.From(before)));
        QCOMPARE(Module->TxModeCur, int(TxMainCycle));
        QTest::mouseClick(DataForm->bt_OK, Qt::LeftButton);
    }));
    QVERIFY(!DataForm->isVisible());
    // One click on Help gives exactly one entry, with context 220.
    QCOMPARE(HelpContexts(help), QList<int>({220}));
    QCOMPARE(rig.Shown().size(), 0);
}

void TestDeviceData::snapshotPerOpening()
{
    PeerDevice peer(NvxConfig::ForModel(2));
    ProgramRig rig;
    QVERIFY(StartConnected(rig, peer, 0));
    QVERIFY(ClickAndRunInside(MainForm->bt_Dataview, DataForm, [&] {
        QCOMPARE(DataForm->ed_ManDate->text(), QString("14.03.2019"));
        // A change of the module's data while the window is open is not shown.
        Module->Eeprom[268] = 5;
        // The wait keeps the event loop running, so a refresh by timer or by the running cycle
        // would have time to show up.
        QTest::qWait(200);
        QCOMPARE(DataForm->ed_ManDate->text(), QString("14.03.2019"));
        DataForm->close();
    }));
    QVERIFY(ClickAndRunInside(MainForm->bt_Dataview, DataForm, [&] {
        // Byte 268 holds the day of the date. Writing 5 over the 14 changes only that part, shown
        // with two digits as 05, and the new opening picks it up from the module's copy.
        QCOMPARE(DataForm->ed_ManDate->text(), QString("05.03.2019"));
        QCOMPARE(DataForm->ed_DevNr->text(), QString("NVX-8000 Multiplexer    "));
        DataForm->close();
    }));
    QCOMPARE(Module->TxModeCur, int(TxMainCycle));
    QCOMPARE(rig.Shown().size(), 0);
}

ZAZERA_PROGRAM_TEST_MAIN(TestDeviceData)
#include "tst_device_data.moc"
