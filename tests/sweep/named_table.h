#pragma once
#include <cstring>
#include <vector>

// The sweep's tables (the phases, the kinds of device) are looked up by the
// names the command line and the printed table use.
template <typename TEntry>
int IndexByName(const std::vector<TEntry>& table, const char* name)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (std::strcmp(table[i].name, name) == 0)
            return static_cast<int>(i);
    return -1;
}

template <typename TEntry>
const TEntry* FindByName(const std::vector<TEntry>& table, const char* name)
{
    const int index = IndexByName(table, name);
    return index < 0 ? nullptr : &table[static_cast<std::size_t>(index)];
}
