#pragma once
#include <QString>

#include <functional>

struct TSweepOptions;
class TSweepTable;

// Runs the cases the options select (a phase, a kind, a shard, the sample),
// counts every one in the table and hands each failing one's line to
// `failed`: "kind | phase | exchange | place | value [case N]: what differs".
void RunSweep(const TSweepOptions& options, TSweepTable& table, const std::function<void(const QString&)>& failed);
