/*
 * Converts between Windows-1252 bytes and QString in both directions and checks the flag that
 * reports whether anything was lost.
 */
#include "platform/code_page_1252.h"

#include <QtTest>

class TstCodePage : public QObject {
    Q_OBJECT
private slots:
    void everyByteComesBackUnchanged()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // Starts with the opposite of the expected value, so a call that never sets it fails.
        bool lossless = false;
        QCOMPARE(EncodeWindows1252(DecodeWindows1252(all), &lossless), all);
        QVERIFY(lossless);
    }

    void knownCharacters_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The literal is split because the f of "fung" would otherwise be read as another hex
        // digit.
        QTest::newRow("umlauts") << QByteArray("Pr\xFC" "fung \xC4\xD6\xDC\xDF") << QString::fromUtf8("Prüfung ÄÖÜß");
        QTest::newRow("euro") << QByteArray("\x80") << QString::fromUtf8("€");
        QTest::newRow("quotes and dash") << QByteArray("\x84\x93\x96") << QString::fromUtf8("„“–");
        QTest::newRow("caron and y diaeresis") << QByteArray("\x8A\x9F") << QString::fromUtf8("ŠŸ");
        // A byte without a character maps to the code point of the same number, which keeps the
        // round trip complete.
        QTest::newRow("unassigned byte") << QByteArray("\x81") << QString(QChar(0x81));
        QTest::newRow("degree") << QByteArray("\xB0") << QString::fromUtf8("°");
    }
    void knownCharacters()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeWindows1252(bytes), text);
        QCOMPARE(EncodeWindows1252(text), bytes);
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks()
    {
        bool lossless = true;
        // The emoji takes two UTF-16 units but gives a single question mark.
        QCOMPARE(EncodeWindows1252(QString::fromUtf8("a€Ωb😀c"), &lossless), QByteArray("a\x80?b?c"));
        QVERIFY(!lossless);
    }
};

QTEST_APPLESS_MAIN(TstCodePage)
#include "tst_code_page.moc"
