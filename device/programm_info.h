#pragma once
#include <QString>

// The program-wide record: settings, connection state and the flags that the
// device link, the main window, the editor and the views hand to each other.
// One instance, ProgrammInfo, alive for the whole run; every part reads and
// writes its fields directly. It lives beside the device link because the
// link already reads several of its fields and must build without windows.
struct tProgrammInfo {
    int Language = 0;       // 0 German, any other value English
    int Connected = 0;      // 1 from the opened port until the connection ends
    int ChannelCount = 0;   // device's channel count while connected, 6 otherwise
    int DeviceModel = 0;    // model code 1..5 of the connected device, 0 none
    int Comport = 0;        // COM port number 1..255
    int ReplyTimeout = 0;   // ms a blocking request waits for its reply
    int HelpAvailable = 0;
    int DebugLevel = 0;     // 0..4, gates the hidden log lines
    int Tooltips = 0;
    int DiagExitQuiet = 0;  // 1: diagnostic window closes without its warning
    bool PulseCtrlAvailable = false;
    bool WriteSetupRequest = false;
    bool DataComplete = false;
    QString SetFile;
    QString HelpFilePath;
    QString ExePath;
    QString ProgramVersion;
};

extern tProgrammInfo ProgrammInfo;
