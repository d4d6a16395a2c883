// Connecting to each model with the simulator on the line: the program
// shows the device's picture and lamps, names it in the status bar, reads
// its configuration memory once and keeps the lamps in step with the status
// replies.
#include "main_window_state.h"
#include "peer_device.h"
#include "program_rig.h"
#include "test_waits.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "sim/sim_process.h"

class TestConnectModels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void connectsToEachModel_data();
    void connectsToEachModel();
    void lampsFollowTheStatusReplies_data();
    void lampsFollowTheStatusReplies();
};

void TestConnectModels::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestConnectModels::connectsToEachModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("paced");
    QTest::newRow("NVX-6000") << 1 << 1 << "NVX-6000" << "SW 003.011" << 6 << false;
    QTest::newRow("NVX-8000") << 2 << 1 << "NVX-8000" << "SW 003.011" << 8 << false;
    QTest::newRow("NVX-2000") << 3 << 1 << "NVX-2000" << "SW 003.014" << 2 << false;
    QTest::newRow("NVX-4000") << 4 << 1 << "NVX-4000" << "SW 003.014" << 4 << false;
    QTest::newRow("NVX-3000") << 5 << 1 << "NVX-3000" << "SW 003.014" << 3 << false;
    QTest::newRow("NVX-2000, German") << 3 << 0 << "NVX-2000" << "SW 003.014" << 2 << false;
    // Once at the pace of a real 9600 baud line.
    QTest::newRow("NVX-6000, 9600 baud") << 1 << 1 << "NVX-6000" << "SW 003.011" << 6 << true;
}

void TestConnectModels::connectsToEachModel()
{
    QFETCH(int, model);
    QFETCH(int, language);
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(int, channels);
    QFETCH(bool, paced);

    QStringList options{"--model", QString::number(model)};
    if (!paced)
        options << "--no-pacing";
    SimProcess sim(options);
    QVERIFY2(sim.Started(), qPrintable("the simulator did not start: " + sim.Error()));
    ProgramRig rig;
    QVERIFY2(rig.Start(language, sim.SlavePath()), qPrintable(rig.Error()));

    QVERIFY(rig.ClickConnect());
    QCOMPARE(rig.Shown().size(), 0);
    QCOMPARE(ConnectedMismatches(model, channels), QString());
    QCOMPARE(MainForm->StatusPanelText(0), ConnectionText(true, language));
    QCOMPARE(MainForm->StatusPanelText(1), name);
    QCOMPARE(MainForm->StatusPanelText(2), version);

    QTRY_VERIFY_WITH_TIMEOUT(ProgrammInfo.DataComplete, 20000);
    QCOMPARE(MainForm->StatusPanelText(3), QString());
    // The lamps are repainted from every status reply that follows.
    for (int sample = 0; sample < 3; ++sample) {
        QTest::qWait(3 * TestWaits::SequenceTickMs);
        QCOMPARE(ConnectedMismatches(model, channels), QString());
    }
    QCOMPARE(rig.Shown().size(), 0);
    QVERIFY(rig.ClickConnect());
    QCOMPARE(rig.Shown().size(), 0);
}

void TestConnectModels::lampsFollowTheStatusReplies_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("statusReply");
    QTest::addColumn<QList<unsigned>>("colours");
    // Eight slots: bytes 8, 9 and 10 are the red, green and output bytes.
    QTest::newRow("NVX-8000 red 05 green 06 out 09")
        << 2 << Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0x05, 0x06, 0x09})
        << QList<unsigned>{Red, Green, Yellow, Grey, Grey, Grey, Grey, Grey, Red, Green};
    QTest::newRow("NVX-8000 red F0 green FF out 0F")
        << 2 << Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0xFF, 0x0F})
        << QList<unsigned>{Green, Green, Green, Green, Yellow, Yellow, Yellow, Yellow, Yellow, Yellow};
    // Six channels: the lamp bits of channels 6 and 7 colour nothing.
    QTest::newRow("NVX-6000 red C1 green C2 out 06")
        << 1 << Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0xC1, 0xC2, 0x06})
        << QList<unsigned>{Red, Green, Grey, Grey, Grey, Grey, Grey, Grey, Green, Red};
    // Two slots: one lamp byte fills red, green and output alike.
    QTest::newRow("NVX-2000 lamp byte 44") << 3 << Bytes({0, 0, 0x44})
                                           << QList<unsigned>{Grey, Grey, Grey, Grey, Grey,
                                                              Grey, Grey, Grey, Yellow, Grey};
    QTest::newRow("NVX-2000 lamp byte 89") << 3 << Bytes({0, 0, 0x89})
                                           << QList<unsigned>{Yellow, Grey, Grey, Grey, Grey,
                                                              Grey, Grey, Grey, Grey, Yellow};
    // Output 1 is bits 2 (red) and 6 (green), output 2 bits 3 and 7: each
    // bit alone shows which lamp and colour it drives.
    QTest::newRow("NVX-2000 lamp byte 06") << 3 << Bytes({0, 0, 0x06})
                                           << QList<unsigned>{Grey, Yellow, Grey, Grey, Grey,
                                                              Grey, Grey, Grey, Red, Grey};
    QTest::newRow("NVX-2000 lamp byte 41") << 3 << Bytes({0, 0, 0x41})
                                           << QList<unsigned>{Yellow, Grey, Grey, Grey, Grey,
                                                              Grey, Grey, Grey, Green, Grey};
    QTest::newRow("NVX-2000 lamp byte 08") << 3 << Bytes({0, 0, 0x08})
                                           << QList<unsigned>{Grey, Grey, Grey, Grey, Grey,
                                                              Grey, Grey, Grey, Grey, Red};
    QTest::newRow("NVX-2000 lamp byte 80") << 3 << Bytes({0, 0, 0x80})
                                           << QList<unsigned>{Grey, Grey, Grey, Grey, Grey,
                                                              Grey, Grey, Grey, Grey, Green};
    // Four slots: bytes 4 and 5 are red and green; the NVX-4000 colours all
    // eight lamps whatever its channel count, the NVX-3000 only its own.
    QTest::newRow("NVX-4000 red 0A green 0C") << 4 << Bytes({0, 0, 0, 0, 0x0A, 0x0C})
                                              << QList<unsigned>{Grey, Red, Green, Yellow, Grey,
                                                                 Grey, Grey, Grey, Grey, Grey};
    QTest::newRow("NVX-3000 red 0F green 03") << 5 << Bytes({0, 0, 0, 0, 0x0F, 0x03})
                                              << QList<unsigned>{Yellow, Yellow, Red, Grey, Grey,
                                                                 Grey, Grey, Grey, Yellow, Grey};
}

void TestConnectModels::lampsFollowTheStatusReplies()
{
    QFETCH(int, model);
    QFETCH(QByteArray, statusReply);
    QFETCH(QList<unsigned>, colours);

    PeerDevice peer(NvxConfig::ForModel(model));
    ProgramRig rig;
    QVERIFY2(rig.Start(1, peer.SlavePath()), qPrintable(rig.Error()));
    QVERIFY(rig.ConnectAndWaitForRead());

    peer.statusReply = statusReply;
    QTRY_COMPARE_WITH_TIMEOUT(LampColours(), colours, 10000);
    QVERIFY(FramesWhite());
    QCOMPARE(VisibleShapes(), ShapesOfModel(model));
    QCOMPARE(rig.Shown().size(), 0);
}

ZAZERA_PROGRAM_TEST_MAIN(TestConnectModels)
#include "tst_connect_models.moc"
