#pragma once
#include <QString>

// What the online overview and the diagnostic window show, as plain
// functions of the module's fields and the language (0 German, any other
// value English). The windows only carry the results.

// Bits of a channel's mode byte and error byte that the views look at.
namespace ViewBits {
constexpr int ManualMode = 0x08;
constexpr int ChannelOff = 0x20;
constexpr int SensorFault = 0x0F;
constexpr int TransmitterFault = 0x03;
constexpr int ReceiverFault = 0x0C;
}

// The German text for language 0, the English one for any other (both UTF-8).
QString ByLanguage(int language, const char* german, const char* english);

// Rows, detail channels and spinner positions exist for channels 1..8 only,
// whatever count the device reports.
int ChannelRows(int channelCount);
// The highest channel number a spinner offers: at least 1, at most 8.
int SpinnerMaximum(int channelCount);

// The partner device's channel count coded in PartnerCode (0: none).
int PartnerChannelCount(int partnerCode);
// "4 Kanäle" / "4 Channels", or "keins" / "none".
QString PartnerText(int partnerCode, int language);

// Pulse-control fields: the same texts in both languages.
QString PulseModeText(int pulseMode);
QString LastCommandText(int lastCmd);
bool PulseFieldsEnabled(int pulseState, int deviceModel);

// Setup number and roles from CurrentSetup (bits 0..2 read in reverse
// order, bit 3 slave).
int SetupNumber(int currentSetup);
// ed_Setup: "Nr. 4  -  Slave" / "No. 4  -  Slave".
QString SetupText(int currentSetup, int language);
// lb_Slave: "Master Gerät erkannt:" / "Master device found:".
QString PartnerCaption(int currentSetup, int language);

// An overview gauge: 0 on a sensor fault, the gain of a manual channel,
// otherwise the signal.
int OverviewGaugeValue(int chnMode, int chnError, int gain, int signal);

// The status text of a channel row and whether it changes the text colour.
enum class TRowColor { Unchanged, Fault, WindowText };
struct TRowStatus {
    QString text;
    TRowColor color;
};
TRowStatus RowStatus(int chnMode, int chnError, const QString& okText, const QString& failText);

// The diagnostic window's analog output: 0.04 V per count, "10.00 V".
QString AnalogOutText(int analogOut);
