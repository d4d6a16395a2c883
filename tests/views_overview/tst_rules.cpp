// What the overview and the diagnostic window show for given module values:
// partner device, pulse control, setup and role, gauge values, row status
// and the analog output, with the channel-count clamps.
#include "views/view_rules.h"

#include <QtTest>

// These table-driven checks feed raw integers to the free functions of view_rules.h and compare
// the text, flag or limit that comes back. Qt Test calls a slot once per row of the slot with the
// same name plus _data, so the name and type in QFETCH must match the addColumn call there. The
// command text has no table and carries its values itself. The slots share no state and create no
// window or module, so a row can be added or moved without touching the others.
class TestViewRules : public QObject {
    Q_OBJECT

private slots:
    void partnerDevice_data();
    void partnerDevice();
    void pulseMode_data();
    void pulseMode();
    void lastCommand();
    void pulseFieldsEnabled_data();
    void pulseFieldsEnabled();
    void setupAndRoles_data();
    void setupAndRoles();
    void gaugeValue_data();
    void gaugeValue();
    void rowStatus_data();
    void rowStatus();
    void analogOutput_data();
    void analogOutput();
    void channelCountClamps_data();
    void channelCountClamps();
};

void TestViewRules::partnerDevice_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    const QString none[2] = {"keins", "none"};
    // Builds the expected German and English text from one channel count: 6 gives "6 Kanäle" and
    // "6 Channels".
    auto channels = [](int k) {
        return std::pair<QString, QString>(QString("%1 Kanäle").arg(k), QString("%1 Channels").arg(k));
    };
    QTest::newRow("3: none") << 3 << none[0] << none[1];
    // The codes sit in pairs on the edges of the ranges: 38 is the last with 2 channels and 39 the
    // first with 3, then 54/55, 70/71 and 104/105 likewise. 133 is the last known code, as 134
    // gives none. Code 3 is a hole inside the first range, since 2 and 4 both mean 2 channels.
    for (auto [code, k] : {std::pair{0, 2}, {2, 2}, {4, 2}, {38, 2}, {39, 3}, {54, 3}, {55, 4}, {70, 4},
                           {71, 6}, {104, 6}, {105, 8}, {133, 8}}) {
        const auto [german, english] = channels(k);
        QTest::addRow("%d", code) << code << german << english;
    }
    QTest::newRow("134: none") << 134 << none[0] << none[1];
    QTest::newRow("255: none") << 255 << none[0] << none[1];
}

void TestViewRules::partnerDevice()
{
    QFETCH(int, code);
    QFETCH(QString, german);
    QFETCH(QString, english);
    QCOMPARE(PartnerText(code, 0), german);
    QCOMPARE(PartnerText(code, 1), english);
    // Language 2 expects English as well, so a rule that tests for exactly 1 would fail here.
    QCOMPARE(PartnerText(code, 2), english);
}

void TestViewRules::pulseMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Normalbetrieb";
    QTest::newRow("1") << 1 << "Test (Sender aus)";
    QTest::newRow("2") << 2 << "Leistungsumschaltung";
    QTest::newRow("3") << 3 << "Leistung + Test";
    // Two low bits choose the text: 4 & 3 is 0 and reads like mode 0, while 7 & 3 is 3 and reads
    // like mode 3.
    QTest::newRow("4: higher bits ignored") << 4 << "Normalbetrieb";
    QTest::newRow("7") << 7 << "Leistung + Test";
}

void TestViewRules::pulseMode()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QCOMPARE(PulseModeText(mode), text);
}

void TestViewRules::lastCommand()
{
    // 255 stands for no command yet. 254 and 0 must come out as plain numbers, so neither the
    // neighbour nor zero may be taken for it.
    QCOMPARE(LastCommandText(255), QString("Keiner"));
    QCOMPARE(LastCommandText(254), QString("254"));
    QCOMPARE(LastCommandText(0), QString("0"));
}

void TestViewRules::pulseFieldsEnabled_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("enabled");
    // The first two rows keep model 5 and differ in bit 0x04 alone, which turns the answer from
    // true to false. A cleared 0x04 does not disable the fields by itself, though: state 0x00 with
    // model 4 expects true.
    QTest::newRow("0x06, NVX-3000") << 0x06 << 5 << true;
    QTest::newRow("0x02, NVX-3000") << 0x02 << 5 << false;
    QTest::newRow("0x04, NVX-2000") << 0x04 << 3 << false;
    QTest::newRow("0x00, NVX-4000") << 0x00 << 4 << true;
    QTest::newRow("0xF9, NVX-8000") << 0xF9 << 2 << false;
}

void TestViewRules::pulseFieldsEnabled()
{
    QFETCH(int, state);
    QFETCH(int, model);
    QFETCH(bool, enabled);
    QCOMPARE(PulseFieldsEnabled(state, model), enabled);
}

void TestViewRules::setupAndRoles_data()
{
    QTest::addColumn<int>("currentSetup");
    QTest::addColumn<QString>("setupGerman");
    QTest::addColumn<QString>("partnerGerman");
    QTest::addColumn<QString>("setupEnglish");
    QTest::addColumn<QString>("partnerEnglish");
    QTest::newRow("0x00") << 0x00 << "Nr. 0  -  Master" << "Slave Gerät erkannt:" << "No. 0  -  Master"
                          << "Slave device found:";
    // Bit 0x08 gives the role, and the three bits below it give the number in reversed order. 0x09
    // is 1001 in binary: the top bit means Slave, and 001 reversed is 100, which is 4. In the same
    // way 0x0C holds 100 and gives 1, while 0x07 and 0x02 read the same both ways.
    QTest::newRow("0x09") << 0x09 << "Nr. 4  -  Slave" << "Master Gerät erkannt:" << "No. 4  -  Slave"
                          << "Master device found:";
    QTest::newRow("0x07") << 0x07 << "Nr. 7  -  Master" << "Slave Gerät erkannt:" << "No. 7  -  Master"
                          << "Slave device found:";
    QTest::newRow("0x0C") << 0x0C << "Nr. 1  -  Slave" << "Master Gerät erkannt:" << "No. 1  -  Slave"
                          << "Master device found:";
    QTest::newRow("0xF0: high bits ignored") << 0xF0 << "Nr. 0  -  Master" << "Slave Gerät erkannt:"
                                             << "No. 0  -  Master" << "Slave device found:";
    QTest::newRow("0x02") << 0x02 << "Nr. 2  -  Master" << "Slave Gerät erkannt:" << "No. 2  -  Master"
                          << "Slave device found:";
}

void TestViewRules::setupAndRoles()
{
    QFETCH(int, currentSetup);
    QFETCH(QString, setupGerman);
    QFETCH(QString, partnerGerman);
    QFETCH(QString, setupEnglish);
    QFETCH(QString, partnerEnglish);
    QCOMPARE(SetupText(currentSetup, 0), setupGerman);
    // The caption names the role opposite to the one in the setup text, because it describes the
    // partner.
    QCOMPARE(PartnerCaption(currentSetup, 0), partnerGerman);
    QCOMPARE(SetupText(currentSetup, 1), setupEnglish);
    QCOMPARE(PartnerCaption(currentSetup, 1), partnerEnglish);
}

void TestViewRules::gaugeValue_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("value");
    // Gain 77, signal 200 throughout.
    QTest::newRow("manual: gain") << 0x08 << 0x00 << 77;
    // Any of the low four error bits forces 0, even in manual mode; 0x08 is the highest of them.
    QTest::newRow("manual with error 0x08: 0") << 0x08 << 0x08 << 0;
    // Mode bit 0x08 is clear in 0x03, so the signal is shown; the lower mode bits have no say.
    QTest::newRow("automatic: signal") << 0x03 << 0x00 << 200;
    QTest::newRow("automatic, only high error bits: signal") << 0x00 << 0xF0 << 200;
    // 0x28 is the off bit 0x20 plus the manual bit 0x08. The off bit does not change the gauge
    // value, so the gain is still expected.
    QTest::newRow("switched off, no fault: by the same rule") << 0x28 << 0x00 << 77;
}

void TestViewRules::gaugeValue()
{
    QFETCH(int, mode);
    QFETCH(int, error);
    QFETCH(int, value);
    // Gain comes before signal in the call. The two values differ, so swapped arguments would show
    // up.
    QCOMPARE(OverviewGaugeValue(mode, error, 77, 200), value);
}

void TestViewRules::rowStatus_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("color");
    QTest::newRow("healthy") << 0x00 << 0x00 << "OK" << int(TRowColor::WindowText);
    QTest::newRow("fault") << 0x00 << 0x04 << "Fehler" << int(TRowColor::Fault);
    // The off bit 0x20 is decided before the error bits, and the colour is then left as it was.
    QTest::newRow("off wins over the fault") << 0x20 << 0x01 << "OFF" << int(TRowColor::Unchanged);
    QTest::newRow("off") << 0x28 << 0x00 << "OFF" << int(TRowColor::Unchanged);
}

void TestViewRules::rowStatus()
{
    QFETCH(int, mode);
    QFETCH(int, error);
    QFETCH(QString, text);
    QFETCH(int, color);
    // The caller supplies the texts for good and failed rows, while "OFF" comes from the function
    // itself.
    const TRowStatus status = RowStatus(mode, error, "OK", "Fehler");
    QCOMPARE(status.text, text);
    QCOMPARE(int(status.color), color);
}

void TestViewRules::analogOutput_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("text");
    // One step is 0.04 V, so 250 steps make 10.00 V and 127 make 5.08 V. The text keeps two
    // decimals even for 0.
    QTest::newRow("250") << 250 << "10.00 V";
    QTest::newRow("0") << 0 << "0.00 V";
    QTest::newRow("1") << 1 << "0.04 V";
    QTest::newRow("127") << 127 << "5.08 V";
}

void TestViewRules::analogOutput()
{
    QFETCH(int, raw);
    QFETCH(QString, text);
    QCOMPARE(AnalogOutText(raw), text);
}

void TestViewRules::channelCountClamps_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("spinnerMaximum");
    // Without channels there are no rows, but the spinner maximum stays at 1 so that its range is
    // not empty. A negative count is treated like 0, and counts above 8 are cut to 8 for both.
    QTest::newRow("0") << 0 << 0 << 1;
    QTest::newRow("2") << 2 << 2 << 2;
    QTest::newRow("8") << 8 << 8 << 8;
    QTest::newRow("9") << 9 << 8 << 8;
    QTest::newRow("255") << 255 << 8 << 8;
    QTest::newRow("-1") << -1 << 0 << 1;
}

void TestViewRules::channelCountClamps()
{
    QFETCH(int, count);
    QFETCH(int, rows);
    QFETCH(int, spinnerMaximum);
    QCOMPARE(ChannelRows(count), rows);
    QCOMPARE(SpinnerMaximum(count), spinnerMaximum);
}

// No application object is created, which is enough for functions on text and numbers. A test that
// builds a widget would need QTEST_MAIN instead.
QTEST_APPLESS_MAIN(TestViewRules)
#include "tst_rules.moc"
