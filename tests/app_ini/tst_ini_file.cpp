/*
 * Checks TIniFile against real files in a temporary directory, comparing either the value read or
 * the complete bytes left on disk. The data-driven tests put a row's bytes at one shared path,
 * open a TIniFile on it and ask for a key. Writing takes two steps, a Write call on the object and
 * then UpdateFile, and the disk is compared only after the second. Refusals are expected as
 * EPlatformError: from WriteString for text the file cannot hold, from UpdateFile for a path that
 * cannot be written.
 */
#include "platform/ini_file.h"
#include "platform/platform_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "file_bytes.h"

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and again for each data row; a failure skips
    // that test, so none works in a directory that could not be created.
    void init() { QVERIFY(dir_.isValid()); }

    void readsLikeProfileFunctions_data();
    void readsLikeProfileFunctions();
    void readsIntegers_data();
    void readsIntegers();
    void writesInPlace_data();
    void writesInPlace();
    void unchangedValuesKeepTheirBytes();
    void refusesWhatTheFileCannotHold_data();
    void refusesWhatTheFileCannotHold();
    void unwritableFileRaises();
    void nonRegularFileIsNotReadOrReplaced_data();
    void nonRegularFileIsNotReadOrReplaced();

private:
    // The directory lives as long as the test object, so test.ini survives from one row to the
    // next until a test overwrites or removes it.
    QString Path() const { return dir_.filePath("test.ini"); }
    QTemporaryDir dir_;
};

void TestIniFile::readsLikeProfileFunctions_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Same text as the default that readsLikeProfileFunctions passes to ReadString. A row
    // expecting it says the key must not be found, which differs from a key found with an empty
    // value.
    const QString missing = "<missing>";
    QTest::newRow("plain") << QByteArray("[General]\nSetFile=a.set\n") << "General" << "SetFile" << "a.set";
    QTest::newRow("names in any case") << QByteArray("[gEnErAl]\nSETFILE=a.set\n") << "General" << "SetFile"
                                       << "a.set";
    // Blanks go at the outer ends of section, key and value, also inside the brackets; the one
    // within "my file.set" stays.
    QTest::newRow("blanks trimmed") << QByteArray("  [ General ]  \n\t SetFile =  my file.set \t\n") << "General"
                                    << "SetFile" << "my file.set";
    QTest::newRow("first key wins") << QByteArray("[General]\nKey=1\nkey=2\n") << "General" << "Key" << "1";
    // Key stands only in the second [General], so getting the default shows that sections of the
    // same name are not merged.
    QTest::newRow("first section wins") << QByteArray("[General]\nA=1\n[General]\nKey=2\n") << "General" << "Key"
                                        << missing;
    QTest::newRow("key of another section") << QByteArray("[Other]\nKey=1\n[General]\n") << "General" << "Key"
                                            << missing;
    QTest::newRow("key before any section") << QByteArray("Key=1\n[General]\n") << "General" << "Key" << missing;
    // Asks for ";Key" literally: a reader that only split lines at '=' would find it and return 1.
    QTest::newRow("comment is no key") << QByteArray("[General]\n;Key=1\n") << "General" << ";Key" << missing;
    QTest::newRow("empty value") << QByteArray("[General]\nKey=\n") << "General" << "Key" << "";
    QTest::newRow("value keeps later =") << QByteArray("[General]\nKey=a=b\n") << "General" << "Key" << "a=b";
    QTest::newRow("CR LF") << QByteArray("[General]\r\nKey=1\r\n") << "General" << "Key" << "1";
    QTest::newRow("no final line end") << QByteArray("[General]\nKey=1") << "General" << "Key" << "1";
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF[General]\nKey=1\n") << "General" << "Key"
                                           << "1";
    // The literal is split after \xFC because a hex escape takes every hex digit that follows, and
    // the 'f' of "fung" is one. Bytes 0x80 and 0x9F tell Windows-1252 from Latin-1, which has
    // control characters there.
    QTest::newRow("Windows-1252 value") << QByteArray("[General]\nKey=C:\\Daten\\Pr\xFC" "fung \x80\x9F.set\n")
                                        << "General" << "Key" << QString::fromUtf8("C:\\Daten\\Prüfung €Ÿ.set");
    // Names are written without their outer blanks; asked for with them,
    // they still find their lines.
    QTest::newRow("asked with blanks around the names") << QByteArray("[General]\nSetFile=a.set\n") << " General\t"
                                                        << " SetFile " << "a.set";
    // 0xC3 0xBC is ü in UTF-8 but must come back as Ã and ¼: the encoding is not guessed from the
    // content.
    QTest::newRow("UTF-8 bytes are two characters") << QByteArray("[General]\nKey=j\xC3\xBCrgen\n") << "General"
                                                    << "Key" << QString::fromUtf8("jÃ¼rgen");
}

void TestIniFile::readsLikeProfileFunctions()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    WriteBytes(Path(), content);
    QCOMPARE(TIniFile(Path()).ReadString(section, key, "<missing>"), value);
}

void TestIniFile::readsIntegers_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << QByteArray("12") << 12;
    QTest::newRow("plus sign") << QByteArray("+3") << 3;
    QTest::newRow("negative") << QByteArray("-4") << -4;
    QTest::newRow("blanks") << QByteArray("  5 ") << 5;
    // -99 is the default given to ReadInteger, so these rows want the whole value rejected;
    // "12abc" must not be cut to 12.
    QTest::newRow("text") << QByteArray("abc") << -99;
    QTest::newRow("trailing text") << QByteArray("12abc") << -99;
    QTest::newRow("fraction") << QByteArray("1.5") << -99;
    QTest::newRow("empty") << QByteArray("") << -99;
    // Above 2147483647, so the default is expected rather than a wrapped or clamped number.
    QTest::newRow("beyond int") << QByteArray("99999999999") << -99;
}

void TestIniFile::readsIntegers()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    WriteBytes(Path(), "[S]\nKey=" + value + "\n");
    QCOMPARE(TIniFile(Path()).ReadInteger("S", "Key", -99), expected);
}

void TestIniFile::writesInPlace_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("new file") << QByteArray() << "General" << "Key" << "1" << QByteArray("[General]\nKey=1\n");
    // The line keeps its indentation, the file's spelling "key", the blanks around '=' and its CR
    // LF; only the blanks after the old value go.
    QTest::newRow("value replaced, layout kept")
        << QByteArray("; c\r\n[General]\r\n  key = 0   \r\nNext=2\r\n") << "GENERAL" << "Key" << "1"
        << QByteArray("; c\r\n[General]\r\n  key = 1\r\nNext=2\r\n");
    // The key goes directly below A=1, not below the blank line and comment that lead into
    // [Other].
    QTest::newRow("new key after the section's last key")
        << QByteArray("[General]\r\nA=1\r\n\r\n; next\r\n[Other]\r\nB=2\r\n") << "General" << "Key" << "x"
        << QByteArray("[General]\r\nA=1\r\nKey=x\r\n\r\n; next\r\n[Other]\r\nB=2\r\n");
    QTest::newRow("new key into empty section") << QByteArray("[General]\n[Other]\n") << "General" << "Key" << "x"
                                                << QByteArray("[General]\nKey=x\n[Other]\n");
    // B=2 has no line end; without completing it first, the header would run on as "B=2[General]".
    QTest::newRow("new section appended, last line completed")
        << QByteArray("[Other]\r\nB=2") << "General" << "Key" << "x"
        << QByteArray("[Other]\r\nB=2\r\n[General]\r\nKey=x\r\n");
    QTest::newRow("first of duplicate keys updated") << QByteArray("[G]\nK=1\nK=2\n") << "G" << "K" << "3"
                                                     << QByteArray("[G]\nK=3\nK=2\n");
    // The K in the second [G] is left alone, because reading looks only in the first; a K updated
    // there would not be found again.
    QTest::newRow("first of duplicate sections updated")
        << QByteArray("[G]\nA=1\n[G]\nK=2\n") << "G" << "K" << "3" << QByteArray("[G]\nA=1\nK=3\n[G]\nK=2\n");
    QTest::newRow("mixed line ends kept") << QByteArray("[G]\nK=1\r\nL=2\n") << "G" << "K" << "5"
                                          << QByteArray("[G]\nK=5\r\nL=2\n");
    QTest::newRow("value in Windows-1252") << QByteArray("[G]\nK=1\n") << "G" << "K" << QString::fromUtf8("Müller €")
                                           << QByteArray("[G]\nK=M\xFCller \x80\n");
    QTest::newRow("names with blanks around them update their line")
        << QByteArray("[General]\nKey=1\n") << " General " << "\tKey " << "2" << QByteArray("[General]\nKey=2\n");
    QTest::newRow("bytes of other lines kept")
        << QByteArray("[Old]\nName=M\xFC ller\n[G]\nK=1\n") << "G" << "K" << "2"
        << QByteArray("[Old]\nName=M\xFC ller\n[G]\nK=2\n");
}

void TestIniFile::writesInPlace()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    // Drops what the previous row left. A row with empty "before" needs the file absent, not
    // merely empty.
    QFile::remove(Path());
    if (!before.isEmpty())
        WriteBytes(Path(), before);
    TIniFile ini(Path());
    ini.WriteString(section, key, value);
    ini.UpdateFile();
    QCOMPARE(ReadBytes(Path()), after);
}

void TestIniFile::unchangedValuesKeepTheirBytes()
{
    // 0x81 has no character assigned in Windows-1252, and "B = 0 " ends in a blank that replacing
    // the value would drop, so both lines show whether an equal value leaves the line alone.
    const QByteArray original("[G]\r\nK=C:\\Daten\\Pr\xFC" "fung\x81.set\r\nB = 0 \r\n");
    WriteBytes(Path(), original);
    TIniFile ini(Path());
    ini.WriteString("G", "K", ini.ReadString("G", "K", QString()));
    ini.WriteBool("G", "B", false);
    // The file is written even when nothing changed, with the same bytes.
    QVERIFY(QFile::remove(Path()));
    // With the file removed, the original bytes can only come from what the object already holds.
    ini.UpdateFile();
    QCOMPARE(ReadBytes(Path()), original);
}

void TestIniFile::refusesWhatTheFileCannotHold_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("value with LF") << "G" << "K" << "a\n[G]\nK=evil";
    QTest::newRow("value with CR") << "G" << "K" << "a\rb";
    QTest::newRow("value outside Windows-1252") << "G" << "K" << QString::fromUtf8("/home/\u4E2D.set");
    // Would be written as "K=x=1", which reads back as key K with value "x=1".
    QTest::newRow("key with =") << "G" << "K=x" << "1";
    QTest::newRow("key that is a section") << "G" << "[K]" << "1";
    // Outer blanks are not part of a name, so a single blank leaves nothing.
    QTest::newRow("empty key") << "G" << " " << "1";
    QTest::newRow("section with ]") << "G]x" << "K" << "1";
    QTest::newRow("section with LF") << "G\nH" << "K" << "1";
    // Written as '?', these names could never be found again.
    QTest::newRow("key outside Windows-1252") << "G" << QString::fromUtf8("K\u0100") << "1";
    QTest::newRow("section outside Windows-1252") << QString::fromUtf8("\u4E2D") << "K" << "1";
}

void TestIniFile::refusesWhatTheFileCannotHold()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QByteArray original("[G]\nK=1\n");
    WriteBytes(Path(), original);
    TIniFile ini(Path());
    QVERIFY_THROWS_EXCEPTION(EPlatformError, ini.WriteString(section, key, value));
    // A refused write must leave no trace in the object either: saving afterwards still gives the
    // original bytes.
    ini.UpdateFile();
    QCOMPARE(ReadBytes(Path()), original);
}

void TestIniFile::unwritableFileRaises()
{
    // Neither opening a path in a nonexistent directory nor setting a value may raise; the error
    // is due only when the file is saved.
    TIniFile ini(dir_.filePath("no/such/dir/test.ini"));
    ini.WriteInteger("G", "K", 1);
    QVERIFY_THROWS_EXCEPTION(EPlatformError, ini.UpdateFile());
}

void TestIniFile::nonRegularFileIsNotReadOrReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << "directory";
    QTest::newRow("FIFO") << "fifo";
}

void TestIniFile::nonRegularFileIsNotReadOrReplaced()
{
    QFETCH(QString, kind);
    // A regular test.ini left by an earlier test would make mkdir and mkfifo fail, as the name
    // would be taken.
    QFile::remove(Path());
    if (kind == "directory")
        QVERIFY(QDir(dir_.path()).mkdir("test.ini"));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(Path()).constData(), 0644), 0);
    // Opening a FIFO for reading would wait for a writer that never comes.
    TIniFile ini(Path());
    QCOMPARE(ini.ReadInteger("G", "K", 7), 7);
    ini.WriteInteger("G", "K", 1);
    QVERIFY_THROWS_EXCEPTION(EPlatformError, ini.UpdateFile());
    // Taken after the failed UpdateFile, so it shows whether the directory or FIFO is still there
    // and was not swapped for a regular file.
    const QFileInfo after(Path());
    QVERIFY(after.exists());
    QVERIFY(!after.isFile());
    // The next row needs the name free. rmdir removes only an empty directory, so this also fails
    // if anything was left inside it.
    if (kind == "directory")
        QVERIFY(QDir(dir_.path()).rmdir("test.ini"));
    else
        QVERIFY(QFile::remove(Path()));
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_ini_file.moc"
