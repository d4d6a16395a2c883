#pragma once
#include <QStringList>

#include <cstdint>
#include <vector>

class CTRQBaseModule;

// The module's fields that the poll replies fill, as the device protocol
// lays the replies out. The oracle keeps its own copy filled from the
// device's true replies, one for each reply the module took, and holds the
// module's fields against it at the end.
struct TLiveFields {
    int chnMode[8] = {};
    int chnState[8] = {};
    int gain[8] = {};
    int chnError[8] = {};
    int signal[8] = {};
    int ledRed = 0;
    int ledGreen = 0;
    int ledOut = 0;
    int analogOut = 0;
    int devState = 0;
    int partnerCode = 0;
    int cmdCount = 0;
    int lastCmd = 0;
    int pulseMode = 0;
    int pulseState = 0;

    static TLiveFields Of(const CTRQBaseModule& module);
    // The reply `reply` to `request` as a device with `slotCount` channel slots sends it.
    void Apply(const std::vector<std::uint8_t>& request, const std::vector<std::uint8_t>& reply, int slotCount);
};

// "ChnMode[2] 21 not 20", one entry for each field where `got` differs.
QStringList LiveDifferences(const TLiveFields& got, const TLiveFields& expected);
