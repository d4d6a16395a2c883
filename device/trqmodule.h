#pragma once
#include "device/line_ledger.h"

#include <QString>
#include <functional>

class TModuleOwner;
class TLogSink;

// Model codes the device reports in its identification.
enum TModelCode {
    ModelNone = 0,
    ModelNvx6000 = 1,
    ModelNvx8000 = 2,
    ModelNvx2000 = 3,
    ModelNvx4000 = 4,
    ModelNvx3000 = 5,
};

// Result codes of the blocking requests.
enum TRequestResult {
    ReqOk = 0,
    ReqNoReply = 1,       // no complete reply within the time-out
    ReqPollingActive = 2, // polling not stopped, nothing sent
    ReqBadSum = 3,        // block sum wrong (the bytes are in the image)
    ReqBadBlock = 4,      // block number outside 0..63, nothing sent
};

// Transmit modes of the poll state machine.
enum TTxMode { TxStop = 0, TxMainCycle = 1, TxChannelCycle = 2 };

// Who runs a poll step: only the sequence timer's ticks measure the receive
// time-out, so that a reply that comes a byte at a time is not counted out
// by its own chunks. Every caller names itself.
enum TTxIdleCaller { TxIdleByTimer, TxIdleByData };

// Sizes of the EEPROM image and its regions. (sim/eeprom_map.h keeps its own
// copy on purpose, so that the simulator checks this one independently.)
namespace EepromLayout {
constexpr int Size = 512;
constexpr int BlockSize = 8;
constexpr int BlockCount = 64;
constexpr int NumAutoLevels = 20;
constexpr int NumManualLevels = 21;
constexpr int AutoParameterSet = 30;
constexpr int ManualParameterSet = 158;
constexpr int ParameterSetSize = 16;
constexpr int LevelNameOffset = 14;
constexpr int MasterData = 224;
constexpr int SerialNumber = 226;   // 3 bytes, least significant first
constexpr int Designation = 244;    // 24 characters
constexpr int DesignationLength = 24;
constexpr int ManufacturingData = 268;
constexpr int ManufDay = 268;
constexpr int ManufMonth = 269;
constexpr int ManufYear = 270;      // year - 2000
constexpr int UserSetups = 291;
constexpr int SetupRecordSize = 25;
constexpr int SetupCount = 8;
constexpr int FurtherUserData = 491;
constexpr int BoostLevel = 491;
constexpr int DelayIndex = 492;
constexpr int SetupCrcHigh = 499;
constexpr int SetupCrcLow = 500;
constexpr int RestArea = 500;
constexpr int CrcFirst = 291;       // the setup checksum covers 291..498
constexpr int CrcLast = 498;
}

constexpr int MaxChannels = 8;

// The program's one picture of the connected multiplexer and of the serial
// link to it. All fields are public: the windows read them directly; only the
// module's own operations write them.
class CTRQBaseModule {
public:
    explicit CTRQBaseModule(TModuleOwner* owner);
    virtual ~CTRQBaseModule();

    // --- object ---------------------------------------------------------
    virtual void Reset();
    // 0 opened, 1 port not available, 2 port did not open.
    virtual int Open(const char* portName);
    void Close();
    void SetLogMemo(TLogSink* memo);

    // --- blocking requests (polling must be stopped) ---------------------
    int ResetDevice();
    int StartDiagnostic();
    int SetDiagChannel(int channel);
    int StartPcMode();
    int EndPcMode();
    int ReadModelCode();
    int ReadChannelCount();
    int ReadSwMajor();
    int ReadSwMinor();
    int ReadProductFamily();
    int ReadSetupState();
    int ReadErrorFlags();
    int ReadCurrentSetup();
    int ReadEEPROMBlock(int block);
    int WriteEEPROMByte(int address);
    // Runs `requests` (blocking requests; their result, 0 for success) as
    // one sequence whose replies may be used only if the line stayed in step
    // from its first request to a quiet gap after its last reply. When it
    // did not, the sequence runs once more; out of step again, it fails as
    // an unanswered request does. `requests` runs again from its start.
    int RequestSequence(const std::function<int()>& requests);

    // --- poll cycles -------------------------------------------------------
    void TxIdle(TTxIdleCaller caller);
    void TxMainIdle();
    void TxChannelIdle();
    int SetTxMode(int mode);
    int GetTxMode() const;
    int GetPollChannel() const;

    // --- EEPROM image ------------------------------------------------------
    void GetAutoLevelName(int level, char* text) const;
    void GetManualLevelName(int level, char* text) const;
    void GetSetupRecord(int setup, unsigned char* destination) const;
    void PutSetupRecord(int setup, const unsigned char* source);
    static unsigned Crc16Step(unsigned reg, unsigned char byte);
    unsigned Crc16(int first, int last) const;

    // --- texts -------------------------------------------------------------
    void ModeText(unsigned char mode, QString& text) const;
    void SwitchingText(unsigned char mode, QString& text) const;
    void FaultTexts(unsigned char error, QString& transmitter, QString& receiver) const;
    void StatusTexts(QString& connection, QString& model, QString& version) const;
    void DeviceDataTexts(QString& designation, QString& version, QString& date, QString& serial) const;

    // --- fields, in their declared order -----------------------------------
    int PortOpen;
    int RxTimedOut;
    TModuleOwner* OwnerForm;
    TLogSink* LogMemo;
    int ModelCode;
    int ChannelCnt;
    int SwMajor;
    int SwMinor;
    int ProductFamily;
    int Gain[MaxChannels];
    int ChnState[MaxChannels];
    int ChnMode[MaxChannels];
    int ChnError[MaxChannels];
    int Signal[MaxChannels];
    int ErrorFlags;
    int AnalogOut;
    int DevState;
    int SetupState;
    int CurrentSetup;
    int LedRedMask;
    int LedGreenMask;
    int LedOutFlags;
    int PartnerCode;
    int CmdCount;
    int LastCmd;
    int PulseMode;
    int PulseState;
    unsigned char Eeprom[EepromLayout::Size];
    int TxModeCur;
    int TxModeReq;
    int TxBusy;
    int AwaitReply;
    int RetryCount;
    unsigned char TxModeChange;
    int PollIndex;
    // The step whose reply was taken last, -1 for none since the mode began:
    // where the cycle goes back to when that reply turns out cut short; and
    // the one taken before it, where it goes back to when the last reply
    // itself turns out wrong.
    int LastTakenStep;
    int StepBeforeLastTake;
    // The account of the line and of the reply on it; reset with the module.
    TLineLedger Line;

private:
    void Log(const QString& line) const;
    bool TakeReply(int length);
    void StepBackToDoubtedReply();
    void StepBackBeforeWrongReply();
    void AskAgainForDoubtedReply();
    void SyncAwaitReply(bool polling);
    void CountStep(TTxIdleCaller caller, bool sent, bool goodReply);
    void FlagReceiveTimeOut();
    bool WaitForLine(bool quietEvenInStep, int timeoutMs);
    bool WaitUntilMaySend(int timeoutMs);
    bool WaitForSequenceConfirmed();
    int AwaitOneByteReply();
    int OneByteRequest(unsigned char command, unsigned char parameter, int* field);
    int SlotCount() const;
    void RepaintOwnerAfterReply();
    void FinishConnectRead();
    bool StoreBlockReply(int block);
    void StoreLedBytes(int slots);
    void StoreChannelReply(int slots, int channel);
    void StorePulseReply();

    // Whether the step now running took a reply that showed the one before
    // it good; only that clears the receive time-out's count.
    bool goodReplyThisStep_ = false;
};

// The one device module, created by the main window's constructor.
extern CTRQBaseModule* Module;

// The destination the requests and poll cycles take their replies into: it
// holds the last reply taken whole and trusted until the next one; a reply
// that was not is never copied here.
extern unsigned char ReplyBuffer[256];

int SlotCountOfModel(int deviceModel);  // 2, 4 or 8
