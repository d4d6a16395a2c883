#pragma once
#include "platform/serial_line.h"

#include <QObject>
#include <QString>
#include <functional>

class QSerialPort;

// The serial-port component of the main window. It opens a port by name
// (see ResolvePortName), always at 9600 baud, 8 data bits, no parity, one
// stop bit, no flow control, DTR and RTS inactive. Received data reach
// OnDataReceived on the thread that owns the port (the main thread), in
// chunks of at most 512 bytes and in arrival order.
class TCommPort : public QObject, public TSerialLine {
    Q_OBJECT
public:
    static constexpr int MaxChunk = 512;
    using DataReceivedHandler = std::function<void(TCommPort* sender, const unsigned char* buffer, unsigned length)>;

    explicit TCommPort(QObject* parent = nullptr);
    ~TCommPort() override;

    void SetCustomPortName(const QString& name) override;
    QString CustomPortName() const { return customPortName_; }

    // Opens the port; raises EPlatformError on every failure.
    void Open() override;
    // Open until Close, also while the device behind it is lost.
    bool Connected() const override;
    // Queues the bytes for sending in order and returns without waiting for
    // the line. Raises EPlatformError when the port is not open or the bytes
    // cannot be queued. After a hang-up or a lost device the port opens its
    // path again first, and drops the bytes while that fails.
    void Write(const unsigned char* bytes, int count) override;
    void Close() override;

    // Every hand-over of bytes to the line and every failed try of the line
    // to send them, since construction; tests watch it to see that a lost
    // port is not written to again and again.
    qint64 WriteAttempts() const { return writeAttempts_; }

    DataReceivedHandler OnDataReceived;

private:
    void ReadAvailable();
    void PortError(int error);
    bool OpenHandle(QString* why);
    bool Reopen();

    QSerialPort* port_;
    QString customPortName_;
    QString path_;
    bool lost_ = false;
    qint64 writeAttempts_ = 0;
};
