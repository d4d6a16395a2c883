#pragma once
#include <cstdint>

class TCommPort;

// Serial framing of the device protocol. Requests are written raw; every byte
// received since the last send is collected in RxBuffer, and the receive
// count is cleared by each send, so the bytes counted since then are the
// reply. The device module's requests and poll cycles build on these.

constexpr int RxBufferSize = 256;

extern unsigned char RxBuffer[RxBufferSize];
extern int RxCount;

void Send2Bytes(unsigned char command, unsigned char parameter);
void Send3Bytes(unsigned char command, unsigned char parameter1, unsigned char parameter2);
void SendBytes(const unsigned char* bytes, int count);

// Waits, dispatching events, until n bytes have come since the last send:
// copies the first n to destination and returns RxCount; -1 after timeoutMs.
// Bytes of an earlier reply behind the send give -1 at once.
int GetBytes(unsigned char* destination, int n, int timeoutMs);
// Never waits: copies the first n bytes when they have come; returns RxCount.
int PeekBytes(unsigned char* destination, int n);

// Keeping step with the line (see device/line_watch.h). A new port starts
// in step; a caller that finds a reply wrong marks the line.
void LineOpened();
void MarkLineOutOfStep();
// Whether a request may go out now without talking over an earlier reply.
bool LineReadyToSend();
// Whether bytes of an earlier reply came after the last send.
bool ReplySpoiled();
// Waits, dispatching events, until a request may go out; false when the
// line did not go quiet within timeoutMs.
bool WaitUntilLineReady(int timeoutMs);

// Body of the main window's data-received handler: stores the chunk, then
// runs two steps of the poll state machine (steps that do not count towards
// the receive time-out, which only the sequence tick measures).
void DataReceived(const unsigned char* buffer, unsigned length);
