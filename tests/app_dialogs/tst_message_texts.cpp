/*
 * Compares the program's message table with the exact wording expected in German and English.
 * LoadMessageText is tested with full ids, where the last digit selects the language, and
 * MessageText with a base id that it completes from the global ProgrammInfo.Language. Ids outside
 * the table must give an empty string. A last pass over the whole id range checks the numbering
 * scheme and the line breaks without regard to wording.
 */
#include "device/programm_info.h"
#include "shell/message_texts.h"

#include <QtTest>

class TestMessageTexts : public QObject {
    Q_OBJECT

private slots:
    // Language is global, so the one test that switches it to English must not pass that on to the
    // next.
    void cleanup() { ProgrammInfo.Language = 0; }

    void everyMessageInBothLanguages_data();
    void everyMessageInBothLanguages();
    void unknownIdIsEmpty_data();
    void unknownIdIsEmpty();
    void messageTextFollowsLanguage();
    void lineBreaksAreCrLfInside();
};

// Ids go in steps of ten, with 0 as the last digit for German and 1 for English: 220 and 221 are
// the same message. That makes 14 messages from 100 to 231, and 28 rows, each named after its id.
// A new message needs both rows here and a higher upper bound in the line break test.
void TestMessageTexts::everyMessageInBothLanguages_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    // The umlauts are UTF-8 bytes in the source and have to be decoded explicitly. Line breaks are
    // written out as \r\n because the comparison is exact.
    QTest::newRow("100") << 100 << QString::fromUtf8("Keine Antwort vom Gerät. Bitte prüfen Sie die Verbindungen,\r\nCOM-Port-Einstellungen und die Stromversorgung des Geräts.");
    QTest::newRow("101") << 101 << QString::fromUtf8("No answer from device. Please check all cable connections,\r\ncomport settings and power supply for the device.");
    QTest::newRow("110") << 110 << QString::fromUtf8("Im Diagnosemodus werden die Gerätefunktionen angehalten.\r\nAlle Schaltausgänge wechseln auf Unterbrechung.\r\nStellen Sie sicher, dass sich das übergeordnete Maschinensystem\r\nin einem sicheren Zustand befindet.\r\nWollen Sie fortfahren?");
    QTest::newRow("111") << 111 << QString::fromUtf8("System will be halted in Diagnostic Mode.\r\nAll outputs will change to break state.\r\nMake sure that external machinery is safe.\r\nDo you want to continue?");
    QTest::newRow("120") << 120 << QString::fromUtf8("Die geänderten Einstellungen werden jetzt zum Gerät übertragen.\r\nDanach wird ein Neustart durchgeführt.\r\nStellen Sie sicher, dass sich das übergeordnete Maschinensystem\r\nin einem sicheren Zustand befindet.\r\nWollen Sie fortfahren?");
    QTest::newRow("121") << 121 << QString::fromUtf8("User settings will be transmitted to the device now.\r\nThe device will perform a reset.\r\nMake sure that external machinery is safe.\r\nDo you want to continue?");
    QTest::newRow("130") << 130 << QString::fromUtf8("Der Diagnosemodus wird jetzt beendet.\r\nStellen Sie sicher, dass sich das übergeordnete Maschinensystem\r\nin einem sicheren Zustand befindet.");
    QTest::newRow("131") << 131 << QString::fromUtf8("System will return to normal operation\r\nMake sure that external machinery is safe.");
    QTest::newRow("140") << 140 << QString::fromUtf8("Im Gerät ist ein interner Prüfsummenfehler aufgetreten");
    QTest::newRow("141") << 141 << QString::fromUtf8("The connected device has an internal checksum error");
    QTest::newRow("150") << 150 << QString::fromUtf8("Das Gerät besitzt eine frühere Softwareversion,\r\ndie von ZazERA nicht unterstützt wird");
    QTest::newRow("151") << 151 << QString::fromUtf8("Found device with earlier software version.\r\nDevice not supported by this version of ZazERA.");
    QTest::newRow("160") << 160 << QString::fromUtf8("Das Gerät besitzt eine neuere Software.\r\nMöglicherweise ist ein Update für ZazERA verfügbar.");
    QTest::newRow("161") << 161 << QString::fromUtf8("Found device with newer software version.\r\nYou may check for updates of ZazERA.");
    QTest::newRow("170") << 170 << QString::fromUtf8("Das Gerät ist nicht im Normalmodus!\r\nBitte beenden Sie den Testmodus am Gerät!");
    QTest::newRow("171") << 171 << QString::fromUtf8("Device is not operating in normal mode.\r\nPlease exit the diagnostic mode.");
    QTest::newRow("180") << 180 << QString::fromUtf8("Das angeschlossene Gerät gehört nicht zur\r\nProduktfamilie NVX6000/8000/2000.");
    QTest::newRow("181") << 181 << QString::fromUtf8("The connected device is not member of the\r\nNVX6000/8000/2000 product family.");
    QTest::newRow("190") << 190 << QString::fromUtf8("Der angeschlossene Gerätetyp wird\r\nvon dieser Software nicht unterstützt.");
    QTest::newRow("191") << 191 << QString::fromUtf8("The connected device is not supported\r\nby this software.");
    QTest::newRow("200") << 200 << QString::fromUtf8("Das Gerät besitzt die Softwareversion V001 oder V002.\r\nBitte benutzen Sie ZazERA 1.2.2");
    QTest::newRow("201") << 201 << QString::fromUtf8("Found device with software version V001 or V002.\r\nPlease use ZazERA 1.2.2");
    QTest::newRow("210") << 210 << QString::fromUtf8("Das Gerät besitzt nicht den erforderlichen Softwarestand");
    QTest::newRow("211") << 211 << QString::fromUtf8("Found device with a not supported software version");
    QTest::newRow("220") << 220 << QString::fromUtf8("Die Prüfsumme für die Usereinstellungen ist nicht korrekt.\r\nDer Fehler läßt sich durch erneutes Übertragen der Usereinstellungen beheben.");
    QTest::newRow("221") << 221 << QString::fromUtf8("The checksum of the user setup memory is not correct.\r\nPlease reload the user setup.");
    QTest::newRow("230") << 230 << QString::fromUtf8("Bitte berichtigen Sie zuerst die Usereinstellungen!");
    QTest::newRow("231") << 231 << QString::fromUtf8("Please reload the user setup first.");
}

void TestMessageTexts::everyMessageInBothLanguages()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    // The id alone decides the language here. Language is 0 throughout this test, yet the odd ids
    // must still give the English text.
    QCOMPARE(LoadMessageText(id), text);
}

// The ids lie around the edges of the table: 99 just below the first, 102 to 109 in the gap after
// a pair, 232 just above the last, 240 where the next pair would begin, and zero and a negative
// number.
void TestMessageTexts::unknownIdIsEmpty_data()
{
    QTest::addColumn<int>("id");
    for (int id : {-1, 0, 99, 102, 105, 109, 232, 240, 1000})
        QTest::newRow(QByteArray::number(id)) << id;
}

void TestMessageTexts::unknownIdIsEmpty()
{
    QFETCH(int, id);
    QVERIFY(LoadMessageText(id).isEmpty());
}

// One constant yields two texts, those of ids 230 and 231 in the table above, depending on
// Language at the time of the call. Nothing may be kept from the first call.
void TestMessageTexts::messageTextFollowsLanguage()
{
    ProgrammInfo.Language = 0;
    QCOMPARE(MessageText(MessageId::CorrectUserSetup), QString("Bitte berichtigen Sie zuerst die Usereinstellungen!"));
    ProgrammInfo.Language = 1;
    QCOMPARE(MessageText(MessageId::CorrectUserSetup), QString("Please reload the user setup first."));
}

// Walks through every number from 100 to 231, gaps included, so it also covers texts whose rows
// above were copied with a wrong line break.
void TestMessageTexts::lineBreaksAreCrLfInside()
{
    for (int id = 100; id <= 231; ++id) {
        const QString text = LoadMessageText(id);
        // Only last digits 0 and 1 may hold a text, and both must: 131 % 10 is 1, so a text is
        // required, while 132 % 10 is 2 and must be empty. A message missing in one language fails
        // here too.
        QCOMPARE(text.isEmpty(), id % 10 > 1);
        // Equal counts mean that no line feed stands without its carriage return. "a\r\nb\nc"
        // would count two line feeds but one pair. The next line does the same for a lone carriage
        // return.
        QCOMPARE(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
        QCOMPARE(text.count(QLatin1Char('\r')), text.count(QStringLiteral("\r\n")));
        // Breaks belong between lines only. The empty texts of the gaps pass this and the counts
        // above trivially.
        QVERIFY(!text.endsWith(QLatin1Char('\n')));
    }
}

QTEST_MAIN(TestMessageTexts)
#include "tst_message_texts.moc"
