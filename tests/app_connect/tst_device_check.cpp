// The device check as a user meets it: a click on the connect button with a
// device on the line, the messages that come up, and whether the program
// then works with the device or returns to its idle look without having
// put the device into PC mode.
#include "checked_device.h"
#include "main_window_state.h"
#include "peer_device.h"
#include "program_rig.h"
#include "test_waits.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "shell/message_texts.h"

#include <QProgressBar>

namespace {

// One message box the check should bring up. The id is the text number without the language: the
// test adds the language (0 German, 1 the other one), so 170 stands for text 170 in German and 171
// otherwise. The suffix is what the program appends to the loaded text.
struct ExpectedMessage {
    int id;
    TMsgDlgType type;
    int helpContext;
    QString suffix;
};

// Works on its own copy, so a row can wrap any Device(...) and change only these two bytes of it.
NvxConfig WithSetup(NvxConfig config, int setupState, int errorFlags)
{
    config.setupState = static_cast<uint8_t>(setupState);
    config.errorFlags = static_cast<uint8_t>(errorFlags);
    return config;
}

// Model 1 in all but the family byte, so a refusal in these rows can only come from the family.
NvxConfig OfFamily(int family)
{
    NvxConfig config = NvxConfig::ForModel(1);
    config.productFamily = static_cast<uint8_t>(family);
    return config;
}

// Every request of an accepted check, in the order they go out.
const QList<QByteArray> CheckRequests = {Request('I', 5), Request('I', 0),  Request('I', 1),
                                         Request('I', 2), Request('I', 3),  Request('Q', 8),
                                         Request('Q', 4), Request('Q', 14), Request('X', 4)};

const ExpectedMessage NoAnswer{100, mtError, 1002, {}};
const ExpectedMessage TooOld{150, mtError, 1003, {}};
const ExpectedMessage Newer{160, mtInformation, 1004, {}};
const ExpectedMessage NotNormalMode{170, mtError, 1006, {}};
const ExpectedMessage NotFamily{180, mtError, 1019, {}};
const ExpectedMessage V001V002{200, mtError, 1020, {}};
const ExpectedMessage NotSupported{210, mtError, 1017, {}};
const ExpectedMessage InternalChecksum{140, mtError, 1016, {}};
const ExpectedMessage UserSetupChecksum{220, mtError, 1022, {}};

// The only message with a suffix: model 7 must end in " [7]", so the user can see which code the
// device sent.
ExpectedMessage UnknownModel(int model) { return {190, mtError, 1021, QStringLiteral(" [%1]").arg(model)}; }

} // namespace

// QtTest stores the column values as metatypes, so both row types need this declaration, at global
// scope and ahead of the addColumn and QFETCH calls that use them.
Q_DECLARE_METATYPE(NvxConfig)
Q_DECLARE_METATYPE(QList<ExpectedMessage>)

class TestDeviceCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void verdictOnTheDevice_data();
    void verdictOnTheDevice();
};

void TestDeviceCheck::initTestCase()
{
    // Without the help file a warning would join the recorded dialogs and upset the exact message
    // counts below.
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

// Each row gives a device, the messages in the order they must appear, the outcome and the number
// of requests sent. That number shows which step decided: 1 for no answer or a wrong family, 5 for
// model and version, 8 for the setup state and error flags, 9 for a check that ran through to PC
// mode.
void TestDeviceCheck::verdictOnTheDevice_data()
{
    QTest::addColumn<NvxConfig>("device");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("language");
    QTest::addColumn<QList<ExpectedMessage>>("messages");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("requestsSent");
    QTest::addColumn<bool>("pulseCtrl");

    using Messages = QList<ExpectedMessage>;
    // A refusal stops the check at once: requestsSent is where it stopped.
    QTest::newRow("no answer at all") << Device(1, 3, 11) << true << 1 << Messages{NoAnswer} << false << 1 << false;
    QTest::newRow("no answer, German") << Device(1, 3, 11) << true << 0 << Messages{NoAnswer} << false << 1 << false;
    QTest::newRow("product family 1") << OfFamily(1) << false << 1 << Messages{NotFamily} << false << 1 << false;
    QTest::newRow("product family 3, German")
        << OfFamily(3) << false << 0 << Messages{NotFamily} << false << 1 << false;
    QTest::newRow("model 0") << Device(0, 3, 11) << false << 1 << Messages{UnknownModel(0)} << false << 5 << false;
    QTest::newRow("model 7, German") << Device(7, 3, 11) << false << 0 << Messages{UnknownModel(7)} << false << 5
                                     << false;
    // These rows walk along the version limits of model 1: 3.1 is refused, 3.2 is the first one
    // accepted, 3.11 passes without a word (see the setup rows) and 3.12 is accepted with a
    // notice.
    QTest::newRow("NVX-6000 3.1") << Device(1, 3, 1) << false << 1 << Messages{TooOld} << false << 5 << false;
    QTest::newRow("NVX-6000 3.2") << Device(1, 3, 2) << false << 1 << Messages{} << true << 9 << false;
    QTest::newRow("NVX-6000 3.12") << Device(1, 3, 12) << false << 1 << Messages{Newer} << true << 9 << false;
    QTest::newRow("NVX-6000 3.12, German") << Device(1, 3, 12) << false << 0 << Messages{Newer} << true << 9 << false;
    QTest::newRow("NVX-6000 2.5") << Device(1, 2, 5) << false << 1 << Messages{V001V002} << false << 5 << false;
    QTest::newRow("NVX-6000 4.0") << Device(1, 4, 0) << false << 1 << Messages{NotSupported} << false << 5 << false;
    // Major version 2 gets a different message here than on the NVX-6000, where 2.5 leads to
    // V001V002.
    QTest::newRow("NVX-2000 2.9") << Device(3, 2, 9) << false << 1 << Messages{NotSupported} << false << 5 << false;
    QTest::newRow("NVX-2000 3.14") << Device(3, 3, 14) << false << 1 << Messages{} << true << 9 << true;
    QTest::newRow("NVX-2000 3.15") << Device(3, 3, 15) << false << 1 << Messages{Newer} << true << 9 << true;
    // Error flags 0x05 hold both 0x01 and 0x04. Only the internal checksum is reported and the
    // device is refused, while 0x04 alone, as in the next row, brings a message and still lets the
    // check go on.
    QTest::newRow("setup 0x08, errors 0x05")
        << WithSetup(Device(1, 3, 11), 0x08, 0x05) << false << 1 << Messages{InternalChecksum} << false << 8 << false;
    QTest::newRow("setup 0x18, errors 0x04")
        << WithSetup(Device(1, 3, 11), 0x18, 0x04) << false << 1 << Messages{UserSetupChecksum} << true << 9 << false;
    QTest::newRow("setup 0x18, errors 0x04, German")
        << WithSetup(Device(4, 3, 14), 0x18, 0x04) << false << 0 << Messages{UserSetupChecksum} << true << 9 << true;
    QTest::newRow("setup 0x02") << WithSetup(Device(1, 3, 11), 0x02, 0x00) << false << 1 << Messages{NotNormalMode}
                                << false << 8 << false;
    // Two findings in one check: the version notice comes first, after request 5, the checksum
    // message after request 8. Neither stops it, so all nine requests go out.
    QTest::newRow("newer software and user-setup checksum") << WithSetup(Device(5, 3, 15), 0x08, 0x04) << false << 1
                                                            << Messages{Newer, UserSetupChecksum} << true << 9 << true;
}

void TestDeviceCheck::verdictOnTheDevice()
{
    QFETCH(NvxConfig, device);
    QFETCH(bool, silent);
    QFETCH(int, language);
    QFETCH(QList<ExpectedMessage>, messages);
    QFETCH(bool, accepted);
    QFETCH(int, requestsSent);
    QFETCH(bool, pulseCtrl);

    // Declared before the rig and so destroyed after it: the device's end of the line stays there
    // until the program's windows are gone.
    PeerDevice peer(device);
    peer.silent = silent;
    ProgramRig rig;
    QVERIFY2(rig.Start(language, peer.SlavePath()), qPrintable(rig.Error()));
    // The answers must be queued before the click, because the check runs inside it and shows its
    // dialogs there. A dialog without an answer would run for real until the rig closes it, and
    // the last comparison would then fail.
    for (int i = 0; i < messages.size(); ++i)
        rig.Script().Answer(mrOk);

    QVERIFY(rig.ClickConnect());

    QCOMPARE(rig.Shown().size(), messages.size());
    for (int i = 0; i < messages.size(); ++i) {
        const TShownDialog& shown = rig.Shown().at(i);
        const ExpectedMessage& expected = messages.at(i);
        QCOMPARE(shown.text, LoadMessageText(expected.id + language) + expected.suffix);
        QCOMPARE(shown.type, expected.type);
        QCOMPARE(shown.helpContext, expected.helpContext);
        QCOMPARE(shown.title, DialogTitle(expected.type, language));
        QCOMPARE(shown.buttonNames, QStringList({"OK", "Help"}));
    }
    QCOMPARE(MainForm->pbWait->maximum(), 10);
    // The bar stays at the number of requests sent, also after a refusal: 5 of 10 for an unknown
    // model, 9 of 10 for an accepted device.
    QCOMPARE(MainForm->pbWait->value(), requestsSent);
    QCOMPARE(ProgrammInfo.PulseCtrlAvailable, pulseCtrl);
    // Only the beginning is compared, as polling may already have added requests after an accepted
    // check.
    QCOMPARE(peer.Requests().mid(0, requestsSent), CheckRequests.mid(0, requestsSent));

    if (accepted) {
        QCOMPARE(ConnectedMismatches(device.model, device.channelCount), QString());
        // The second click disconnects, which must take the device out of PC mode with exactly one
        // X 5 request.
        QVERIFY(rig.ClickConnect());
        QCOMPARE(IdleMismatches(), QString());
        QCOMPARE(peer.Count(Request('X', 5)), 1);
    } else {
        QCOMPARE(IdleMismatches(), QString());
        // Nothing after the refusing step: above all neither PC mode request.
        QTest::qWait(TestWaits::TwoStepsMs);
        // Here the whole list is compared, after a pause, so a late request fails too. For the
        // silent device this also means that I 5 is not repeated.
        QCOMPARE(peer.Requests(), CheckRequests.mid(0, requestsSent));
    }
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

ZAZERA_PROGRAM_TEST_MAIN(TestDeviceCheck)
#include "tst_device_check.moc"
