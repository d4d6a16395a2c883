// The overview's detail of one channel against the simulated device: the
// Details button of a row, stepping through the channels with the spinner
// (no wrap, a switched-off channel shows only its number and mode), OK back
// to the list and OK again to close; help by mode; each opening in list mode.
#include "program_rig.h"
#include "view_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/help_system.h"
#include "platform/widgets/up_down.h"
#include "platform/widgets/bar_gauge.h"
#include "sim/sim_process.h"
#include "views/trq_overview.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Compares the detail with the module a few times while the cycle runs.
QString DetailMismatchesWhilePolling(int channel)
{
    for (int sample = 0; sample < 3; ++sample) {
        QTest::qWait(120);
        const QString found = OverviewDetailMismatches(channel);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

class TestOverviewDetail : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void detailStepsThroughTheChannels();
};

void TestOverviewDetail::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestOverviewDetail::detailStepsThroughTheChannels()
{
    // Setup 7 of the NVX-8000 has channel 8 switched off.
    SimProcess sim({"--model", "2", "--current-setup", "7", "--no-pacing"});
    QVERIFY(sim.Started());
    ProgramRig rig;
    QVERIFY(rig.Start(0, sim.SlavePath()));
    QVERIFY(rig.ConnectAndWaitForRead());
    THelpRecorder help;

    QVERIFY(ClickAndRunInside(MainForm->bt_Overview, ViewForm, [&] {
        QCOMPARE(ViewForm->ed_Setup->text(), QString("Nr. 7  -  Master"));
        QCOMPARE(ViewForm->lb_Slave->text(), QString("Slave Gerät erkannt:"));
        QTest::mouseClick(ViewForm->bt_Help, Qt::LeftButton);

        QTest::mouseClick(ViewForm->RowButtons[2], Qt::LeftButton);
        QCOMPARE(ViewMode, 1);
        QCOMPARE(ViewForm->gb_ChnStatus->title(), QString("Kanalstatus  3 "));
        QCOMPARE(DetailMismatchesWhilePolling(3), QString());
        QTest::mouseClick(ViewForm->bt_Help, Qt::LeftButton);

        // From 3 up to 8, the last one switched off, and no further.
        for (int channel = 4; channel <= 8; ++channel) {
            QTest::mouseClick(ViewForm->UpDown1->NextButton(), Qt::LeftButton);
            QCOMPARE(ViewForm->ed_ChnNrD->text(), QString::number(channel));
        }
        QCOMPARE(DetailMismatchesWhilePolling(8), QString());
        QVERIFY(!ViewForm->CGauge1->isVisible());
        QVERIFY(!ViewForm->ed_Level->isVisible());
        QVERIFY(ViewForm->ed_ChnMode->isVisible());
        QCOMPARE(ViewForm->ed_ChnMode->text(), QString("Deaktiviert"));
        QTest::mouseClick(ViewForm->UpDown1->NextButton(), Qt::LeftButton);
        QCOMPARE(ViewForm->ed_ChnNrD->text(), QString("8"));

        // Down to 1 and no further; a channel that is on shows everything again.
        for (int step = 0; step < 9; ++step)
            QTest::mouseClick(ViewForm->UpDown1->PrevButton(), Qt::LeftButton);
        QCOMPARE(ViewForm->ed_ChnNrD->text(), QString("1"));
        QCOMPARE(DetailMismatchesWhilePolling(1), QString());

        // OK goes back to the list; the window stays open.
        QTest::mouseClick(ViewForm->bt_OK, Qt::LeftButton);
        QVERIFY(ViewForm->isVisible());
        QCOMPARE(ViewMode, 0);
        QCOMPARE(ViewForm->gb_ChnStatus->title(), QString("Kanalstatus "));
        QTest::qWait(120);
        QCOMPARE(OverviewListMismatches(8), QString());
        QTest::mouseClick(ViewForm->bt_OK, Qt::LeftButton);
    }));
    QVERIFY(!ViewForm->isVisible());
    QCOMPARE(HelpContexts(help), QList<int>({160, 170}));

    // Closed in detail mode through the close box: the next opening shows the list.
    QVERIFY(ClickAndRunInside(MainForm->bt_Overview, ViewForm, [&] {
        QTest::mouseClick(ViewForm->RowButtons[4], Qt::LeftButton);
        QCOMPARE(ViewMode, 1);
        ViewForm->close();
    }));
    QVERIFY(!ViewForm->isVisible());
    QVERIFY(ClickAndRunInside(MainForm->bt_Overview, ViewForm, [&] {
        QCOMPARE(ViewMode, 0);
        QCOMPARE(ViewForm->gb_ChnStatus->title(), QString("Kanalstatus "));
        QTest::qWait(120);
        QCOMPARE(OverviewListMismatches(8), QString());
        // Escape does not close it.
        QTest::keyClick(ViewForm, Qt::Key_Escape);
        QVERIFY(ViewForm->isVisible());
        QTest::mouseClick(ViewForm->bt_OK, Qt::LeftButton);
    }));
    QCOMPARE(Module->TxModeCur, int(TxMainCycle));
    QCOMPARE(rig.Shown().size(), 0);
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

ZAZERA_PROGRAM_TEST_MAIN(TestOverviewDetail)
#include "tst_detail.moc"
