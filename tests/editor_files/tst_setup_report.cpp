/*
 * Checks the printed setup report by filling a plain input structure, asking SetupReportLines for
 * the list of lines and comparing that list with expectations written out by hand. FactoryInput
 * gives each report test a fresh baseline, and the test then changes just the bytes it is about.
 * The test of a whole known image assembles its expectation from Head, FactorySetup and literal
 * blocks, while the data-driven tests cut out one setup with SetupBlock or only count lines.
 * LinesDiff turns a mismatch into readable text. The tests share no state, so their order does not
 * matter.
 */
#include "editor/setup_report.h"

#include <QtTest>

namespace {

// A 2-channel device without pulse control whose setups all hold the factory
// values (automatic level 0, light switching, test function).
TSetupReportInput FactoryInput()
{
    // pulseCtrlAvailable keeps its default here; the test that needs pulse control sets it itself.
    TSetupReportInput input;
    input.createdAt = "18.12.26 23:30:05";
    input.modelText = "NVX-2000";
    input.versionText = "SW 001.014";
    input.boostLevelText = "A1";
    input.delayText = "12.5 ms";
    for (TSetupRecord& record : input.records) {
        // Mode 0x00 means automatic with level index 0. The gain of 50 therefore never reaches the
        // report, which prints a gain for manual channels only.
        for (TSetupChannel& channel : record.ChannelSettings)
            channel = {0x00, 50, 0xFF};
        // Bit 1 selects the test function, and the clear bit 0 makes the setup print as
        // unprotected.
        record.SetupFlags = 0x02;
    }
    // The records still hold settings for all eight channels; this count limits how many are
    // listed.
    input.channelCount = 2;
    // The level bits of a mode index these lists from 0: automatic level 7 prints A8, manual level
    // 1 prints M2.
    input.autoLevelNames = QStringList{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"};
    input.manualLevelNames = QStringList{"M1", "M2", "M3", "M4"};
    return input;
}

// The 13 entries before the first setup. The second one carries its own line break, so it yields
// an extra blank line once the entries are joined with "\r\n".
QStringList Head()
{
    return {
        "SETUP-EINSTELLUNGEN",
        "-------------------\r\n",
        "Erstellt am: 18.12.26 23:30:05",
        "Typ        : NVX-2000",
        "Firmware   : SW 001.014",
        "",
        QString::fromUtf8("Allgemeine Geräteeinstellungen"),
        "------------------------------",
        "Leistungsstufe bei Aktivierung Testeingang: A1",
        QString::fromUtf8("Impulsdehnung Schaltausgänge: 12.5 ms"),
        "",
        QString::fromUtf8("Geräte-Setups"),
        "-------------",
    };
}

// One factory setup takes 12 entries: three head lines, four per channel for two channels, and the
// closing empty entry that SetupBlock searches for.
QStringList FactorySetup(int setup)
{
    return {
        "Setup " + QString::number(setup),
        QString::fromUtf8(" Geschützte Einstellung   : Nein"),
        " Funktion des Testeingangs: Testfunktion",
        " Kanal 1",
        "  Betriebsart      : Automatik",
        "  Leistungsstufe   : A1",
        "  Schaltfunktion   : Hell",
        " Kanal 2",
        "  Betriebsart      : Automatik",
        "  Leistungsstufe   : A1",
        "  Schaltfunktion   : Hell",
        "",
    };
}

// The lines that differ, so a failing comparison names them.
QString LinesDiff(const QStringList& actual, const QStringList& expected)
{
    QStringList differences;
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const QString got = i < actual.size() ? actual[i] : "<none>";
        const QString want = i < expected.size() ? expected[i] : "<none>";
        // The two-argument arg() replaces both markers in one pass, so a percent sign inside a
        // report line, as in "73%", cannot be taken for a marker.
        if (got != want)
            differences << QStringLiteral("entry %1: \"%2\", expected \"%3\"").arg(i + 1).arg(got, want);
    }
    return differences.join('\n');
}

// The entries of one setup, from "Setup s" to its closing empty entry.
QStringList SetupBlock(const QStringList& lines, int setup)
{
    const qsizetype start = lines.indexOf("Setup " + QString::number(setup));
    // A null QString equals an empty one, so this finds the empty entry that ends the block. The
    // setup must be present in the list.
    const qsizetype end = lines.indexOf(QString(), start);
    return lines.mid(start, end - start + 1);
}

}  // namespace

class TestSetupReport : public QObject {
    Q_OBJECT

private slots:
    void factorySetupsOfTwoChannels();
    void knownImageComparedWhole();
    void setupHeadAndTestInputFunction_data();
    void setupHeadAndTestInputFunction();
    void channelCountNeverPassesEight_data();
    void channelCountNeverPassesEight();
    void dateTimeHasDateAndTime();
};

void TestSetupReport::factorySetupsOfTwoChannels()
{
    const QStringList lines = SetupReportLines(FactoryInput());
    // 13 head entries, 8 setups of 12 entries and the closing line: 13 + 96 + 1 = 110.
    QCOMPARE(lines.size(), 110);
    // One more than the entry count, because the second head entry contains a line break of its
    // own.
    QCOMPARE(lines.join("\r\n").split("\r\n").size(), 111);
    QCOMPARE(SetupReportTitle(), QString::fromUtf8("Report Geräteeinstellungen NVX"));
}

void TestSetupReport::knownImageComparedWhole()
{
    TSetupReportInput input = FactoryInput();
    input.records[0].SetupFlags = 0x01;  // protected, level switching
    // The mode is 0xE8. An off channel lists nothing but its operating mode, so the manual,
    // switching and high bits leave no trace in the expected block.
    input.records[0].ChannelSettings[0].ChannelMode = 0x20 | 0x08 | 0x40 | 0x80;  // off wins
    // The mode is 0x1D. A manual level is masked to two bits, 5 & 3 = 1, which prints M2; bit 0x10
    // prints "Dunkel", and the clear bit 0x40 prints "Nein" for level switching.
    input.records[0].ChannelSettings[1] = {0x08 | 0x05 | 0x10, 73, 0};           // manual level 5 AND 3
    input.records[1].SetupFlags = 0x00;
    // An automatic level uses all three low bits, so 0x47 gives index 7 and prints A8.
    input.records[1].ChannelSettings[0].ChannelMode = 0x40 | 0x07;               // automatic A8, switches
    input.records[1].ChannelSettings[1].ChannelMode = 0x10;                      // dark, does not switch

    QStringList expected = Head();
    expected << "Setup 0" << QString::fromUtf8(" Geschützte Einstellung   : Ja")
             << " Funktion des Testeingangs: Leistungsumschaltung"
             << " Kanal 1" << "  Betriebsart      : Aus"
             << " Kanal 2" << "  Betriebsart      : Manuell" << "  Leistungsstufe   : M2"
             << "  Man. Einstellung : 73%" << "  Schaltfunktion   : Dunkel" << "  Leist.Umschaltung: Nein"
             << "";
    expected << "Setup 1" << QString::fromUtf8(" Geschützte Einstellung   : Nein")
             << " Funktion des Testeingangs: Leistungsumschaltung"
             << " Kanal 1" << "  Betriebsart      : Automatik" << "  Leistungsstufe   : A8"
             << "  Schaltfunktion   : Hell" << "  Leist.Umschaltung: Ja"
             << " Kanal 2" << "  Betriebsart      : Automatik" << "  Leistungsstufe   : A1"
             << "  Schaltfunktion   : Dunkel" << "  Leist.Umschaltung: Nein"
             << "";
    // Setups 2 to 7 were not touched and must still print the factory block, which also shows that
    // the edits above stay within their own setups.
    for (int s = 2; s < 8; ++s)
        expected << FactorySetup(s);
    expected << "Ende der Liste";

    QCOMPARE(LinesDiff(SetupReportLines(input), expected), QString());
}

void TestSetupReport::setupHeadAndTestInputFunction_data()
{
    QTest::addColumn<bool>("pulseCtrl");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("protection");
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("levelSwitchLine");
    // With pulse control, bits 1 and 2 together form the function number: 0x07 gives 3, 0x02 gives
    // 1 and 0x0C gives 2. Without it bit 1 alone chooses between level switching and the test
    // function. The level-switching line appears for level switching and pulse controlling, not
    // for the other functions.
    QTest::newRow("pulse control, flags 0x07") << true << 0x07 << "Ja" << "Impulssteuerung" << true;
    QTest::newRow("pulse control, no function") << true << 0x00 << "Nein" << "Keine Funktion" << false;
    QTest::newRow("pulse control, test function") << true << 0x02 << "Nein" << "Testfunktion" << false;
    QTest::newRow("pulse control, level switching, bit 3 ignored")
        << true << 0x0C << "Nein" << "Leistungsumschaltung" << true;
    QTest::newRow("no pulse control, flags 0x00") << false << 0x00 << "Nein" << "Leistungsumschaltung" << true;
    QTest::newRow("no pulse control, bit 1 alone decides") << false << 0xFE << "Nein" << "Testfunktion" << false;
}

void TestSetupReport::setupHeadAndTestInputFunction()
{
    QFETCH(bool, pulseCtrl);
    QFETCH(int, flags);
    QFETCH(QString, protection);
    QFETCH(QString, function);
    QFETCH(bool, levelSwitchLine);
    TSetupReportInput input = FactoryInput();
    input.pulseCtrlAvailable = pulseCtrl;
    input.records[3].SetupFlags = static_cast<unsigned char>(flags);
    input.records[3].ChannelSettings[1].ChannelMode = 0x20;  // an off channel never has the line

    const QStringList block = SetupBlock(SetupReportLines(input), 3);
    // value() returns an empty string past the end, so a block that is too short fails the
    // comparison instead of stopping on an index check.
    QCOMPARE(block.value(0), QString("Setup 3"));
    QCOMPARE(block.value(1), QString::fromUtf8(" Geschützte Einstellung   : ") + protection);
    QCOMPARE(block.value(2), " Funktion des Testeingangs: " + function);
    const QStringList expectedTail = levelSwitchLine
        ? QStringList{" Kanal 1", "  Betriebsart      : Automatik", "  Leistungsstufe   : A1",
                      "  Schaltfunktion   : Hell", "  Leist.Umschaltung: Nein", " Kanal 2",
                      "  Betriebsart      : Aus", ""}
        : QStringList{" Kanal 1", "  Betriebsart      : Automatik", "  Leistungsstufe   : A1",
                      "  Schaltfunktion   : Hell", " Kanal 2", "  Betriebsart      : Aus", ""};
    QCOMPARE(LinesDiff(block.mid(3), expectedTail), QString());
}

void TestSetupReport::channelCountNeverPassesEight_data()
{
    QTest::addColumn<int>("channelCount");
    QTest::addColumn<int>("listed");
    // A record has room for eight channels, so larger counts are cut to 8 and negative ones to 0.
    QTest::newRow("eight") << 8 << 8;
    QTest::newRow("ten") << 10 << 8;
    QTest::newRow("255") << 255 << 8;
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("negative") << -3 << 0;
}

void TestSetupReport::channelCountNeverPassesEight()
{
    QFETCH(int, channelCount);
    QFETCH(int, listed);
    TSetupReportInput input = FactoryInput();
    input.channelCount = channelCount;
    const QStringList lines = SetupReportLines(input);
    // Each setup has four fixed entries plus four per listed channel. Eight channels give 13 + 8 *
    // 36 + 1 = 302 entries, no channels give 13 + 8 * 4 + 1 = 46.
    QCOMPARE(lines.size(), 13 + 8 * (4 + 4 * listed) + 1);
    // The last listed channel must appear once in each of the eight setups. With nothing listed
    // this looks for " Kanal 0", which must not occur.
    QCOMPARE(lines.count(" Kanal " + QString::number(listed)), listed > 0 ? 8 : 0);
    QCOMPARE(lines.count(" Kanal 9"), 0);
}

void TestSetupReport::dateTimeHasDateAndTime()
{
    // The time may be written with a 12-hour or a 24-hour clock, so both are accepted. The 18 can
    // only come from the day, as no other part of this moment contains it.
    const QDateTime moment(QDate(2026, 12, 18), QTime(23, 30, 5));
    const QString text = ReportDateTimeText(moment);
    QVERIFY2(text.contains("23:30:05") || text.contains("11:30:05"), qPrintable(text));
    QVERIFY2(text.contains("18"), qPrintable(text));
}

// The report needs no widgets, so a QCoreApplication is enough. The moc output is included because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSetupReport)
#include "tst_setup_report.moc"
