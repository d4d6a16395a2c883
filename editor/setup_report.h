#pragma once
#include "editor/setup_file.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// What the setup report lists: the device texts, the texts the two
// device-wide boxes show, the eight setups and the level names of the image.
struct TSetupReportInput {
    QString createdAt;        // ReportDateTimeText of the moment of the report
    QString modelText;        // e.g. "NVX-2000"
    QString versionText;      // e.g. "SW 001.014"
    QString boostLevelText;   // shown by the test-input level box, may be empty
    QString delayText;        // shown by the pulse-stretching box, may be empty
    TSetupRecordSet records{};
    int channelCount = 0;     // channels listed per setup; never more than eight
    bool pulseCtrlAvailable = false;
    QStringList autoLevelNames;    // automatic levels 0 to 7
    QStringList manualLevelNames;  // manual levels 0 to 3
};

// The German setup report, one entry per line; the second entry ends in CR LF
// of its own, so it shows as a line of dashes and an empty line.
QStringList SetupReportLines(const TSetupReportInput& input);

// A date and time as the user's locale writes them: its short date, a blank
// and its long time without a time zone.
QString ReportDateTimeText(const QDateTime& moment);

// The title the report is shown under.
QString SetupReportTitle();
