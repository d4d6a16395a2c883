/*
 * Copies the module's identity fields, EEPROM image and live fields into a snapshot that later
 * changes to the module leave alone.
 */
#include "module_snapshot.h"

#include <algorithm>

const std::array<TIdentityField, 8>& IdentityFields()
{
    static const std::array<TIdentityField, 8> fields{{
        {"ProductFamily", &CTRQBaseModule::ProductFamily},
        {"ModelCode", &CTRQBaseModule::ModelCode},
        {"ChannelCnt", &CTRQBaseModule::ChannelCnt},
        {"SwMajor", &CTRQBaseModule::SwMajor},
        {"SwMinor", &CTRQBaseModule::SwMinor},
        {"SetupState", &CTRQBaseModule::SetupState},
        {"ErrorFlags", &CTRQBaseModule::ErrorFlags},
        {"CurrentSetup", &CTRQBaseModule::CurrentSetup},
    }};
    return fields;
}

TModuleSnapshot TModuleSnapshot::Of(const CTRQBaseModule& module)
{
    TModuleSnapshot snapshot;
    // Entry i of the snapshot belongs to row i of the table, so readers must pair them by index.
    for (std::size_t i = 0; i < IdentityFields().size(); ++i)
        snapshot.identity[i] = module.*IdentityFields()[i].field;
    // Nothing checks the length here: the module's array must not be larger than the snapshot's
    // image.
    std::copy(std::begin(module.Eeprom), std::end(module.Eeprom), snapshot.image.begin());
    snapshot.live = TLiveFields::Of(module);
    return snapshot;
}
