// The line the serial-port component opens: 9600 baud, 8 data bits, no
// parity, one stop bit, no flow control, and DTR and RTS inactive.
#include "platform/comm_port.h"
#include "pty_peer.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The line settings of an open terminal that differ from 9600 8N1 without
// flow control, in words; empty when there are none.
QStringList LineSettingsThatDiffer(const termios& line)
{
    QStringList differ;
    if (cfgetospeed(&line) != B9600 || cfgetispeed(&line) != B9600)
        differ << "speed is not 9600";
    if ((line.c_cflag & CSIZE) != CS8)
        differ << "not 8 data bits";
    if (line.c_cflag & PARENB)
        differ << "parity on";
    if (line.c_cflag & CSTOPB)
        differ << "two stop bits";
    if (line.c_cflag & CRTSCTS)
        differ << "RTS/CTS handshake on";
    if (line.c_iflag & (IXON | IXOFF))
        differ << "XON/XOFF on";
    if (line.c_lflag & (ICANON | ECHO))
        differ << "not raw";
    return differ;
}

} // namespace

class TestCommPort : public QObject {
    Q_OBJECT

private slots:
    void lineSettingsAfterOpen();
    void modemLinesInactiveAfterOpen();
};

void TestCommPort::lineSettingsAfterOpen()
{
    PtyPeer peer;
    TCommPort port;
    port.SetCustomPortName(peer.SlavePath());
    port.Open();
    QVERIFY(port.Connected());
    const int probe = ::open(peer.SlavePath().toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    QVERIFY(probe >= 0);
    termios line{};
    QCOMPARE(tcgetattr(probe, &line), 0);
    ::close(probe);
    QCOMPARE(LineSettingsThatDiffer(line), QStringList());
}

// A pseudo-terminal has no modem lines; this runs against the real serial
// port named in ZAZERA_TEST_SERIAL (for example /dev/ttyS0). The lines belong
// to the port, not to a handle, so a second handle, opened first, reads them;
// the port is opened twice, since the kernel raises both lines at every open.
void TestCommPort::modemLinesInactiveAfterOpen()
{
    const QString path = qEnvironmentVariable("ZAZERA_TEST_SERIAL");
    if (path.isEmpty())
        QSKIP("no real serial port named in ZAZERA_TEST_SERIAL");
    const int probe = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    QVERIFY2(probe >= 0, qPrintable(path));
    TCommPort port;
    port.SetCustomPortName(path);
    for (int open = 1; open <= 2; ++open) {
        port.Open();
        int lines = 0;
        QCOMPARE(::ioctl(probe, TIOCMGET, &lines), 0);
        QCOMPARE(lines & (TIOCM_DTR | TIOCM_RTS), 0);
        port.Close();
    }
    ::close(probe);
}

QTEST_GUILESS_MAIN(TestCommPort)
#include "tst_comm_port.moc"
