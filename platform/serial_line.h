#pragma once
#include <QString>

// What a serial-port component offers its user: a port opened by name,
// bytes written in order without waiting for the line. Received data reach
// the user through the component's own event; the device module only sends.
class TSerialLine {
public:
    virtual ~TSerialLine() = default;
    virtual void SetCustomPortName(const QString& name) = 0;
    // Raises EPlatformError on every failure.
    virtual void Open() = 0;
    virtual bool Connected() const = 0;
    // Queues the bytes for sending in order and returns without waiting.
    virtual void Write(const unsigned char* bytes, int count) = 0;
    virtual void Close() = 0;
};
