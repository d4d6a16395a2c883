/*
 * Table-driven checks of ModelName() and of the methods of CTRQBaseModule that turn raw bytes and
 * fields into display text. Each _data() slot declares typed columns and fills rows; Qt Test then
 * runs the slot of the same name once per row, and QFETCH reads the columns back by name. Apart
 * from the model name test, a run sets the global ProgrammInfo.Language, builds a fresh module,
 * writes the needed state straight into its fields and compares the strings handed back through
 * reference arguments.
 */
#include "device/model_names.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "program_state.h"

#include <QTest>

#include <cstring>

namespace {

constexpr int German = 0;
constexpr int English = 1;

// Turns one input into three rows for tables with the columns language, input byte, expected text.
// The unsigned char parameter matters: a bare literal such as 0x28 would stream as int and not
// match the column's type.
void AddLanguageRows(const char* name, const QString& german, const QString& english,
                     unsigned char input)
{
    QTest::addRow("%s de", name) << German << input << german;
    QTest::addRow("%s en", name) << English << input << english;
    // Every language value other than 0 is English.
    QTest::addRow("%s lang 7", name) << 7 << input << english;
}

} // namespace

// The mode, switching, fault, status and device-data texts in both languages.
class TestDeviceTexts : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void modelName_data();
    void modelName();
    void modeText_data();
    void modeText();
    void switchingText_data();
    void switchingText();
    void faultTexts_data();
    void faultTexts();
    void statusTexts_data();
    void statusTexts();
    void deviceDataTexts_data();
    void deviceDataTexts();
};

// Qt Test calls this after every data row. The language and port number live in the global
// ProgrammInfo and outlast the local module, so without the reset one row's values would reach the
// next.
void TestDeviceTexts::cleanup()
{
    ResetProgramState();
}

// Codes 1 to 5 have names; the neighbours 0 and 6 and the negative code must give an empty string.
void TestDeviceTexts::modelName_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("1") << 1 << "NVX-6000";
    QTest::newRow("2") << 2 << "NVX-8000";
    QTest::newRow("3") << 3 << "NVX-2000";
    QTest::newRow("4") << 4 << "NVX-4000";
    QTest::newRow("5") << 5 << "NVX-3000";
    QTest::newRow("6") << 6 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void TestDeviceTexts::modelName()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(ModelName(code), expected);
}

// Bit 0x20 means off and is tested before bit 0x08, manual; with neither set the mode is
// automatic. So 0x28, with both bits, reads as off, while 0x47 has other bits only and reads as
// automatic.
void TestDeviceTexts::modeText_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<unsigned char>("mode");
    QTest::addColumn<QString>("expected");
    AddLanguageRows("off wins over manual", "Deaktiviert", "OFF", 0x28);
    AddLanguageRows("off", "Deaktiviert", "OFF", 0x20);
    AddLanguageRows("manual", "Manuell", "manual", 0x08);
    AddLanguageRows("manual with bit 7", "Manuell", "manual", 0x88);
    AddLanguageRows("automatic", "Automatisch", "automatic", 0x47);
    AddLanguageRows("automatic zero", "Automatisch", "automatic", 0x00);
}

void TestDeviceTexts::modeText()
{
    QFETCH(int, language);
    QFETCH(unsigned char, mode);
    QFETCH(QString, expected);
    ProgrammInfo.Language = language;
    CTRQBaseModule module(nullptr);
    // A non-empty start value shows that ModeText() replaces the text instead of appending to it
    // or leaving it alone.
    QString text = QStringLiteral("stale");
    module.ModeText(mode, text);
    QCOMPARE(text, expected);
}

// Only bit 0x10 decides: 0xFF has it and is dark, 0xEF has every other bit and is still light. The
// off bit 0x20 has no influence here, unlike in the mode text.
void TestDeviceTexts::switchingText_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<unsigned char>("mode");
    QTest::addColumn<QString>("expected");
    AddLanguageRows("dark", "Dunkelschaltung", "dark mode", 0x10);
    AddLanguageRows("dark, all bits", "Dunkelschaltung", "dark mode", 0xFF);
    AddLanguageRows("light", "Hellschaltung", "light mode", 0x00);
    AddLanguageRows("light while off", "Hellschaltung", "light mode", 0x20);
    AddLanguageRows("light, all but dark", "Hellschaltung", "light mode", 0xEF);
}

void TestDeviceTexts::switchingText()
{
    QFETCH(int, language);
    QFETCH(unsigned char, mode);
    QFETCH(QString, expected);
    ProgrammInfo.Language = language;
    CTRQBaseModule module(nullptr);
    QString text;
    module.SwitchingText(mode, text);
    QCOMPARE(text, expected);
}

// The low nibble holds two bits per side: 0x01 short and 0x02 open for the transmitter, 0x04 short
// and 0x08 open for the receiver. A short hides an open circuit on the same side, so 0x03 gives a
// transmitter short, while 0x0A (0x02 + 0x08) gives an open circuit on both.
void TestDeviceTexts::faultTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<unsigned char>("error");
    QTest::addColumn<QString>("transmitter");
    QTest::addColumn<QString>("receiver");

    struct Row {
        const char* name;
        unsigned char error;
        const char* transmitterDe;
        const char* receiverDe;
        const char* transmitterEn;
        const char* receiverEn;
    };
    const Row rows[] = {
        {"none", 0x00, "OK", "OK", "OK", "OK"},
        {"tx short wins over open", 0x03, "Kurzschluss", "OK", "short circuit", "OK"},
        {"tx short", 0x01, "Kurzschluss", "OK", "short circuit", "OK"},
        {"both open", 0x0A, "Unterbrechung", "Unterbrechung", "open circuit", "open circuit"},
        {"rx short wins over open", 0x0C, "OK", "Kurzschluss", "OK", "short circuit"},
        {"rx open", 0x08, "OK", "Unterbrechung", "OK", "open circuit"},
        {"upper nibble ignored", 0xF0, "OK", "OK", "OK", "OK"},
        {"all bits", 0xFF, "Kurzschluss", "Kurzschluss", "short circuit", "short circuit"},
    };
    for (const Row& row : rows) {
        // The order of the streamed values must follow the addColumn() calls above: language,
        // error, transmitter, receiver.
        QTest::addRow("%s de", row.name) << German << row.error << QString::fromUtf8(row.transmitterDe)
                                         << QString::fromUtf8(row.receiverDe);
        QTest::addRow("%s en", row.name) << English << row.error << QString::fromUtf8(row.transmitterEn)
                                         << QString::fromUtf8(row.receiverEn);
    }
}

void TestDeviceTexts::faultTexts()
{
    QFETCH(int, language);
    QFETCH(unsigned char, error);
    QFETCH(QString, transmitter);
    QFETCH(QString, receiver);
    ProgrammInfo.Language = language;
    CTRQBaseModule module(nullptr);
    QString tx, rx;
    module.FaultTexts(error, tx, rx);
    QCOMPARE(tx, transmitter);
    QCOMPARE(rx, receiver);
}

void TestDeviceTexts::statusTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("comport");
    QTest::addColumn<int>("portOpen");
    QTest::addColumn<int>("modelCode");
    QTest::addColumn<int>("swMajor");
    QTest::addColumn<int>("swMinor");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("version");

    // A closed port hides model and version although code 3 and version 1.14 are set; the port
    // number is still shown.
    QTest::newRow("de closed") << German << 12 << 0 << 3 << 1 << 14
                               << "Offline / COM12" << "<unbekannt>" << "<unbekannt>";
    QTest::newRow("en closed") << English << 12 << 0 << 3 << 1 << 14
                               << "offline / COM12" << "<unknown>" << "<unknown>";
    QTest::newRow("en open") << English << 3 << 1 << 3 << 1 << 14
                             << "connected / COM3" << "NVX-2000" << "SW 001.014";
    QTest::newRow("de open") << German << 3 << 1 << 5 << 2 << 7
                             << "Verbunden / COM3" << "NVX-3000" << "SW 002.007";
    // A code without a name affects only the model text; the version is still shown.
    QTest::newRow("en unknown model") << English << 3 << 1 << 7 << 1 << 14
                                      << "connected / COM3" << "<unknown>" << "SW 001.014";
    QTest::newRow("de before identification") << German << 1 << 1 << 0 << 0 << 0
                                              << "Verbunden / COM1" << "<unbekannt>" << "SW 000.000";
    // Three digits are a minimum width, not a limit: 1 is padded to 001, but 1234 is printed
    // whole.
    QTest::newRow("de wide port, large version") << German << 255 << 1 << 1 << 255 << 1234
                                                 << "Verbunden / COM255" << "NVX-6000" << "SW 255.1234";
}

void TestDeviceTexts::statusTexts()
{
    QFETCH(int, language);
    QFETCH(int, comport);
    QFETCH(int, portOpen);
    QFETCH(int, modelCode);
    QFETCH(int, swMajor);
    QFETCH(int, swMinor);
    QFETCH(QString, connection);
    QFETCH(QString, model);
    QFETCH(QString, version);

    ProgrammInfo.Language = language;
    ProgrammInfo.Comport = comport;
    CTRQBaseModule module(nullptr);
    module.PortOpen = portOpen;
    module.ModelCode = modelCode;
    module.SwMajor = swMajor;
    module.SwMinor = swMinor;

    QString a, b, c;
    module.StatusTexts(a, b, c);
    QCOMPARE(a, connection);
    QCOMPARE(b, model);
    QCOMPARE(c, version);
}

void TestDeviceTexts::deviceDataTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("portOpen");
    QTest::addColumn<QByteArray>("designation"); // bytes at 244, rest stays 0xFF
    QTest::addColumn<QByteArray>("serialBytes"); // bytes 226..228
    QTest::addColumn<QByteArray>("dateBytes");   // bytes 268..270
    QTest::addColumn<QString>("expectedDesignation");
    QTest::addColumn<QString>("expectedVersion");
    QTest::addColumn<QString>("expectedDate");
    QTest::addColumn<QString>("expectedSerial");

    // Designations fill the field's 24 bytes, here 2 letters and 22 zero bytes; the zeros are
    // expected back as blanks, see abText.
    const QByteArray ab = QByteArray("AB") + QByteArray(22, '\0');
    // Lowest byte first: 0x2A + 0x01 * 256 = 42 + 256 = 298. The bracketed form lists the same
    // bytes highest first, 000.001.042.
    const QByteArray serial("\x2A\x01\x00", 3);
    // Day, month, and year counted from 2000: 0x13 is 19, hence 05.07.2019.
    const QByteArray date("\x05\x07\x13", 3);
    const QString abText = QStringLiteral("AB") + QString(22, QLatin1Char(' '));

    for (int language : {German, English}) {
        const char* lang = language == German ? "de" : "en";
        // With the port closed the four texts are the same placeholder in both languages, even
        // though the image holds valid data.
        QTest::addRow("closed %s", lang)
            << language << 0 << ab << serial << date
            << "<unbekannt>" << "<unbekannt>" << "<unbekannt>" << "<unbekannt>";
        QTest::addRow("open %s", lang)
            << language << 1 << ab << serial << date
            << abText << "001.014" << "05.07.2019" << "298 (000.001.042)";
    }
    // Empty arrays copy nothing, so the image keeps its 0xFF fill. The bytes are formatted without
    // a range check: the year becomes 2000 + 255 = 2255 and the serial number 0xFFFFFF = 16777215.
    QTest::newRow("image still 0xFF")
        << German << 1 << QByteArray() << QByteArray() << QByteArray()
        << QString(24, QChar(0xFF)) << "001.014" << "255.255.2255" << "16777215 (255.255.255)";
    // Bytes below 0x20 (0x1F and 0x01 here) turn into blanks, but 0x7F passes through unchanged.
    // The serial bytes 00 00 01 put the 1 in the highest place, giving 65536.
    QTest::newRow("control bytes become blanks, Latin-1 kept")
        << English << 1 << QByteArray("Ma\xDF\x1F\x7F\xE4\x01 x", 9) + QByteArray(15, '\x20')
        << QByteArray("\x00\x00\x01", 3) << QByteArray("\x1F\x0C\x00", 3)
        << QString::fromUtf8("Maß \x7F" "ä  x") + QString(15, QLatin1Char(' '))
        << "001.014" << "31.12.2000" << "65536 (001.000.000)";
    // 0x80, 0x93 and 0x94 are control codes in Latin-1 but the euro sign and curly quotes in
    // Windows-1252, so a plain Latin-1 conversion would fail this row.
    QTest::newRow("Windows-1252 characters of the upper range")
        << German << 1 << QByteArray("\x80 \x93x\x94", 5) + QByteArray(19, '\x20')
        << serial << date
        << QString::fromUtf8("€ “x”") + QString(19, QLatin1Char(' '))
        << "001.014" << "05.07.2019" << "298 (000.001.042)";
    // All 24 bytes are letters with no terminating zero, so the length must come from the field
    // size.
    QTest::newRow("no trimming of a full designation")
        << German << 1 << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWX") << serial << date
        << "ABCDEFGHIJKLMNOPQRSTUVWX" << "001.014" << "05.07.2019" << "298 (000.001.042)";
}

void TestDeviceTexts::deviceDataTexts()
{
    QFETCH(int, language);
    QFETCH(int, portOpen);
    QFETCH(QByteArray, designation);
    QFETCH(QByteArray, serialBytes);
    QFETCH(QByteArray, dateBytes);
    QFETCH(QString, expectedDesignation);
    QFETCH(QString, expectedVersion);
    QFETCH(QString, expectedDate);
    QFETCH(QString, expectedSerial);

    ProgrammInfo.Language = language;
    CTRQBaseModule module(nullptr);
    module.PortOpen = portOpen;
    module.SwMajor = 1;
    module.SwMinor = 14;
    // The copy length comes from the row, so a designation must not exceed the field's 24 bytes,
    // or it would spill into the image bytes after it.
    std::memcpy(module.Eeprom + EepromLayout::Designation, designation.constData(), designation.size());
    std::memcpy(module.Eeprom + EepromLayout::SerialNumber, serialBytes.constData(), serialBytes.size());
    std::memcpy(module.Eeprom + EepromLayout::ManufDay, dateBytes.constData(), dateBytes.size());

    QString d, v, t, s;
    module.DeviceDataTexts(d, v, t, s);
    QCOMPARE(d, expectedDesignation);
    // Trailing blanks count, so an open port gives the full field length; 11 is the length of the
    // closed-port placeholder "<unbekannt>".
    QCOMPARE(d.size(), portOpen ? EepromLayout::DesignationLength : 11);
    QCOMPARE(v, expectedVersion);
    QCOMPARE(t, expectedDate);
    QCOMPARE(s, expectedSerial);
}

QTEST_GUILESS_MAIN(TestDeviceTexts)
#include "tst_device_texts.moc"
