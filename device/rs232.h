#pragma once
#include "device/line_ledger.h"

#include <cstdint>

class TCommPort;

// Serial framing of the device protocol. Requests are written raw; the bytes
// received since the last send are counted, the first RxBufferSize of them
// kept in RxBuffer, and the receive count is cleared by each send, so the
// bytes counted since then are the reply. Every send and every received chunk
// is also reported to the device module's line ledger (device/line_ledger.h),
// which judges whether a reply can be trusted; bytes it finds too soon to be
// a reply are neither counted nor kept. The module's requests and poll cycles
// build on both.

constexpr int RxBufferSize = 256;

extern unsigned char RxBuffer[RxBufferSize];
extern int RxCount;

void Send2Bytes(unsigned char command, unsigned char parameter);
void Send3Bytes(unsigned char command, unsigned char parameter1, unsigned char parameter2);
void SendBytes(const unsigned char* bytes, int count);

// The one way to take the awaited reply of n bytes, for the poll cycle and
// the blocking requests alike: judged by the line ledger, a complete reply is
// copied to destination and reported taken; an untrusted one is reported
// dropped and the destination left as it was. Returns the verdict.
TLineLedger::TReply TakeAwaitedReply(unsigned char* destination, int n);

// Waits, sleeping until the next event, until the reply of n bytes has come
// since the last send: a complete, trusted reply is copied to destination,
// and RxCount is returned; -1 after timeoutMs or when bytes of an earlier
// reply behind the send spoiled it. A longer reply returns RxCount too but
// copies nothing: its caller fails it, and the destination keeps what it had.
int GetBytes(unsigned char* destination, int n, int timeoutMs);
// Never waits, and reports nothing: copies the first n bytes when they have
// come; returns RxCount.
int PeekBytes(unsigned char* destination, int n);

// Body of the main window's data-received handler: stores the chunk, then
// runs two steps of the poll state machine (steps that do not count towards
// the receive time-out, which only the sequence tick measures).
void DataReceived(const unsigned char* buffer, unsigned length);
