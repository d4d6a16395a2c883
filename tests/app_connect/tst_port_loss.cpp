// A port that vanishes while the device is polled (the simulator ends, as a
// pulled USB adapter would): the program leaves the dead port alone instead
// of writing to it again and again, asks the time-out question at the usual
// pace, gives the device up cleanly on Cancel, and works again once a device
// answers on the same path.
#include "main_window_state.h"
#include "program_rig.h"
#include "test_waits.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/comm_port.h"
#include "platform/widgets/app_message_box.h"
#include "sim/sim_process.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int QuestionTimeoutMs = 10000;
const QStringList SimArguments = {"--model", "2", "--no-pacing"};
// Unsent requests retried by the line would count in the tens of thousands.
constexpr qint64 AtMostAHandful = 5;

// The configured port: a link that the test points at whichever simulator
// runs, so the program opens the same path each time.
class PortLink {
public:
    PortLink() : path_(dir_.filePath("port")) {}
    bool PointAt(const QString& target)
    {
        const QString fresh = path_ + ".new";
        QFile::remove(fresh);
        return QFile::link(target, fresh)
               && std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path_).constData()) == 0;
    }
    // The device node goes away with its device (a pulled adapter); a
    // pseudo-terminal's number would soon serve someone else.
    void Vanish() { QFile::remove(path_); }
    QString Path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

// The program connected through the link to a simulator that the test
// takes away.
struct LinkedProgram {
    SimProcess device{SimArguments};
    PortLink link;
    ProgramRig rig;

    // Empty when connected, otherwise what failed.
    QString Connect()
    {
        if (!device.Started())
            return "the simulator did not start: " + device.Error();
        if (!link.PointAt(device.SlavePath()))
            return "cannot link " + link.Path();
        if (!rig.Start(1, link.Path()))
            return rig.Error();
        if (!rig.ConnectAndWaitForRead())
            return "the first read of the device did not complete";
        return {};
    }
    void LoseDevice()
    {
        device.Stop();
        link.Vanish();
    }
};

qint64 WriteAttempts() { return MainForm->CommPort1->WriteAttempts(); }

QString NotTimeoutQuestions(const QList<TShownDialog>& shown)
{
    QStringList others;
    for (const TShownDialog& dialog : shown)
        if (dialog.text != "RX-TimeOut! Retry?" || dialog.buttonNames != QStringList({"Retry", "Cancel"}))
            others << dialog.text;
    return others.join(" | ");
}

} // namespace

class TestPortLoss : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void lostPortIsLeftAloneAndGivenUp();
    void retryResumesOnceTheDeviceIsBack();
};

void TestPortLoss::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestPortLoss::lostPortIsLeftAloneAndGivenUp()
{
    LinkedProgram program;
    QCOMPARE(program.Connect(), QString());
    ProgramRig& rig = program.rig;
    rig.Script().Answer(IDRETRY);
    rig.Script().Answer(IDCANCEL);

    const qint64 beforeLoss = WriteAttempts();
    program.LoseDevice();
    // Forty sequence steps: a write retried at every step would show.
    QTest::qWait(40 * TestWaits::SequenceTickMs);
    const qint64 inTwoSeconds = WriteAttempts() - beforeLoss;
    QVERIFY2(inTwoSeconds <= AtMostAHandful, qPrintable(QString("%1 write attempts").arg(inTwoSeconds)));

    QTRY_COMPARE_WITH_TIMEOUT(rig.Shown().size(), 2, 2 * QuestionTimeoutMs);
    QCOMPARE(NotTimeoutQuestions(rig.Shown()), QString());
    QCOMPARE(IdleMismatches(), QString());
    QCOMPARE(ProgrammInfo.DiagExitQuiet, 1);
    // One request per question, a few at most on the way.
    QVERIFY2(WriteAttempts() - beforeLoss <= 2 * AtMostAHandful,
             qPrintable(QString("%1 write attempts").arg(WriteAttempts() - beforeLoss)));

    // Nothing answers on the path: the usual warning, no error box.
    rig.Script().Answer(mrOk);
    QVERIFY(rig.ClickConnect());
    QCOMPARE(rig.Shown().size(), 3);
    QCOMPARE(rig.Shown().last().text, QString("COM1 not available.\r\nPlease select another COM port."));
    QCOMPARE(rig.Shown().last().helpContext, 1001);
    QCOMPARE(IdleMismatches(), QString());

    SimProcess second(SimArguments);
    QVERIFY2(second.Started(), qPrintable("the simulator did not start: " + second.Error()));
    QVERIFY(program.link.PointAt(second.SlavePath()));
    QVERIFY(rig.ConnectAndWaitForRead());
    QCOMPARE(ConnectedMismatches(2, 8), QString());
    QCOMPARE(rig.Shown().size(), 3);
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

void TestPortLoss::retryResumesOnceTheDeviceIsBack()
{
    LinkedProgram program;
    QCOMPARE(program.Connect(), QString());
    ProgramRig& rig = program.rig;

    SimProcess second;
    qint64 atRetry = 0;
    WhenModalDialogRuns([&](QWidget* box) {
        QVERIFY(second.Start(SimArguments));
        QVERIFY(program.link.PointAt(second.SlavePath()));
        atRetry = WriteAttempts();
        ClickDialogButton(box, "Retry");
    });
    program.LoseDevice();

    QTRY_COMPARE_WITH_TIMEOUT(rig.Shown().size(), 1, QuestionTimeoutMs);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(NotTimeoutQuestions(rig.Shown()), QString());
    QCOMPARE(Module->RxTimedOut, 0);
    // Longer than a reply time-out: the device answers, no second question,
    // and the requests go out at the device's pace.
    QTest::qWait(TestWaits::BeyondReceiveTimeoutMs);
    QVERIFY2(WriteAttempts() > atRetry + 50, qPrintable(QString("%1 requests").arg(WriteAttempts() - atRetry)));
    QCOMPARE(ConnectedMismatches(2, 8), QString());
    QCOMPARE(rig.Shown().size(), 1);
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

ZAZERA_PROGRAM_TEST_MAIN(TestPortLoss)
#include "tst_port_loss.moc"
