/*
 * Turns mode bytes, error bytes, version fields and the EEPROM image into display texts. The
 * methods write their results through reference parameters and look up the language on each call,
 * so a changed language shows when the text is next asked for. The two methods about the connected
 * device put placeholders in first and return early while PortOpen is 0, so values left from an
 * earlier connection do not show.
 */
#include "device/trqmodule.h"

#include "device/model_names.h"
#include "device/programm_info.h"
#include "platform/code_page_1252.h"

#include <QByteArray>

namespace {

constexpr unsigned char ChannelOffBit = 0x20;
constexpr unsigned char ManualModeBit = 0x08;
constexpr unsigned char DarkSwitchingBit = 0x10;

// The texts follow the program-wide language: 0 German, any other English.
QString ByLanguage(const char* german, const char* english)
{
    return QString::fromUtf8(ProgrammInfo.Language == 0 ? german : english);
}

QString Placeholder()
{
    return ByLanguage("<unbekannt>", "<unknown>");
}

// One fault pair: the lower bit (short circuit) wins over the upper one.
QString FaultText(unsigned pair)
{
    if (pair & 1u)
        return ByLanguage("Kurzschluss", "short circuit");
    if (pair & 2u)
        return ByLanguage("Unterbrechung", "open circuit");
    return QStringLiteral("OK");
}

// The designation shown as stored, but with control bytes as blanks so that
// it always has its full 24 characters.
QString DesignationText(const unsigned char* eeprom)
{
    // The length is given explicitly, so a zero byte does not end the text early, and the bytes
    // are a copy, so blanking them leaves the image alone.
    QByteArray bytes(reinterpret_cast<const char*>(eeprom + EepromLayout::Designation),
                     EepromLayout::DesignationLength);
    for (char& c : bytes) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and
        // accented letters would turn into blanks.
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    }
    return DecodeWindows1252(bytes);
}

QString SerialText(const unsigned char* eeprom)
{
    const int low = eeprom[EepromLayout::SerialNumber];
    const int middle = eeprom[EepromLayout::SerialNumber + 1];
    const int high = eeprom[EepromLayout::SerialNumber + 2];
    // The lowest byte comes first in the image: bytes 1, 2, 0 give 0 * 65536 + 2 * 256 + 1, shown
    // as "513 (000.002.001)".
    const long serial = high * 65536L + middle * 256L + low;
    return QString::asprintf("%ld (%.3d.%.3d.%.3d)", serial, high, middle, low);
}

QString DateText(const unsigned char* eeprom)
{
    // The year byte counts from 2000: day 5, month 3, year 24 gives "05.03.2024".
    return QString::asprintf("%.2d.%.2d.%.4d", eeprom[EepromLayout::ManufDay],
                             eeprom[EepromLayout::ManufMonth],
                             eeprom[EepromLayout::ManufYear] + 2000);
}

} // namespace

void CTRQBaseModule::ModeText(unsigned char mode, QString& text) const
{
    // Off is tested first, so a mode with both bits set, such as 0x28, reads as off.
    if (mode & ChannelOffBit)
        text = ByLanguage("Deaktiviert", "OFF");
    else if (mode & ManualModeBit)
        text = ByLanguage("Manuell", "manual");
    else
        text = ByLanguage("Automatisch", "automatic");
}

void CTRQBaseModule::SwitchingText(unsigned char mode, QString& text) const
{
    text = (mode & DarkSwitchingBit) ? ByLanguage("Dunkelschaltung", "dark mode")
                                     : ByLanguage("Hellschaltung", "light mode");
}

void CTRQBaseModule::FaultTexts(unsigned char error, QString& transmitter, QString& receiver) const
{
    // Bits 0..1 belong to the transmitter, bits 2..3 to the receiver: 0x09 gives a short circuit
    // for the first and an open circuit for the second.
    transmitter = FaultText(error & 0x03u);
    receiver = FaultText((error >> 2) & 0x03u);
}

void CTRQBaseModule::StatusTexts(QString& connection, QString& model, QString& version) const
{
    // The status bar always shows the short port name, whatever the number.
    const QString port = QString::asprintf("COM%d", ProgrammInfo.Comport);
    connection = ByLanguage("Offline / ", "offline / ") + port;
    model = Placeholder();
    version = Placeholder();
    if (PortOpen == 0)
        return;

    connection = ByLanguage("Verbunden / ", "connected / ") + port;
    const QString name = ModelName(ModelCode);
    // A model code without a name keeps the placeholder.
    if (!name.isEmpty())
        model = name;
    version = QString::asprintf("SW %.3d.%.3d", SwMajor, SwMinor);
}

void CTRQBaseModule::DeviceDataTexts(QString& designation, QString& version, QString& date,
                                     QString& serial) const
{
    // These four stay German in both languages until a device is connected.
    const QString unknown = QStringLiteral("<unbekannt>");
    designation = unknown;
    version = unknown;
    date = unknown;
    serial = unknown;
    if (PortOpen == 0)
        return;

    designation = DesignationText(Eeprom);
    version = QString::asprintf("%.3d.%.3d", SwMajor, SwMinor);
    date = DateText(Eeprom);
    serial = SerialText(Eeprom);
}
