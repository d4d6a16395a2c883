// Devices that report a channel count the eight lamps cannot stand for (0,
// or 9 and above): they connect like any other, the lamps of the model show,
// and no lamp beyond the eight channel lamps is coloured as a channel.
#include "main_window_state.h"
#include "peer_device.h"
#include "program_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"

namespace {

// Long enough for many main cycles, each of which carries a status reply.
constexpr int StatusRepliesWaitMs = 5000;

} // namespace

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
    QTest::addColumn<QByteArray>("statusReply");
    QTest::addColumn<QList<unsigned>>("colours");
    // Eight slots: every lamp bit red, channel 0 also green, both outputs red.
    const QByteArray eight = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x01, 0x05});
    // Four slots: red FF, and 01 as the green and output byte.
    const QByteArray four = Bytes({0, 0, 0, 0, 0xFF, 0x01});
    // Two slots: one byte with every bit set.
    const QByteArray two = Bytes({0, 0, 0xFF});
    QTest::newRow("NVX-6000, 0 channels")
        << 1 << 0 << eight << QList<unsigned>{Grey, Grey, Grey, Grey, Grey, Grey, Grey, Grey, Red, Red};
    QTest::newRow("NVX-8000, 9 channels")
        << 2 << 9 << eight << QList<unsigned>{Yellow, Red, Red, Red, Red, Red, Red, Red, Red, Red};
    QTest::newRow("NVX-2000, 0 channels")
        << 3 << 0 << two << QList<unsigned>{Grey, Grey, Grey, Grey, Grey, Grey, Grey, Grey, Yellow, Yellow};
    QTest::newRow("NVX-2000, 255 channels")
        << 3 << 255 << two
        << QList<unsigned>{Yellow, Yellow, Yellow, Yellow, Yellow, Yellow, Yellow, Yellow, Yellow, Yellow};
    // The NVX-4000 colours its eight lamps whatever it reports, and has no outputs.
    QTest::newRow("NVX-4000, 0 channels")
        << 4 << 0 << four << QList<unsigned>{Yellow, Red, Red, Red, Red, Red, Red, Red, Grey, Grey};
    QTest::newRow("NVX-4000, 16 channels")
        << 4 << 16 << four << QList<unsigned>{Yellow, Red, Red, Red, Red, Red, Red, Red, Grey, Grey};
    QTest::newRow("NVX-3000, 12 channels")
        << 5 << 12 << four << QList<unsigned>{Yellow, Red, Red, Red, Red, Red, Red, Red, Red, Grey};
    QTest::newRow("NVX-6000, 255 channels")
        << 1 << 255 << eight << QList<unsigned>{Yellow, Red, Red, Red, Red, Red, Red, Red, Red, Red};
}

void TestChannelCountRange::connectsWithAnyChannelCount()
{
    QFETCH(int, model);
    QFETCH(int, channels);
    QFETCH(QByteArray, statusReply);
    QFETCH(QList<unsigned>, colours);

    NvxConfig config = NvxConfig::ForModel(model);
    config.channelCount = static_cast<uint8_t>(channels);
    PeerDevice peer(config);
    ProgramRig rig;
    QVERIFY2(rig.Start(1, peer.SlavePath()), qPrintable(rig.Error()));

    QVERIFY(rig.ConnectAndWaitForRead());
    QCOMPARE(rig.Shown().size(), 0);
    QCOMPARE(ConnectedMismatches(model, channels), QString());
    peer.statusReply = statusReply;
    QTRY_COMPARE_WITH_TIMEOUT(LampColours(), colours, StatusRepliesWaitMs);
    QCOMPARE(ConnectedMismatches(model, channels), QString());
    QVERIFY(rig.ClickConnect());
    QCOMPARE(IdleMismatches(), QString());
    QCOMPARE(rig.Shown().size(), 0);
}

ZAZERA_PROGRAM_TEST_MAIN(TestChannelCountRange)
#include "tst_channel_count_range.moc"
