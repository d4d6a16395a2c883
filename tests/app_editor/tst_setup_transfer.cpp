// The editor's write through the device module alone, without any window:
// what WriteSetupArea reports phase by phase and returns, with a device that
// takes every byte, one that misses one write, one whose cell never takes
// its byte, and a connection given up in the middle of the writes.
#include "faulty_peer_device.h"
#include "test_owner.h"
#include "transfer_requests.h"

#include "app/setup_transfer.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"

#include <QtTest>
#include <functional>

Q_DECLARE_METATYPE(TTransferResult)

namespace {

// Setup 0, channel 0: the gain, the second byte written.
constexpr int EditedAddress = 292;
constexpr unsigned char EditedGain = 42;
constexpr int WrittenCount = 210;

const QString ReadPhase = "Reading Data. Please wait... 27/27";
const QString WritePhase = "Writing Data. Please wait... 210/210";
const QString RewritePhase = "Writing Data. Please wait... 1/1";
const QString ResetPhase = "Device Reset... 0/0";

// Every phase as "caption reached/maximum".
class RecordingReport : public TTransferReport {
public:
    void PhaseBegins(const QString& caption, int maximum) override { phases_.append({caption, maximum, 0}); }
    void Progress(int done) override
    {
        phases_.last().reached = done;
        if (onProgress)
            onProgress(done);
    }
    QStringList Phases() const
    {
        QStringList shown;
        for (const Phase& phase : phases_)
            shown << QString("%1 %2/%3").arg(phase.caption).arg(phase.reached).arg(phase.maximum);
        return shown;
    }
    std::function<void(int done)> onProgress;

private:
    struct Phase {
        QString caption;
        int maximum;
        int reached;
    };
    QList<Phase> phases_;
};

// The module on the device's port with polling stopped, as the editor
// button leaves it; the setup area read and the gain edited in the image.
struct StoppedModule {
    explicit StoppedModule(FaultyPeerDevice& device)
    {
        Module = &module;
        ProgrammInfo.ReplyTimeout = 300;
        opened = module.Open(device.SlavePath().toLocal8Bit().constData()) == 0;
        ProgrammInfo.Connected = opened ? 1 : 0;
    }
    ~StoppedModule()
    {
        module.Close();
        ProgrammInfo.Connected = 0;
        Module = nullptr;
    }
    bool ReadAndEdit()
    {
        RecordingReport report;
        if (ReadSetupArea(module, report) != TTransferResult::Done || report.Phases() != QStringList{ReadPhase})
            return false;
        module.Eeprom[EditedAddress] = EditedGain;
        return true;
    }
    QByteArray WrittenArea() const
    {
        return QByteArray(reinterpret_cast<const char*>(module.Eeprom + EepromLayout::UserSetups), WrittenCount);
    }

    TestOwner owner;
    CTRQBaseModule module{&owner};
    bool opened = false;
};

} // namespace

class TestSetupTransfer : public QObject {
    Q_OBJECT

private slots:
    void writeEndsOnlyWithWhatTheDeviceHolds_data();
    void writeEndsOnlyWithWhatTheDeviceHolds();
    void connectionGivenUpStopsTheWrites();
};

void TestSetupTransfer::writeEndsOnlyWithWhatTheDeviceHolds_data()
{
    QTest::addColumn<int>("writesKept");
    QTest::addColumn<TTransferResult>("result");
    QTest::addColumn<QStringList>("phases");
    QTest::newRow("every byte taken") << 0 << TTransferResult::Done
                                      << QStringList{WritePhase, ReadPhase, ResetPhase};
    QTest::newRow("one write not taken")
        << 1 << TTransferResult::Done << QStringList{WritePhase, ReadPhase, RewritePhase, ReadPhase, ResetPhase};
    QTest::newRow("a cell that never takes its byte")
        << int(FaultyPeerDevice::Always) << TTransferResult::NoAnswer
        << QStringList{WritePhase, ReadPhase, RewritePhase, ReadPhase};
}

void TestSetupTransfer::writeEndsOnlyWithWhatTheDeviceHolds()
{
    QFETCH(int, writesKept);
    QFETCH(TTransferResult, result);
    QFETCH(QStringList, phases);
    FaultyPeerDevice device(NvxConfig::ForModel(4));
    StoppedModule stopped(device);
    QVERIFY(stopped.opened);
    QVERIFY(stopped.ReadAndEdit());
    device.BreakCell(EditedAddress, writesKept);
    const char heldBefore = device.Eeprom().at(EditedAddress);

    RecordingReport report;
    QCOMPARE(WriteSetupArea(stopped.module, report), result);

    QCOMPARE(report.Phases(), phases);
    QCOMPARE(stopped.module.Eeprom[EditedAddress], EditedGain);
    QByteArray held = stopped.WrittenArea();
    if (result != TTransferResult::Done)
        held[EditedAddress - EepromLayout::UserSetups] = heldBefore;
    QCOMPARE(device.Eeprom().mid(EepromLayout::UserSetups, WrittenCount), held);
    QCOMPARE(device.Requests().count(Request('X', 0)), result == TTransferResult::Done ? 1 : 0);
}

// A time-out given up inside a wait closes the port: the window's disconnect
// is stood in for after the 100th write.
void TestSetupTransfer::connectionGivenUpStopsTheWrites()
{
    FaultyPeerDevice device(NvxConfig::ForModel(4));
    StoppedModule stopped(device);
    QVERIFY(stopped.opened);
    QVERIFY(stopped.ReadAndEdit());
    device.ClearRequests();
    // Closing the port resets the module's image: what must go out is taken before.
    const QList<QByteArray> firstWrites = ImageWrites(EepromLayout::UserSetups, 100);

    RecordingReport report;
    report.onProgress = [&stopped](int done) {
        if (done != 100)
            return;
        ProgrammInfo.Connected = 0;
        stopped.module.Close();
    };
    QCOMPARE(WriteSetupArea(stopped.module, report), TTransferResult::ConnectionLost);

    QCOMPARE(report.Phases(), QStringList{"Writing Data. Please wait... 100/210"});
    QCOMPARE(device.Requests(), firstWrites);
}

QTEST_GUILESS_MAIN(TestSetupTransfer)
#include "tst_setup_transfer.moc"
