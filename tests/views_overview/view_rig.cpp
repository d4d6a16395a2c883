/*
 * Helpers for tests that drive the real windows against a simulated device. One part clicks
 * through modal views and records the requests that reach the peer; the other compares the widgets
 * of the global ViewForm with the fields of the global Module. The comparison works out the
 * expected text, colour and value from the raw bits itself. It collects the differences in one
 * string, so a failing test names them together and an empty string means agreement. ViewForm and
 * Module must exist before a comparison is called.
 */
#include "view_rig.h"

#include "lamp_colours.h"
#include "peer_device.h"
#include "program_rig.h"

#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/bar_gauge.h"
#include "platform/widgets/help_system.h"
#include "platform/widgets/shape.h"
#include "views/trq_overview.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

bool ClickAndRunInside(QPushButton* button, QDialog* view, const std::function<void()>& inside)
{
    bool ran = false;
    QTimer poll;
    poll.setInterval(10);
    // The click below does not return while the view's modal loop runs, so `inside` has to be
    // started by a timer that fires within that loop. The test on the active modal widget also
    // waits while another modal window lies on top.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != view || !view->isVisible())
            return;
        // Stopped before `inside` runs, because `inside` may process events itself and the next
        // tick would start it a second time.
        poll.stop();
        ran = true;
        // `inside` must get the view closed, or the click never returns.
        inside();
    });
    poll.start();
    QTest::mouseClick(button, Qt::LeftButton);
    poll.stop();
    return ran;
}

bool StartConnected(ProgramRig& rig, PeerDevice& peer, int language)
{
    // The connection is tried only if the program started.
    return rig.Start(language, peer.SlavePath()) && rig.ConnectAndWaitForRead();
}

QList<int> HelpContexts(const THelpRecorder& recorder)
{
    // Contexts keep the order of the calls, and repeated ones stay in the list.
    QList<int> contexts;
    for (const THelpCall& call : recorder.calls)
        if (call.command == HH_HELP_CONTEXT)
            contexts << call.data;
    return contexts;
}

RequestLog::RequestLog(PeerDevice& peer) : peer_(peer)
{
    clock_.start();
    // The handler captures this log and replaces one set earlier, so a peer can feed one log at a
    // time.
    peer_.onRequest = [this](const QByteArray& request) {
        // Stored before `then` is called, so `then` already finds the request as the last entry.
        entries_.append({request, clock_.elapsed()});
        if (then)
            then(request);
    };
}

RequestLog::~RequestLog()
{
    // The peer must outlive the log: it is used here, and without this line it would keep a
    // handler pointing to a destroyed object.
    peer_.onRequest = nullptr;
}

QList<QByteArray> RequestLog::From(int from) const
{
    // A start at or beyond the end gives an empty list; a negative one is not allowed.
    QList<QByteArray> requests;
    for (int i = from; i < entries_.size(); ++i)
        requests.append(entries_[i].request);
    return requests;
}

int RequestLog::IndexOf(const QByteArray& request, int from) const
{
    // To find the next equal request, pass the last hit plus one.
    for (int i = from; i < entries_.size(); ++i)
        if (entries_[i].request == request)
            return i;
    return -1;
}

bool ChannelCycleSeen(const QList<QByteArray>& requests)
{
    bool status = false;
    bool channel = false;
    for (const QByteArray& r : requests) {
        // The order of the two kinds does not matter, and an empty list gives false. The first
        // byte is read unchecked, so requests must not be empty.
        status |= r.at(0) == 'd';
        channel |= r.at(0) == 'G';
    }
    return status && channel;
}

bool OnlyStatusRequests(const QList<QByteArray>& requests)
{
    // An empty list passes as well, so the result does not prove that any request came.
    for (const QByteArray& r : requests)
        if (r.at(0) != 'd')
            return false;
    return true;
}

namespace {

using LampColour::Green;
using LampColour::Grey;
using LampColour::Red;
using LampColour::Yellow;

class Mismatches {
public:
    template <typename T>
    void Expect(const QString& what, const T& actual, const T& expected)
    {
        // A difference reads like "row 1 status is OK, expected OFF". The type must be one that
        // QVariant can turn into text.
        if (actual != expected)
            found_ << QStringLiteral("%1 is %2, expected %3").arg(what, QVariant(actual).toString(),
                                                                  QVariant(expected).toString());
    }
    void Lamp(const QString& what, const TShape* lamp, bool on, unsigned colour)
    {
        // A lamp that is off is expected in grey, whatever its lit colour.
        Expect(what, lamp->BrushColor(), on ? colour : Grey);
    }
    QString Text() const { return found_.join(QStringLiteral("; ")); }

private:
    QStringList found_;
};

int GaugeValue(int c)
{
    // An error in the low four bits wins over the mode; error 0xF0 does not count. After that,
    // mode bit 0x08 picks gain over signal.
    if (Module->ChnError[c] & 0x0F)
        return 0;
    return (Module->ChnMode[c] & 0x08) ? Module->Gain[c] : Module->Signal[c];
}

void DeviceStatus(Mismatches& m)
{
    m.Lamp("test-input lamp", ViewForm->Shape26, Module->DevState & 0x10, Yellow);
    // Either of the bits 0x02 and 0x04 lights this lamp.
    m.Lamp("alarm-output lamp", ViewForm->Shape27, Module->DevState & 0x06, Red);
}

} // namespace

QString OverviewListMismatches(int channelCount)
{
    Mismatches m;
    DeviceStatus(m);
    m.Expect("list shown", ViewForm->ChannelPanel->isVisible(), true);
    m.Expect("detail shown", ViewForm->DetailPanel->isVisible(), false);
    const bool english = ProgrammInfo.Language != 0;
    // The row arrays are walked over eight entries, so a count of 9 still expects 8 rows and -1
    // expects none.
    const int rows = std::clamp(channelCount, 0, 8);
    for (int r = 0; r < 8; ++r) {
        const QString row = QStringLiteral("row %1 ").arg(r + 1);
        const bool shown = r < rows;
        m.Expect(row + "number shown", ViewForm->RowNumberLabels[r]->isVisible(), shown);
        m.Expect(row + "button shown", ViewForm->RowButtons[r]->isVisible(), shown);
        m.Expect(row + "status shown", ViewForm->RowStatusLabels[r]->isVisible(), shown);
        m.Expect(row + "view lamp shown", ViewForm->RowLamps[r][0]->isVisible(), shown);
        // A hidden row must hide its gauge too. Its module fields are skipped, since nothing of
        // them is on screen.
        if (!shown) {
            m.Expect(row + "gauge shown", ViewForm->RowGauges[r]->isVisible(), false);
            continue;
        }
        const int state = Module->ChnState[r];
        m.Lamp(row + "view lamp", ViewForm->RowLamps[r][0], state & 0x01, Yellow);
        m.Lamp(row + "output lamp", ViewForm->RowLamps[r][1], state & 0x80, Yellow);
        m.Lamp(row + "alarm 1 lamp", ViewForm->RowLamps[r][2], state & 0x20, Red);
        m.Lamp(row + "alarm 2 lamp", ViewForm->RowLamps[r][3], state & 0x40, Red);
        // Starts as the failure text, which stays if the channel is on and has a low error bit
        // set. The off bit is tested first and so hides an error.
        QString status = english ? "Fail" : "Fehler";
        if (Module->ChnMode[r] & 0x20)
            status = "OFF";
        else if (!(Module->ChnError[r] & 0x0F))
            status = "OK";
        m.Expect(row + "status", ViewForm->RowStatusLabels[r]->text(), status);
        m.Expect(row + "gauge", ViewForm->RowGauges[r]->Progress(), GaugeValue(r));
    }
    return m.Text();
}

QString OverviewDetailMismatches(int channel)
{
    Mismatches m;
    DeviceStatus(m);
    // The channel number is 1-based as on screen, while the module arrays start at 0.
    const int c = channel - 1;
    const bool english = ProgrammInfo.Language != 0;
    m.Expect("detail shown", ViewForm->DetailPanel->isVisible(), true);
    m.Expect("list shown", ViewForm->ChannelPanel->isVisible(), false);
    m.Expect("channel number", ViewForm->ed_ChnNrD->text(), QString::number(channel));
    m.Expect("group caption", ViewForm->gb_ChnStatus->title(),
             QStringLiteral("%1  %2 ").arg(english ? "Channel Status" : "Kanalstatus").arg(channel));
    const int mode = Module->ChnMode[c];
    const bool off = mode & 0x20;
    QString modeText = english ? (off ? "OFF" : (mode & 0x08) ? "manual" : "automatic")
                               : (off ? "Deaktiviert" : (mode & 0x08) ? "Manuell" : "Automatisch");
    m.Expect("mode", ViewForm->ed_ChnMode->text(), modeText);
    // A switched-off channel hides these three controls, but the spinner stays so that another
    // channel can be chosen. The lamp colours and the gauge value further down are compared even
    // then.
    m.Expect("gauge shown", ViewForm->CGauge1->isVisible(), !off);
    m.Expect("receiver shown", ViewForm->ed_Tx->isVisible(), !off);
    m.Expect("view lamp shown", ViewForm->Shape29->isVisible(), !off);
    m.Expect("spinner shown", ViewForm->findChild<QWidget*>("UpDown1")->isVisible(), true);
    const int state = Module->ChnState[c];
    m.Lamp("view lamp", ViewForm->Shape29, state & 0x01, Yellow);
    m.Lamp("output lamp", ViewForm->Shape30, state & 0x80, Yellow);
    m.Lamp("signal lamp", ViewForm->Shape31, state & 0x02, Green);
    m.Lamp("alarm 1 lamp", ViewForm->Shape32, state & 0x20, Red);
    m.Lamp("alarm 2 lamp", ViewForm->Shape33, state & 0x40, Red);
    m.Expect("gauge", ViewForm->CGauge1->Progress(), GaugeValue(c));
    const QString switching = english ? ((mode & 0x10) ? "dark mode" : "light mode")
                                      : ((mode & 0x10) ? "Dunkelschaltung" : "Hellschaltung");
    m.Expect("switching", ViewForm->ed_Switch->text(), switching);
    return m.Text();
}
