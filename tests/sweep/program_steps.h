#pragma once
#include "app/setup_transfer.h"

#include <cstdint>

class TCaseWorld;
class TDeviceCheckReport;

// The program's own steps with the device, done as its window does them,
// without the window: connect and check, start polling, wait for the
// connect read, the editor's read, its edit, and the write back.

// Opens the port and runs the device check; 0 when the device was accepted.
int ConnectAndCheck(TCaseWorld& world, TDeviceCheckReport& report);
// Starts the sequence timer and the main cycle, and takes the model and
// channel count from the module, as the connect button does after the check.
void StartPolling(TCaseWorld& world);
// Handles events until the connect read has brought the image in.
void WaitForConnectRead(TCaseWorld& world);
// The program idles, polling, for this long.
void PollFor(TCaseWorld& world, std::int64_t ns);
// Stops polling and reads the setup area, as the editor button does.
TTransferResult ReadForEditor(TCaseWorld& world);
// Changes setup bytes in the image as a user does in the editor.
void EditSetups(TCaseWorld& world);
// The editor asked for its setups to be written: writes them and polls
// again, as the editor button does after the editor closed.
TTransferResult WriteEditedSetups(TCaseWorld& world);
