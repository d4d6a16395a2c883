#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// The sweep's command line:
//   sweep [--phase P] [--kind K] [--shard i/n] [--sample] [--rows]
//   sweep --phase P --kind K --trace N [--full]
//   sweep --merge FILE...
struct TSweepOptions {
    QString phase;          // empty: every phase
    QString kind;           // empty: every kind
    int shard = 0;          // this process runs the cases whose number modulo shards is shard
    int shards = 1;
    bool sample = false;    // only the fixed sample
    bool rows = false;      // the table as rows for merging, not for reading
    std::optional<long> traceCase; // one case of one phase and kind, with its trace
    bool fullTrace = false;        // the trace from the case's start, not the phase's
    QStringList mergeFiles; // shard outputs to put together
    QString error;          // empty when the command line was fine
};

TSweepOptions ParseSweepOptions(const QStringList& arguments);
QString SweepUsage();
