#pragma once
#include <QString>

class CTRQBaseModule;

// The editor's transfer of the setup area, without its window: the block
// reads that fill the image for the editor, and the write of the edited
// area back to the device. Polling must be stopped before either.

// The setup area as the editor reads it.
constexpr int FirstSetupBlock = 36;
constexpr int LastSetupBlock = 62;
constexpr int SetupBlockCount = LastSetupBlock - FirstSetupBlock + 1;

class TTransferReport {
public:
    virtual ~TTransferReport() = default;
    // A phase of the transfer begins: its wait-panel caption ("Reading Data. Please wait...", "Writing Data. Please wait...", "Device Reset...") and the bar's maximum (0 for none).
    virtual void PhaseBegins(const QString& caption, int maximum) = 0;
    virtual void Progress(int done) = 0;
};

enum class TTransferResult { Done, NoAnswer /* message 100 is due */, ConnectionLost /* given up inside a wait: nothing more may be sent or shown */ };

// Reads blocks 36..62 (one sequence, see CTRQBaseModule::RequestSequence) into the image.
TTransferResult ReadSetupArea(CTRQBaseModule& module, TTransferReport& report);
// Stores the setup checksum, writes 291..500 (one sequence), reads the area back as ReadSetupArea does and writes once
// more what the device does not hold, reads back again, resets the device only once it holds the whole area, pauses
// 500 ms (module.OwnerForm->Pause), reads the setup state (one sequence). The image ends with the bytes meant for
// 291..500 whatever happens.
TTransferResult WriteSetupArea(CTRQBaseModule& module, TTransferReport& report);
