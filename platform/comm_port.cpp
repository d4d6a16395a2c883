#include "platform/comm_port.h"

#include "platform/platform_error.h"
#include "platform/port_names.h"

#include <QSerialPort>

TCommPort::TCommPort(QObject* parent)
    : QObject(parent), port_(new QSerialPort(this))
{
    connect(port_, &QSerialPort::readyRead, this, &TCommPort::ReadAvailable);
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
    if (port_->isOpen())
        throw EPlatformError("Port is already open");
    const QString path = ResolvePortName(customPortName_);
    port_->setPortName(path);
    if (!port_->open(QIODevice::ReadWrite))
        throw EPlatformError(QStringLiteral("%1: %2").arg(path, port_->errorString()).toStdString());
    const bool configured = port_->setBaudRate(QSerialPort::Baud9600)
                         && port_->setDataBits(QSerialPort::Data8)
                         && port_->setParity(QSerialPort::NoParity)
                         && port_->setStopBits(QSerialPort::OneStop)
                         && port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!configured) {
        const QString why = port_->errorString();
        port_->close();
        throw EPlatformError(QStringLiteral("%1: %2").arg(path, why).toStdString());
    }
    // A pseudo-terminal has no modem lines and refuses these two calls; the
    // line works all the same, so their failure is not a failure of the open.
    port_->setDataTerminalReady(false);
    port_->setRequestToSend(false);
    port_->clearError();
}

bool TCommPort::Connected() const
{
    return port_->isOpen();
}

void TCommPort::Write(const unsigned char* bytes, int count)
{
    if (!port_->isOpen())
        throw EPlatformError("Write to a serial port that is not open");
    if (count <= 0)
        return;
    const qint64 queued = port_->write(reinterpret_cast<const char*>(bytes), count);
    if (queued != count)
        throw EPlatformError(QStringLiteral("Serial port write failed: %1").arg(port_->errorString()).toStdString());
    // Hand the bytes to the line now instead of at the next return to the
    // event loop; flush() never blocks.
    port_->flush();
}

void TCommPort::Close()
{
    if (port_->isOpen())
        port_->close();
}

void TCommPort::ReadAvailable()
{
    unsigned char chunk[MaxChunk];
    while (port_->isOpen() && port_->bytesAvailable() > 0) {
        const qint64 n = port_->read(reinterpret_cast<char*>(chunk), MaxChunk);
        if (n <= 0)
            break;
        if (OnDataReceived)
            OnDataReceived(this, chunk, static_cast<unsigned>(n));
    }
}
