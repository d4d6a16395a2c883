#pragma once
#include <cstdint>

class TCommPort;

// Serial framing of the device protocol. Requests are written raw; every byte
// received since the last send is collected in RxBuffer, and the receive
// count is cleared by each send, so the bytes counted since then are the
// reply. Every send and every received chunk is also reported to the device
// module's line ledger (device/line_ledger.h), which judges whether a reply
// can be trusted; the module's requests and poll cycles build on both.

constexpr int RxBufferSize = 256;

extern unsigned char RxBuffer[RxBufferSize];
extern int RxCount;

void Send2Bytes(unsigned char command, unsigned char parameter);
void Send3Bytes(unsigned char command, unsigned char parameter1, unsigned char parameter2);
void SendBytes(const unsigned char* bytes, int count);

// Waits, sleeping until the next event, until n bytes have come since the
// last send: copies the first n to destination and returns RxCount; -1 after
// timeoutMs. Bytes of an earlier reply behind the send give -1 at once. The
// reply is reported taken to the ledger only when exactly n bytes came; a
// longer one is reported dropped (its caller fails it).
int GetBytes(unsigned char* destination, int n, int timeoutMs);
// Never waits, and reports nothing: copies the first n bytes when they have
// come; returns RxCount.
int PeekBytes(unsigned char* destination, int n);

// Body of the main window's data-received handler: stores the chunk, then
// runs two steps of the poll state machine (steps that do not count towards
// the receive time-out, which only the sequence tick measures).
void DataReceived(const unsigned char* buffer, unsigned length);
