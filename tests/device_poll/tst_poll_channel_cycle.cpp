// The order of requests in the channel cycle per slot count, and the channel
// that GetPollChannel reports at each repaint.
#include "device/programm_info.h"
#include "poll_rig.h"
#include "program_state.h"

#include <QtTest>

// Checks the request sequence of the channel cycle against a simulated device, for several models
// and slot counts. Each data row gives one pass as a script and the channel expected at each
// repaint. The test runs two passes, so the step from the last request back to the first is
// covered too. The model and the pulse setting live in the global ProgrammInfo, so init resets the
// program state before each row.
class TestChannelCycle : public QObject {
    Q_OBJECT
private slots:
    void init();
    void twoPassesInOrder_data();
    void twoPassesInOrder();
};

void TestChannelCycle::init()
{
    ResetProgramState();
    ProgrammInfo.ReplyTimeout = 100;
}

void TestChannelCycle::twoPassesInOrder_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<bool>("pulseCtrl");
    QTest::addColumn<QString>("pass");
    // GetPollChannel at the repaint after each reply of one pass.
    QTest::addColumn<QList<int>>("pollChannels");

    const QString twoSlots = QStringLiteral("d G0 d G1");
    const QString twoSlotsPulse = QStringLiteral("d G0 d G1 d g");
    const QString fourSlots = QStringLiteral("d G0 d G1 d G2 d G3 d g");
    const QString eightSlots = QStringLiteral("d G0 d G1 d G2 d G3 d G4 d G5 d G6 d G7");
    // A status reply leaves the channel as it is and a channel reply moves it on, so the replies
    // to d G0 d G1 give 0, 1, 1, 0.
    const QList<int> twoChannels{0, 1, 1, 0};
    // The pulse request counts as one more channel after the last slot: 2 here, 4 with four slots.
    const QList<int> twoChannelsPulse{0, 1, 1, 2, 2, 0};
    const QList<int> fourChannels{0, 1, 1, 2, 2, 3, 3, 4, 4, 0};
    const QList<int> eightChannels{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 0};

    QTest::newRow("NVX-2000") << 3 << 2 << false << twoSlots << twoChannels;
    QTest::newRow("NVX-2000 with pulse control") << 3 << 2 << true << twoSlotsPulse << twoChannelsPulse;
    QTest::newRow("NVX-4000, pulse control always") << 4 << 4 << false << fourSlots << fourChannels;
    QTest::newRow("NVX-3000 with pulse control") << 5 << 4 << true << fourSlots << fourChannels;
    QTest::newRow("NVX-8000") << 2 << 8 << false << eightSlots << eightChannels;
    QTest::newRow("NVX-6000 never asks for pulse control") << 1 << 8 << true << eightSlots << eightChannels;
    QTest::newRow("unknown model polls 8 slots") << 0 << 8 << false << eightSlots << eightChannels;
}

void TestChannelCycle::twoPassesInOrder()
{
    QFETCH(int, model);
    QFETCH(int, slotCount);
    QFETCH(bool, pulseCtrl);
    QFETCH(QString, pass);
    QFETCH(QList<int>, pollChannels);
    ProgrammInfo.DeviceModel = model;
    ProgrammInfo.PulseCtrlAvailable = pulseCtrl;
    const int passLength = static_cast<int>(pass.split(u' ').size());

    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(slotCount);
    // The request after the second pass stays unanswered, which holds the sequence still for the
    // comparisons: 4 requests a pass give 8 answers and 9 requests.
    device.AnswerOnly(2 * passLength);
    rig.AnswerWith(device);
    QList<int> seenAtRepaint;
    rig.owner.onRefresh = [&] { seenAtRepaint.append(rig.module.GetPollChannel()); };
    rig.StartPolling(TxChannelCycle);

    QTRY_COMPARE(rig.peer.Requests().size(), 2 * passLength + 1);
    QCOMPARE(Script(rig.peer.Requests()), pass + u' ' + pass + QStringLiteral(" d"));
    QCOMPARE(seenAtRepaint, pollChannels + pollChannels);
}

QTEST_GUILESS_MAIN(TestChannelCycle)
#include "tst_poll_channel_cycle.moc"
