/*
 * Decodes the poll replies into a copy of the module's live fields and lists where two such copies
 * differ. Of() fills a copy from the module itself, Apply() from a request and its reply, and
 * LiveDifferences() compares the two. The positions in a reply depend on the device's slot count,
 * so Apply() checks the length before a decoder reads any byte.
 */
#include "live_fields.h"

#include "device/trqmodule.h"

namespace {

// The bytes after the slot modes depend on the model: with 2 slots one byte serves all three LED
// fields, with 4 the second byte serves both green and out, and otherwise each field has its own.
void ApplyStatus(TLiveFields& f, const std::vector<std::uint8_t>& r, int slotCount)
{
    for (int i = 0; i < slotCount; ++i)
        f.chnMode[i] = r[i];
    if (slotCount == 2) {
        f.ledRed = f.ledGreen = f.ledOut = r[2];
    } else if (slotCount == 4) {
        f.ledRed = r[4];
        f.ledGreen = f.ledOut = r[5];
    } else {
        f.ledRed = r[8];
        f.ledGreen = r[9];
        f.ledOut = r[10];
    }
}

// The states cover every slot, the rest only `channel`. With 4 slots, gain is r[4], mode r[5],
// error r[6], signal r[7], analogOut r[8], devState r[9] and partnerCode r[11]; r[10] is passed
// over.
void ApplyChannel(TLiveFields& f, const std::vector<std::uint8_t>& r, int slotCount, int channel)
{
    for (int i = 0; i < slotCount; ++i)
        f.chnState[i] = r[i];
    f.gain[channel] = r[slotCount];
    f.chnMode[channel] = r[slotCount + 1];
    f.chnError[channel] = r[slotCount + 2];
    f.signal[channel] = r[slotCount + 3];
    f.analogOut = r[slotCount + 4];
    f.devState = r[slotCount + 5];
    f.partnerCode = r[slotCount + 7];
}

void ApplyPulse(TLiveFields& f, const std::vector<std::uint8_t>& r)
{
    // High byte first: 1 and 2 give 258.
    f.cmdCount = r[0] * 256 + r[1];
    f.lastCmd = r[2];
    f.pulseMode = r[3];
    f.pulseState = r[4];
}

// The source is a plain pointer, so the caller must see to it that it has eight entries.
void CopyArray(int (&to)[8], const int* from)
{
    for (int i = 0; i < 8; ++i)
        to[i] = from[i];
}

void CompareOne(QStringList& out, const QString& name, int got, int expected)
{
    if (got != expected)
        out << QStringLiteral("%1 %2 not %3").arg(name).arg(got, 2, 16, QLatin1Char('0')).arg(expected, 2, 16, QLatin1Char('0'));
}

// Compares all eight entries even for a device with fewer slots, so a value that strayed into an
// unused slot shows up too.
void CompareArray(QStringList& out, const char* name, const int (&got)[8], const int (&expected)[8])
{
    for (int i = 0; i < 8; ++i)
        CompareOne(out, QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i), got[i], expected[i]);
}

} // namespace

TLiveFields TLiveFields::Of(const CTRQBaseModule& module)
{
    TLiveFields f;
    CopyArray(f.chnMode, module.ChnMode);
    CopyArray(f.chnState, module.ChnState);
    CopyArray(f.gain, module.Gain);
    CopyArray(f.chnError, module.ChnError);
    CopyArray(f.signal, module.Signal);
    f.ledRed = module.LedRedMask;
    f.ledGreen = module.LedGreenMask;
    f.ledOut = module.LedOutFlags;
    f.analogOut = module.AnalogOut;
    f.devState = module.DevState;
    f.partnerCode = module.PartnerCode;
    f.cmdCount = module.CmdCount;
    f.lastCmd = module.LastCmd;
    f.pulseMode = module.PulseMode;
    f.pulseState = module.PulseState;
    return f;
}

void TLiveFields::Apply(const std::vector<std::uint8_t>& request, const std::vector<std::uint8_t>& reply, int slotCount)
{
    const std::size_t size = reply.size();
    // The request must not be empty, and a 'G' request needs its channel as second byte.
    switch (request[0]) {
    case 'd':
        // Each minimum is one more than the highest index ApplyStatus reads: 2, 5 or 10. A shorter
        // reply changes nothing.
        if (size >= static_cast<std::size_t>(slotCount == 2 ? 3 : slotCount == 4 ? 6 : 11))
            ApplyStatus(*this, reply, slotCount);
        break;
    case 'G':
        // The last byte read is slotCount + 7, and the channel must be below 8 to stay inside the
        // arrays.
        if (size >= static_cast<std::size_t>(slotCount + 8) && request[1] < 8)
            ApplyChannel(*this, reply, slotCount, request[1]);
        break;
    case 'g':
        if (size >= 5)
            ApplyPulse(*this, reply);
        break;
    default:
        break;
    }
}

QStringList LiveDifferences(const TLiveFields& got, const TLiveFields& expected)
{
    QStringList out;
    CompareArray(out, "ChnMode", got.chnMode, expected.chnMode);
    CompareArray(out, "ChnState", got.chnState, expected.chnState);
    CompareArray(out, "Gain", got.gain, expected.gain);
    CompareArray(out, "ChnError", got.chnError, expected.chnError);
    CompareArray(out, "Signal", got.signal, expected.signal);
    CompareOne(out, QStringLiteral("LedRedMask"), got.ledRed, expected.ledRed);
    CompareOne(out, QStringLiteral("LedGreenMask"), got.ledGreen, expected.ledGreen);
    CompareOne(out, QStringLiteral("LedOutFlags"), got.ledOut, expected.ledOut);
    CompareOne(out, QStringLiteral("AnalogOut"), got.analogOut, expected.analogOut);
    CompareOne(out, QStringLiteral("DevState"), got.devState, expected.devState);
    CompareOne(out, QStringLiteral("PartnerCode"), got.partnerCode, expected.partnerCode);
    CompareOne(out, QStringLiteral("CmdCount"), got.cmdCount, expected.cmdCount);
    CompareOne(out, QStringLiteral("LastCmd"), got.lastCmd, expected.lastCmd);
    CompareOne(out, QStringLiteral("PulseMode"), got.pulseMode, expected.pulseMode);
    CompareOne(out, QStringLiteral("PulseState"), got.pulseState, expected.pulseState);
    return out;
}
