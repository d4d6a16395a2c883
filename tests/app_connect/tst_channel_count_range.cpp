// Devices that report a channel count the eight lamps cannot stand for (0,
// or 9 and above): they connect like any other, the lamps of the model show,
// and no lamp beyond the eight channel lamps is coloured as a channel.
#include "main_window_state.h"
#include "program_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "sim/sim_process.h"

class TestChannelCountRange : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void connectsWithAnyChannelCount_data();
    void connectsWithAnyChannelCount();
};

void TestChannelCountRange::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestChannelCountRange::connectsWithAnyChannelCount_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("channels");
    QTest::newRow("NVX-6000, 0 channels") << 1 << 0;
    QTest::newRow("NVX-8000, 9 channels") << 2 << 9;
    QTest::newRow("NVX-2000, 0 channels") << 3 << 0;
    QTest::newRow("NVX-2000, 255 channels") << 3 << 255;
    QTest::newRow("NVX-4000, 0 channels") << 4 << 0;
    QTest::newRow("NVX-4000, 16 channels") << 4 << 16;
    QTest::newRow("NVX-3000, 12 channels") << 5 << 12;
    QTest::newRow("NVX-6000, 255 channels") << 1 << 255;
}

void TestChannelCountRange::connectsWithAnyChannelCount()
{
    QFETCH(int, model);
    QFETCH(int, channels);

    SimProcess sim({"--model", QString::number(model), "--channels", QString::number(channels), "--no-pacing"});
    QVERIFY(sim.Started());
    ProgramRig rig;
    QVERIFY(rig.Start(1, sim.SlavePath()));

    QVERIFY(rig.ConnectAndWaitForRead());
    QCOMPARE(rig.Shown().size(), 0);
    // ConnectedMismatches holds the lamps to the lamp bytes, the frames to
    // white and lamps 8 and 9 to the output bits.
    for (int sample = 0; sample < 3; ++sample) {
        QCOMPARE(ConnectedMismatches(model, channels), QString());
        QTest::qWait(150);
    }
    QVERIFY(rig.ClickConnect());
    QCOMPARE(IdleMismatches(), QString());
    QCOMPARE(rig.Shown().size(), 0);
}

ZAZERA_PROGRAM_TEST_MAIN(TestChannelCountRange)
#include "tst_channel_count_range.moc"
