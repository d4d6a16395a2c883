#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The editor transfer's requests as they must go out, built from the
// program's image (which ends as the setup meant for the device), and what
// differs between them and the requests a device saw.

// A write of one byte to the device's EEPROM.
QByteArray WriteRequest(int address, unsigned char value);
// The 27 block reads of the setup area, 36 to 62.
QList<QByteArray> SetupAreaRead();
// Writes of the image's bytes at `count` addresses from `first` on.
QList<QByteArray> ImageWrites(int first, int count);
// The whole written area, 291 to 500.
QList<QByteArray> WrittenAreaWrites();
// The reset and the read of the setup state after it.
QList<QByteArray> ResetAndStateRead();

// The requests from the first read of block 36 on.
QList<QByteArray> FromTheTransfer(const QList<QByteArray>& requests);
// What differs from the expected requests; what follows them may only be
// the main cycle's status polling.
QString RequestMismatches(const QList<QByteArray>& requests, const QList<QByteArray>& expected);
