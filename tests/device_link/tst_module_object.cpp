// The device module object: construction, reset, opening and closing a port.
#include "device/programm_info.h"
#include "device/rs232.h"
#include "device/trqmodule.h"
#include "pty_peer.h"
#include "test_owner.h"
#include "program_state.h"

#include <QtTest>

class TestModuleObject : public QObject {
    Q_OBJECT
private slots:
    void init();
    void constructionLeavesNoDeviceState();
    void resetKeepsOwnerAndLog();
    void openOfMissingPortGivesOneAndKeepsImage();
    void openSucceedsAndForgetsEarlierDevice();
    void closeResetsEvenWhenNotOpen();
    void logLinesOnlyWithLogAttached();

private:
    static bool AllZeroButOwnerAndImage(const CTRQBaseModule& m);
};

// QtTest calls this before each test function, so settings changed by one test don't reach the
// next.
void TestModuleObject::init()
{
    ResetProgramState();
    ProgrammInfo.ReplyTimeout = 1000;
}

// True when the listed state is zero and the whole image is 0xFF. Owner and log are left out
// because Reset keeps them. The fields are listed by hand, so a new state field goes unchecked
// until it is added here.
bool TestModuleObject::AllZeroButOwnerAndImage(const CTRQBaseModule& m)
{
    // PortOpen is in this list, so the helper returns false while a port is open.
    const int scalars[] = {m.PortOpen,      m.RxTimedOut,   m.ModelCode,   m.ChannelCnt,  m.SwMajor,    m.SwMinor,
                           m.ProductFamily, m.ErrorFlags,   m.AnalogOut,   m.DevState,    m.SetupState, m.CurrentSetup,
                           m.LedRedMask,    m.LedGreenMask, m.LedOutFlags, m.PartnerCode, m.CmdCount,   m.LastCmd,
                           m.PulseMode,     m.PulseState,   m.TxModeCur,   m.TxModeReq,   m.TxBusy,     m.AwaitReply,
                           m.RetryCount,    m.TxModeChange, m.PollIndex};
    for (int v : scalars)
        if (v != 0)
            return false;
    for (int i = 0; i < MaxChannels; ++i)
        if (m.Gain[i] || m.ChnState[i] || m.ChnMode[i] || m.ChnError[i] || m.Signal[i])
            return false;
    for (unsigned char b : m.Eeprom)
        if (b != 0xFF)
            return false;
    return true;
}

void TestModuleObject::constructionLeavesNoDeviceState()
{
    TestOwner owner;
    CTRQBaseModule module(&owner);
    QCOMPARE(module.OwnerForm, &owner);
    QVERIFY(module.LogMemo == nullptr);
    QVERIFY(AllZeroButOwnerAndImage(module));
}

void TestModuleObject::resetKeepsOwnerAndLog()
{
    TestOwner owner;
    MemoryLog log;
    CTRQBaseModule module(&owner);
    module.SetLogMemo(&log);
    // One identity field, one image byte and the transmit mode are changed first, so that Reset
    // has something to clear in each area.
    module.ModelCode = 4;
    module.Eeprom[10] = 0;
    module.TxModeCur = 2;
    module.Reset();
    QCOMPARE(module.OwnerForm, &owner);
    QCOMPARE(module.LogMemo, &log);
    QVERIFY(AllZeroButOwnerAndImage(module));
}

void TestModuleObject::openOfMissingPortGivesOneAndKeepsImage()
{
    TestOwner owner;
    CTRQBaseModule module(&owner);
    Module = &module;
    QCOMPARE(module.Open("/dev/does-not-exist-zazera"), 1);
    QCOMPARE(module.PortOpen, 0);
    QVERIFY(AllZeroButOwnerAndImage(module));
    // The module reaches its serial port through the owner, so a failed open must leave the port
    // there unconnected as well.
    QVERIFY(!owner.port.Connected());
}

void TestModuleObject::openSucceedsAndForgetsEarlierDevice()
{
    TestOwner owner;
    CTRQBaseModule module(&owner);
    Module = &module;
    PtyPeer peer;
    module.ModelCode = 4;
    module.Signal[3] = 99;
    module.Eeprom[300] = 1;
    // Bytes of the last connection: the new one's account starts at none.
    RxCount = 7;
    RxBuffer[0] = 0x55;
    QCOMPARE(module.Open(peer.SlavePath().toLocal8Bit().constData()), 0);
    QCOMPARE(module.PortOpen, 1);
    QCOMPARE(RxCount, 0);
    QCOMPARE(RxBuffer[0], 0);
    QVERIFY(owner.port.Connected());
    module.PortOpen = 0; // compare the rest against the no-device state
    QVERIFY(AllZeroButOwnerAndImage(module));
    module.PortOpen = 1;
    module.Close();
    QVERIFY(!owner.port.Connected());
}

void TestModuleObject::closeResetsEvenWhenNotOpen()
{
    TestOwner owner;
    MemoryLog log;
    CTRQBaseModule module(&owner);
    module.SetLogMemo(&log);
    module.ModelCode = 5;
    module.Eeprom[0] = 0;
    // Without an open port Close still clears the state and restores the image to 0xFF, but it
    // doesn't report a closed port in the log.
    module.Close();
    QVERIFY(AllZeroButOwnerAndImage(module));
    QVERIFY(!log.lines.contains(QStringLiteral("Comport geschlossen")));
}

void TestModuleObject::logLinesOnlyWithLogAttached()
{
    TestOwner owner;
    CTRQBaseModule module(&owner);
    Module = &module;
    MemoryLog log;
    // The log exists but isn't attached yet. Open must cope with a null LogMemo and still return
    // its result code.
    QCOMPARE(module.Open("/dev/does-not-exist-zazera"), 1);
    QVERIFY(log.lines.isEmpty());

    module.SetLogMemo(&log);
    QCOMPARE(module.Open("/dev/does-not-exist-zazera"), 1);
    // Comparing the complete list fixes the order too and rules out further lines.
    QCOMPARE(log.lines, QStringList({QStringLiteral("Öffne /dev/does-not-exist-zazera ..."),
                                     QStringLiteral("/dev/does-not-exist-zazera ist nicht verfügbar")}));

    PtyPeer peer;
    log.lines.clear();
    const QByteArray path = peer.SlavePath().toLocal8Bit();
    // A successful open adds no line of its own after the opening message; the second line
    // expected below comes from Close.
    QCOMPARE(module.Open(path.constData()), 0);
    module.Close();
    QCOMPARE(log.lines, QStringList({QStringLiteral("Öffne %1 ...").arg(peer.SlavePath()),
                                     QStringLiteral("Comport geschlossen")}));
}

QTEST_GUILESS_MAIN(TestModuleObject)
#include "tst_module_object.moc"
