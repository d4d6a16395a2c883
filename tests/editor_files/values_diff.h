/*
 * Compares two sets of setup-file values field by field and collects the mismatches. The result is
 * empty when the compared fields agree, so a test can simply compare it with an empty string.
 */
#pragma once
#include "editor/setup_file.h"

#include <QString>
#include <QStringList>

// What differs between two sets of setup-file values, one line per field, so
// a failing comparison says where.
inline QString ValuesDiff(const TSetupFileValues& actual, const TSetupFileValues& expected)
{
    QStringList lines;
    // The int parameters widen the byte fields, so arg() prints numbers rather than characters.
    auto check = [&lines](const QString& what, int got, int want) {
        if (got != want)
            lines << QStringLiteral("%1: %2, expected %3").arg(what).arg(got).arg(want);
    };
    for (int s = 0; s < 8; ++s) {
        const TSetupRecord& a = actual.records[s];
        const TSetupRecord& e = expected.records[s];
        for (int c = 0; c < 8; ++c) {
            // Both numbers count from 0, so "channel 0" is the one the report lists as "Kanal 1".
            const QString at = QStringLiteral("setup %1 channel %2 ").arg(s).arg(c);
            check(at + "mode", a.ChannelSettings[c].ChannelMode, e.ChannelSettings[c].ChannelMode);
            check(at + "gain", a.ChannelSettings[c].ManualGain, e.ChannelSettings[c].ManualGain);
            check(at + "spare", a.ChannelSettings[c].ChannelSpare, e.ChannelSettings[c].ChannelSpare);
        }
        check(QStringLiteral("setup %1 flags").arg(s), a.SetupFlags, e.SetupFlags);
    }
    check("boost level", actual.boostLevel, expected.boostLevel);
    check("delay index", actual.delayIndex, expected.delayIndex);
    return lines.join('\n');
}
