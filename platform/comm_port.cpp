#include "platform/comm_port.h"

#include "platform/event_errors.h"
#include "platform/platform_error.h"
#include "platform/port_names.h"

#include <QSerialPort>

#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#endif

TCommPort::TCommPort(QObject* parent)
    : QObject(parent), port_(new QSerialPort(this))
{
    connect(port_, &QSerialPort::readyRead, this, &TCommPort::ReadAvailable);
    connect(port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) { PortError(error); });
}

TCommPort::~TCommPort()
{
    Close();
}

void TCommPort::SetCustomPortName(const QString& name)
{
    customPortName_ = name;
}

void TCommPort::Open()
{
    if (Connected())
        throw EPlatformError("Port is already open");
    path_ = ResolvePortName(customPortName_);
    QString why;
    if (!OpenHandle(&why))
        throw EPlatformError(why.toStdString());
}

namespace {

// Opening a serial tty raises DTR and RTS inside the kernel (Linux does so at
// every open while the line speed is not 0); the device must not see them
// active, so they are cleared by the very next call on the handle. A
// pseudo-terminal has no modem lines and refuses the call; the line works all
// the same, so that is no failure of the open.
void ClearModemLines(QSerialPort* port)
{
#ifdef Q_OS_UNIX
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(static_cast<int>(port->handle()), TIOCMBIC, &lines);
#else
    port->setDataTerminalReady(false);
    port->setRequestToSend(false);
#endif
}

} // namespace

bool TCommPort::OpenHandle(QString* why)
{
    port_->setPortName(path_);
    // Set before the open, the line settings are applied by the open itself,
    // so nothing stands between the open and the clearing of the modem lines.
    port_->setBaudRate(QSerialPort::Baud9600);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite)) {
        *why = QStringLiteral("%1: %2").arg(path_, port_->errorString());
        return false;
    }
    ClearModemLines(port_);
    port_->clearError();
    return true;
}

bool TCommPort::Connected() const
{
    return port_->isOpen() || lost_;
}

void TCommPort::Write(const unsigned char* bytes, int count)
{
    if (!Connected())
        throw EPlatformError("Write to a serial port that is not open");
    if (count <= 0)
        return;
    // Bytes for a lost port are dropped: the request goes unanswered and the
    // poll time-out tells the user, who may retry once the device is back.
    if (lost_ && !Reopen())
        return;
    ++writeAttempts_;
    const qint64 queued = port_->write(reinterpret_cast<const char*>(bytes), count);
    if (queued != count)
        throw EPlatformError(QStringLiteral("Serial port write failed: %1").arg(port_->errorString()).toStdString());
    // Hand the bytes to the line now instead of at the next return to the
    // event loop; flush() never blocks, and a failure comes as a port error.
    port_->flush();
}

void TCommPort::Close()
{
    lost_ = false;
    if (port_->isOpen())
        port_->close();
}

// A hang-up or a vanished device (the other end of a pseudo-terminal gone,
// an adapter pulled) leaves a handle that fails every write at once. Left
// alone, the serial port would retry its unsent bytes without end; so they
// are dropped and the handle is closed. The port stays connected for the
// program, and the next write opens the same path again.
void TCommPort::PortError(int error)
{
    if (error != QSerialPort::ReadError && error != QSerialPort::WriteError && error != QSerialPort::ResourceError)
        return;
    if (error != QSerialPort::ReadError)
        ++writeAttempts_;
    if (lost_ || !port_->isOpen())
        return;
    lost_ = true;
    port_->clear(QSerialPort::Output);
    // Not closed inside the serial port's own notification, which goes on
    // using its buffers after reporting the error.
    QMetaObject::invokeMethod(this, [this] {
        if (lost_ && port_->isOpen())
            port_->close();
    }, Qt::QueuedConnection);
}

bool TCommPort::Reopen()
{
    if (port_->isOpen())
        port_->close();
    QString why;
    if (!OpenHandle(&why))
        return false;
    lost_ = false;
    return true;
}

void TCommPort::ReadAvailable()
{
    unsigned char chunk[MaxChunk];
    while (port_->isOpen() && port_->bytesAvailable() > 0) {
        const qint64 n = port_->read(reinterpret_cast<char*>(chunk), MaxChunk);
        if (n <= 0)
            break;
        // The handler is called from inside the serial port's readyRead;
        // an exception must not unwind through it. Each chunk is handed on
        // alone, so the bytes after a failed chunk are still delivered.
        if (OnDataReceived)
            GuardEventHandler([&] { OnDataReceived(this, chunk, static_cast<unsigned>(n)); });
    }
}
