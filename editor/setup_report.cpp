/*
 * Turns eight setup records and some ready-made device texts into the German plain-text report,
 * one string per line. SetupReportLines appends the head, then a block for each setup with its
 * channels, then a closing line; the helpers write to one shared list, so their call order is the
 * order on the page. Everything comes in through the input struct, and nothing is kept between
 * calls. Flag and mode bytes are decoded here into words, while level names are looked up by
 * index.
 */
#include "editor/setup_report.h"

#include <QLocale>
#include <algorithm>

namespace {

// Bounds the channel loop in AddSetup, whatever count the input brings.
constexpr int MaxReportChannels = SetupChannelCount;

// The test-input function of a setup: with pulse control its number names
// none, test, level switching or pulse controlling; without it the function
// is level switching (0) or test (1).
QString FunctionText(unsigned char flags, bool pulseCtrlAvailable)
{
    const int position = TestInputFunctionPosition(flags, pulseCtrlAvailable);
    if (!pulseCtrlAvailable)
        return position == 1 ? QStringLiteral("Testfunktion") : QStringLiteral("Leistungsumschaltung");
    switch (position) {
    case 0: return QStringLiteral("Keine Funktion");
    case 1: return QStringLiteral("Testfunktion");
    case 2: return QStringLiteral("Leistungsumschaltung");
    default: return QStringLiteral("Impulssteuerung");
    }
}

// Whether the channels of a setup switch their level by the test input.
bool SwitchesLevelByTestInput(unsigned char flags, bool pulseCtrlAvailable)
{
    const int position = TestInputFunctionPosition(flags, pulseCtrlAvailable);
    if (!pulseCtrlAvailable)
        return position == 0;
    // Positions 2 and 3 both count, the same rule as in TEditForm::SetBoostEnabled.
    return position == 2 || position == 3;
}

// An index past the end gives an empty text, so a short or empty name list leaves a label without
// a value. The callers pass masked bits, so the index is not negative.
QString NameAt(const QStringList& names, int index)
{
    return index < names.size() ? names[index] : QString();
}

void AddHead(const TSetupReportInput& input, QStringList& lines)
{
    lines << QStringLiteral("SETUP-EINSTELLUNGEN")
          << QStringLiteral("-------------------\r\n")
          << QStringLiteral("Erstellt am: ") + input.createdAt
          << QStringLiteral("Typ        : ") + input.modelText
          << QStringLiteral("Firmware   : ") + input.versionText
          << QString()
          << QStringLiteral("Allgemeine Geräteeinstellungen")
          << QStringLiteral("------------------------------")
          << QStringLiteral("Leistungsstufe bei Aktivierung Testeingang: ") + input.boostLevelText
          << QStringLiteral("Impulsdehnung Schaltausgänge: ") + input.delayText
          << QString()
          << QStringLiteral("Geräte-Setups")
          << QStringLiteral("-------------");
}

void AddChannel(const TSetupReportInput& input, int number, const TSetupChannel& channel, bool levelSwitching,
                QStringList& lines)
{
    const unsigned char mode = channel.ChannelMode;
    lines << QStringLiteral(" Kanal ") + QString::number(number);
    // Off is tested first and wins over the other mode bits: such a channel gets its number and
    // this line, with no level or switching.
    if (mode & ChannelModeBits::ChannelOff) {
        lines << QStringLiteral("  Betriebsart      : Aus");
        return;
    }
    // Manual levels use two bits of the mode and automatic ones three: low bits 101 name level 1
    // in manual mode and level 5 in automatic mode.
    if (mode & ChannelModeBits::ManualMode) {
        lines << QStringLiteral("  Betriebsart      : Manuell")
              << QStringLiteral("  Leistungsstufe   : ") + NameAt(input.manualLevelNames, mode & 0x03)
              << QStringLiteral("  Man. Einstellung : ") + QString::number(channel.ManualGain) + '%';
    } else {
        lines << QStringLiteral("  Betriebsart      : Automatik")
              << QStringLiteral("  Leistungsstufe   : ") + NameAt(input.autoLevelNames, mode & 0x07);
    }
    lines << QStringLiteral("  Schaltfunktion   : ")
                 + ((mode & ChannelModeBits::DarkSwitching) ? QStringLiteral("Dunkel") : QStringLiteral("Hell"));
    if (levelSwitching)
        lines << QStringLiteral("  Leist.Umschaltung: ")
                     + ((mode & ChannelModeBits::LevelSwitchByTestInput) ? QStringLiteral("Ja") : QStringLiteral("Nein"));
}

void AddSetup(const TSetupReportInput& input, int setup, QStringList& lines)
{
    const TSetupRecord& record = input.records[setup];
    const unsigned char flags = record.SetupFlags;
    lines << QStringLiteral("Setup ") + QString::number(setup)
          << QStringLiteral(" Geschützte Einstellung   : ")
                 + ((flags & SetupProtectedFlag) ? QStringLiteral("Ja") : QStringLiteral("Nein"))
          << QStringLiteral(" Funktion des Testeingangs: ") + FunctionText(flags, input.pulseCtrlAvailable);
    const bool levelSwitching = SwitchesLevelByTestInput(flags, input.pulseCtrlAvailable);
    // A negative count lists no channels, and one above the limit is cut to it.
    const int channels = std::clamp(input.channelCount, 0, MaxReportChannels);
    for (int c = 0; c < channels; ++c)
        AddChannel(input, c + 1, record.ChannelSettings[c], levelSwitching, lines);
    lines << QString();
}

}  // namespace

QStringList SetupReportLines(const TSetupReportInput& input)
{
    QStringList lines;
    AddHead(input, lines);
    for (int s = 0; s < 8; ++s)
        AddSetup(input, s, lines);
    lines << QStringLiteral("Ende der Liste");
    return lines;
}

QString ReportDateTimeText(const QDateTime& moment)
{
    const QLocale locale = QLocale::system();
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // In a Qt time format the letter t stands for the time zone: "HH:mm:ss t" loses it here, and
    // trimming drops the blank left over.
    timeFormat.remove(QLatin1Char('t'));
    return locale.toString(moment.date(), QLocale::ShortFormat) + ' '
           + locale.toString(moment.time(), timeFormat.trimmed());
}

QString SetupReportTitle() { return QStringLiteral("Report Geräteeinstellungen NVX"); }
