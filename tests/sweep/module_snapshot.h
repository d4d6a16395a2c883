#pragma once
#include "device/trqmodule.h"
#include "live_fields.h"

#include <array>

// The module's identity fields, one entry of a table each, so that the
// oracle can go through them by name.
struct TIdentityField {
    const char* name;
    int CTRQBaseModule::*field;
};
const std::array<TIdentityField, 8>& IdentityFields();

// What the module held when the phase began: what its fields may still hold
// when the phase ended with its message.
struct TModuleSnapshot {
    std::array<int, 8> identity{};
    std::array<unsigned char, EepromLayout::Size> image{};
    TLiveFields live;

    static TModuleSnapshot Of(const CTRQBaseModule& module);
};
