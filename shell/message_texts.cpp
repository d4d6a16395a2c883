/*
 * Holds the program's messages in German and English and finds one by number. A row of the table
 * answers two ids, its base id for the German text and the next number for the English one.
 * MessageText adds the current language to a base id and passes the sum to LoadMessageText, which
 * searches the rows from the top and converts the text it finds to a QString.
 */
#include "shell/message_texts.h"

#include "device/programm_info.h"

namespace {

// One message in both languages. Since a row also takes baseId + 1, two base ids must lie at least
// two apart; a row with base 101 would lose that id to the English text of row 100.
struct TMessagePair {
    int baseId;
    const char* german;
    const char* english;
};

// Kept as UTF-8 literals; the line breaks are the CR LF that the dialogs expect.
const TMessagePair MessageTable[] = {
    {100,
     "Keine Antwort vom Gerät. Bitte prüfen Sie die Verbindungen,\r\nCOM-Port-Einstellungen und die Stromversorgung des Geräts.",
     "No answer from device. Please check all cable connections,\r\ncomport settings and power supply for the device."},
    {110,
     "Im Diagnosemodus werden die Gerätefunktionen angehalten.\r\nAlle Schaltausgänge wechseln auf Unterbrechung.\r\nStellen Sie sicher, dass sich das übergeordnete Maschinensystem\r\nin einem sicheren Zustand befindet.\r\nWollen Sie fortfahren?",
     "System will be halted in Diagnostic Mode.\r\nAll outputs will change to break state.\r\nMake sure that external machinery is safe.\r\nDo you want to continue?"},
    {120,
     "Die geänderten Einstellungen werden jetzt zum Gerät übertragen.\r\nDanach wird ein Neustart durchgeführt.\r\nStellen Sie sicher, dass sich das übergeordnete Maschinensystem\r\nin einem sicheren Zustand befindet.\r\nWollen Sie fortfahren?",
     "User settings will be transmitted to the device now.\r\nThe device will perform a reset.\r\nMake sure that external machinery is safe.\r\nDo you want to continue?"},
    {130,
     "Der Diagnosemodus wird jetzt beendet.\r\nStellen Sie sicher, dass sich das übergeordnete Maschinensystem\r\nin einem sicheren Zustand befindet.",
     "System will return to normal operation\r\nMake sure that external machinery is safe."},
    {140,
     "Im Gerät ist ein interner Prüfsummenfehler aufgetreten",
     "The connected device has an internal checksum error"},
    {150,
     "Das Gerät besitzt eine frühere Softwareversion,\r\ndie von ZazERA nicht unterstützt wird",
     "Found device with earlier software version.\r\nDevice not supported by this version of ZazERA."},
    {160,
     "Das Gerät besitzt eine neuere Software.\r\nMöglicherweise ist ein Update für ZazERA verfügbar.",
     "Found device with newer software version.\r\nYou may check for updates of ZazERA."},
    {170,
     "Das Gerät ist nicht im Normalmodus!\r\nBitte beenden Sie den Testmodus am Gerät!",
     "Device is not operating in normal mode.\r\nPlease exit the diagnostic mode."},
    {180,
     "Das angeschlossene Gerät gehört nicht zur\r\nProduktfamilie NVX6000/8000/2000.",
     "The connected device is not member of the\r\nNVX6000/8000/2000 product family."},
    {190,
     "Der angeschlossene Gerätetyp wird\r\nvon dieser Software nicht unterstützt.",
     "The connected device is not supported\r\nby this software."},
    {200,
     "Das Gerät besitzt die Softwareversion V001 oder V002.\r\nBitte benutzen Sie ZazERA 1.2.2",
     "Found device with software version V001 or V002.\r\nPlease use ZazERA 1.2.2"},
    {210,
     "Das Gerät besitzt nicht den erforderlichen Softwarestand",
     "Found device with a not supported software version"},
    {220,
     "Die Prüfsumme für die Usereinstellungen ist nicht korrekt.\r\nDer Fehler läßt sich durch erneutes Übertragen der Usereinstellungen beheben.",
     "The checksum of the user setup memory is not correct.\r\nPlease reload the user setup."},
    {230,
     "Bitte berichtigen Sie zuerst die Usereinstellungen!",
     "Please reload the user setup first."},
};

}  // namespace

// Id 111, for example, matches neither 100 nor 101 in the first row, then equals 110 + 1 in the
// second and gives the English diagnostic question.
QString LoadMessageText(int id)
{
    // The first match wins, so a duplicate base id further down would never be reached.
    for (const TMessagePair& pair : MessageTable) {
        if (id == pair.baseId)
            return QString::fromUtf8(pair.german);
        if (id == pair.baseId + 1)
            return QString::fromUtf8(pair.english);
    }
    // Ids between the pairs, such as 102, end here.
    return QString();
}

// Works for Language 0 (German) and 1 (English). A value of 2 would turn base 100 into 102 and
// give an empty text, and 10 would reach the German text of the next message.
QString MessageText(int baseId) { return LoadMessageText(baseId + ProgrammInfo.Language); }
