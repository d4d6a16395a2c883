/*
 * Turns raw module fields into the texts, row counts, gauge values and row colours that a view
 * displays. Each function works from its arguments alone and keeps no state, so calls may come in
 * any order. SetupText and PartnerCaption read the role through the same IsSlave test, so they
 * agree on it.
 */
#include "views/view_rules.h"

#include <algorithm>

namespace {

constexpr int MaxChannelRows = 8;
constexpr int NoPartnerCode = 3;
constexpr int ModelNvx4000 = 4;

bool IsSlave(int currentSetup)
{
    return (currentSetup & 0x08) != 0;
}

} // namespace

QString ByLanguage(int language, const char* german, const char* english)
{
    return QString::fromUtf8(language == 0 ? german : english);
}

int ChannelRows(int channelCount)
{
    return std::clamp(channelCount, 0, MaxChannelRows);
}

int SpinnerMaximum(int channelCount)
{
    // A count of 0 gives no rows in ChannelRows but still a maximum of 1 here.
    return std::clamp(channelCount, 1, MaxChannelRows);
}

int PartnerChannelCount(int partnerCode)
{
    // The first bound that holds decides; code 3 is "no partner".
    if (partnerCode == NoPartnerCode)
        return 0;
    // Takes every other code up to 38, negative ones included, so the test for 3 must come first.
    if (partnerCode <= 38)
        return 2;
    if (partnerCode <= 54)
        return 3;
    if (partnerCode <= 70)
        return 4;
    if (partnerCode <= 104)
        return 6;
    if (partnerCode <= 133)
        return 8;
    return 0;
}

QString PartnerText(int partnerCode, int language)
{
    const int channels = PartnerChannelCount(partnerCode);
    if (channels == 0)
        return ByLanguage(language, "keins", "none");
    return QString::number(channels) + ByLanguage(language, " Kanäle", " Channels");
}

QString PulseModeText(int pulseMode)
{
    // Must precede the single-bit tests, or 3 would match bit 0 alone. Higher bits are ignored: 4
    // reads as normal operation.
    if ((pulseMode & 3) == 3)
        return QStringLiteral("Leistung + Test");
    if (pulseMode & 1)
        return QStringLiteral("Test (Sender aus)");
    if (pulseMode & 2)
        return QStringLiteral("Leistungsumschaltung");
    return QStringLiteral("Normalbetrieb");
}

QString LastCommandText(int lastCmd)
{
    return lastCmd == 255 ? QStringLiteral("Keiner") : QString::number(lastCmd);
}

bool PulseFieldsEnabled(int pulseState, int deviceModel)
{
    // Bits 1 and 2 must both be set: 6 passes, 2 does not. The model check enables the fields
    // whatever the state.
    return ((pulseState >> 1) & 3) == 3 || deviceModel == ModelNvx4000;
}

int SetupNumber(int currentSetup)
{
    // Bit 0 weighs 4 and bit 2 weighs 1, so 6 gives 0 + 2 + 1 = 3.
    return 4 * (currentSetup & 1) + 2 * ((currentSetup >> 1) & 1) + ((currentSetup >> 2) & 1);
}

QString SetupText(int currentSetup, int language)
{
    const QString role = IsSlave(currentSetup) ? QStringLiteral("Slave") : QStringLiteral("Master");
    return ByLanguage(language, "Nr. ", "No. ") + QString::number(SetupNumber(currentSetup))
        + QStringLiteral("  -  ") + role;
}

QString PartnerCaption(int currentSetup, int language)
{
    // Names the opposite role, since it describes the other device.
    const QString partner = IsSlave(currentSetup) ? QStringLiteral("Master") : QStringLiteral("Slave");
    return partner + ByLanguage(language, " Gerät erkannt:", " device found:");
}

int OverviewGaugeValue(int chnMode, int chnError, int gain, int signal)
{
    // Any one of the four mask bits suffices, and a fault outranks manual mode.
    if (chnError & ViewBits::SensorFault)
        return 0;
    return (chnMode & ViewBits::ManualMode) ? gain : signal;
}

TRowStatus RowStatus(int chnMode, int chnError, const QString& okText, const QString& failText)
{
    // Off wins over a fault and keeps the colour the row had.
    if (chnMode & ViewBits::ChannelOff)
        return {QStringLiteral("OFF"), TRowColor::Unchanged};
    if (chnError & ViewBits::SensorFault)
        return {failText, TRowColor::Fault};
    return {okText, TRowColor::WindowText};
}

// A count of 250 gives "10.00 V".
QString AnalogOutText(int analogOut)
{
    // asprintf formats without the locale: always a decimal point.
    return QString::asprintf("%.2f V", analogOut * 0.04);
}
