// The online overview against the simulated device through the real serial
// layer: one row per channel (at most eight, whatever count the device
// reports), every value of every row as the module's fields call for while
// the channel cycle runs, and the main cycle again once it has closed.
#include "program_rig.h"
#include "view_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/bar_gauge.h"
#include "sim/sim_process.h"
#include "views/trq_overview.h"

#include <QGroupBox>
#include <QPushButton>

class TestOverviewRows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void rowsFollowTheDevice_data();
    void rowsFollowTheDevice();
};

void TestOverviewRows::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestOverviewRows::rowsFollowTheDevice_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("pulseGroup");
    QTest::addColumn<int>("currentSetup");
    QTest::newRow("NVX-6000, 6 channels") << 1 << 6 << 0 << false << 0;
    QTest::newRow("NVX-8000, 8 channels") << 2 << 8 << 1 << false << 0;
    QTest::newRow("NVX-2000, 2 channels") << 3 << 2 << 0 << true << 0;
    QTest::newRow("NVX-4000, 4 channels") << 4 << 4 << 1 << true << 0;
    QTest::newRow("NVX-3000, 3 of 4 channels") << 5 << 3 << 0 << true << 0;
    QTest::newRow("NVX-4000, 0 channels") << 4 << 0 << 0 << true << 0;
    QTest::newRow("NVX-8000, 9 channels") << 2 << 9 << 1 << false << 0;
    QTest::newRow("NVX-2000, 255 channels") << 3 << 255 << 0 << true << 0;
    QTest::newRow("NVX-8000, setup 7: channel 8 off") << 2 << 8 << 0 << false << 7;
    QTest::newRow("NVX-4000, setup 2: manual gains") << 4 << 4 << 1 << true << 2;
}

void TestOverviewRows::rowsFollowTheDevice()
{
    QFETCH(int, model);
    QFETCH(int, channels);
    QFETCH(int, language);
    QFETCH(bool, pulseGroup);
    QFETCH(int, currentSetup);

    SimProcess sim({"--model", QString::number(model), "--channels", QString::number(channels), "--current-setup",
                    QString::number(currentSetup), "--no-pacing"});
    QVERIFY(sim.Started());
    ProgramRig rig;
    QVERIFY(rig.Start(language, sim.SlavePath()));
    QVERIFY(rig.ConnectAndWaitForRead());

    int modeWhileOpen = -1;
    const bool opened = ClickAndRunInside(MainForm->bt_Overview, ViewForm, [&] {
        modeWhileOpen = Module->TxModeCur;
        QCOMPARE(ViewForm->windowTitle(), language == 0 ? QString("NVX Online-Übersicht") : QString("NVX Online Overview"));
        QCOMPARE(ViewForm->gb_Pulse->isVisible(), pulseGroup);
        // The rows follow the device for a few passes of the channel cycle.
        for (int sample = 0; sample < 6; ++sample) {
            QTest::qWait(150);
            QCOMPARE(OverviewListMismatches(channels), QString());
        }
        // A switched-off channel's row has no gauge.
        for (int r = 0; r < std::min(channels, 8); ++r)
            QCOMPARE(ViewForm->RowGauges[r]->isVisible(), (Module->ChnMode[r] & 0x20) == 0);
        QTest::mouseClick(ViewForm->bt_OK, Qt::LeftButton);
    });
    QVERIFY(opened);
    QCOMPARE(modeWhileOpen, int(TxChannelCycle));
    QVERIFY(!ViewForm->isVisible());
    QCOMPARE(Module->TxModeCur, int(TxMainCycle));
    QCOMPARE(rig.Shown().size(), 0);
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

ZAZERA_PROGRAM_TEST_MAIN(TestOverviewRows)
#include "tst_rows.moc"
