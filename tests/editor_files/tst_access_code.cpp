/*
 * Checks typed key sequences against an access code of which only the SHA-256 hash is configured.
 * A test writes an INI file, LoadEditorAccessCode takes the hash from it, and IsEditorAccessCode
 * then judges the typed text. The loaded hash is state shared by the whole program, so init() puts
 * the default back before each test or row. The temporary folder is shared as well, and an INI
 * file stays there until a later test overwrites or removes it.
 */
#include "editor/access_code.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A code of the tests' own, configured through the INI file as a user would.
const QString TestCode = QStringLiteral("kelpmoor");

QByteArray HashOf(const QString& code)
{
    return QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Sha256).toHex();
}

bool Typed(const QString& keys) { return IsEditorAccessCode(keys); }

void WriteIni(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A failed QVERIFY leaves only this helper. The calling test is marked as failed but runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

}  // namespace

class TestAccessCode : public QObject {
    Q_OBJECT

private slots:
    void init();
    void configuredCodeMatchesExactly_data();
    void configuredCodeMatchesExactly();
    void withoutSettingTheDefaultHolds_data();
    void withoutSettingTheDefaultHolds();
    void malformedSettingMatchesNothing();
    void settingIsNeverWritten();

private:
    QString IniPath() const { return dir_.filePath("zazera.ini"); }
    void ConfigureTestCode()
    {
        // Section and key are in lower case, blanks surround the equals sign and the hash is in
        // upper case. The row that expects a match therefore also proves that the reader accepts
        // all of these spellings.
        WriteIni(IniPath(), "[General]\r\nLanguage=0\r\n[editor]\r\naccesscode = " + HashOf(TestCode).toUpper() + "\r\n");
        LoadEditorAccessCode(IniPath());
    }
    QTemporaryDir dir_;
};

void TestAccessCode::init()
{
    QVERIFY(dir_.isValid());
    SetEditorAccessCodeHash(DefaultEditorAccessCodeHash());
}

void TestAccessCode::configuredCodeMatchesExactly_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("matches");
    QTest::newRow("the code") << TestCode << true;
    QTest::newRow("upper case") << TestCode.toUpper() << false;
    // Index 3 is the p, so the typed text becomes "kelxmoor", with the length unchanged.
    QTest::newRow("one wrong letter") << QString(TestCode).replace(3, 1, 'x') << false;
    QTest::newRow("a character before it") << " " + TestCode << false;
    QTest::newRow("one letter short") << TestCode.chopped(1) << false;
    // The backspace counts as a typed character and does not delete the x before it.
    QTest::newRow("backspace does not help") << "x\b" + TestCode << false;
    QTest::newRow("a character after it") << TestCode + "a" << false;
    QTest::newRow("empty") << QString() << false;
}

void TestAccessCode::configuredCodeMatchesExactly()
{
    QFETCH(QString, keys);
    QFETCH(bool, matches);
    ConfigureTestCode();
    QCOMPARE(Typed(keys), matches);
}

void TestAccessCode::withoutSettingTheDefaultHolds_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("no section") << QByteArray("[General]\r\nLanguage=1\r\n");
    QTest::newRow("empty value") << QByteArray("[Editor]\r\nAccessCode=\r\n");
}

void TestAccessCode::withoutSettingTheDefaultHolds()
{
    QFETCH(QByteArray, ini);
    // Another code is loaded first, so the second load has to bring the default back actively.
    // Merely leaving the current hash alone would fail here.
    ConfigureTestCode();
    QFile::remove(IniPath());
    // An empty row stands for a missing file, not for an empty one, so nothing is written after
    // the removal.
    if (!ini.isEmpty())
        WriteIni(IniPath(), ini);
    LoadEditorAccessCode(IniPath());
    QCOMPARE(EditorAccessCodeHash(), DefaultEditorAccessCodeHash());
    QVERIFY(!Typed(TestCode));
}

void TestAccessCode::malformedSettingMatchesNothing()
{
    // A plain code in place of its hash unlocks nothing, not even itself.
    WriteIni(IniPath(), "[Editor]\r\nAccessCode=" + TestCode.toUtf8() + "\r\n");
    LoadEditorAccessCode(IniPath());
    QVERIFY(!Typed(TestCode));
    QVERIFY(!Typed(QString()));
}

void TestAccessCode::settingIsNeverWritten()
{
    const QByteArray content = "[Editor]\r\nAccessCode=" + HashOf(TestCode) + "\r\n";
    WriteIni(IniPath(), content);
    LoadEditorAccessCode(IniPath());
    QFile file(IniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The comparison covers the raw bytes, so even a load that only rewrote line ends or letter
    // case would be noticed.
    QCOMPARE(file.readAll(), content);
}

QTEST_GUILESS_MAIN(TestAccessCode)
#include "tst_access_code.moc"
