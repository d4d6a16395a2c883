// The compiled help file read back through chmlib: its context map gives
// every id the program uses its topic, and every link and picture of every
// topic names a file that the help file holds.
#include "help_topics.h"

#include "platform/chm_file.h"

#include <QRegularExpression>
#include <QtTest>
#include <algorithm>

// The tests share one opened help file and only read from it, so none depends on what another left
// behind.
class TestHelpFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void mapHoldsExactlyTheProgramsIds();
    void topicOfEveryContextId_data();
    void topicOfEveryContextId();
    void contextTargetsArePathsInsideTheFile();
    void linksAndPicturesResolve();
    void unknownIdHasNoTopic_data();
    void unknownIdHasNoTopic();
    void notAHelpFile();
    void topicTextDecoding_data();
    void topicTextDecoding();

private:
    TChmFile file_;
};

// Qt Test runs this first and skips the test functions when it fails, so they use file_ without
// checking that it is open.
void TestHelpFile::initTestCase() { QVERIFY2(file_.Open(QStringLiteral(ZAZERA_HELP_FILE)), ZAZERA_HELP_FILE); }

void TestHelpFile::mapHoldsExactlyTheProgramsIds()
{
    // The map's own order does not matter, so its ids are sorted before the comparison. Comparing
    // whole lists catches an absent id, an extra one and a duplicate alike.
    QList<int> ids = file_.ContextIds();
    std::sort(ids.begin(), ids.end());
    QList<int> expected;
    for (const THelpTopic& topic : ProgramHelpTopics())
        expected.append(topic.contextId);
    QCOMPARE(ids, expected);
}

void TestHelpFile::topicOfEveryContextId_data()
{
    QTest::addColumn<int>("contextId");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    for (const THelpTopic& topic : ProgramHelpTopics())
        QTest::addRow("%d", topic.contextId)
            << topic.contextId << QString::fromLatin1(topic.file) << QString::fromUtf8(topic.title);
}

void TestHelpFile::topicOfEveryContextId()
{
    QFETCH(int, contextId);
    QFETCH(QString, file);
    QFETCH(QString, title);
    QCOMPARE(file_.TopicOfContext(contextId), file);
    // The page is fetched by the path from the table and decoded before the search, since umlauts
    // in a title match only after decoding. On failure the first 300 characters of the page are
    // printed.
    const QString html = DecodeHelpHtml(file_.Read(file));
    QVERIFY2(html.contains("<title>" + title + "</title>"), qPrintable(html.left(300)));
    QVERIFY2(html.contains("<h1>" + title + "</h1>"), qPrintable(html.left(300)));
}

void TestHelpFile::contextTargetsArePathsInsideTheFile()
{
    // The shipped file must not name the machine it was built on: a target
    // is the topic's path exactly as the file's own directory lists it.
    const QStringList files = file_.Files();
    const QStringList buildPlaces = {QStringLiteral(ZAZERA_SOURCE_DIR), QStringLiteral(ZAZERA_BUILD_DIR)};
    // Faults are collected, so one run names all bad targets and not just the first.
    QStringList bad;
    for (int contextId : file_.ContextIds()) {
        const QString target = file_.ContextTarget(contextId);
        // Case counts: a target "/Main.htm" is bad when the directory lists "/main.htm".
        const bool listed = files.contains(target, Qt::CaseSensitive);
        const bool namesBuildPlace = std::any_of(buildPlaces.begin(), buildPlaces.end(),
                                                 [&](const QString& place) { return target.contains(place); });
        if (!listed || namesBuildPlace)
            bad << QStringLiteral("%1: \"%2\"").arg(contextId).arg(target);
    }
    // With an empty map the loop would find nothing to complain about; this comparison keeps that
    // from passing.
    QCOMPARE(file_.ContextIds().size(), ProgramHelpTopics().size());
    QVERIFY2(bad.isEmpty(), qPrintable(QStringLiteral("bad map targets: ") + bad.join(QStringLiteral("; "))));
}

void TestHelpFile::linksAndPicturesResolve()
{
    // Captures a double-quoted href or src up to a '#'. From "editor.htm#top" it takes
    // "editor.htm", while a bare "#top" does not match, as it stays on the same page.
    static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"#]+)"));
    QStringList broken;
    int references = 0;
    for (const QString& file : file_.Files()) {
        if (!file.endsWith(QLatin1String(".htm")))
            continue;
        const QString html = DecodeHelpHtml(file_.Read(file));
        for (auto match = reference.globalMatch(html); match.hasNext();) {
            const QString target = match.next().captured(1);
            ++references;
            // Links are relative to the page that holds them. On "/main.htm" the link "editor.htm"
            // resolves to "/editor.htm", the form in which Read takes a path.
            const QString inner = QUrl(QStringLiteral("chm:") + file).resolved(QUrl(target)).path();
            // An empty result counts as broken, so a file of zero length is reported too.
            if (file_.Read(inner).isEmpty())
                broken << file + " -> " + target;
        }
    }
    // Guards the check itself: if the pattern or the file list stopped yielding references, the
    // list of broken ones would be empty as well.
    QVERIFY(references > 40);
    QCOMPARE(broken, QStringList());
}

// Covers the gaps between used ids as well as numbers below and above the whole range.
void TestHelpFile::unknownIdHasNoTopic_data()
{
    QTest::addColumn<int>("contextId");
    QTest::newRow("0") << 0;
    QTest::newRow("1005 unused") << 1005;
    QTest::newRow("1007 unused") << 1007;
    QTest::newRow("1014 unused") << 1014;
    QTest::newRow("4711") << 4711;
}

void TestHelpFile::unknownIdHasNoTopic()
{
    QFETCH(int, contextId);
    QCOMPARE(file_.TopicOfContext(contextId), QString());
}

void TestHelpFile::notAHelpFile()
{
    QTemporaryFile text;
    QVERIFY(text.open());
    text.write("[General]\r\nLanguage=0\r\n");
    // Closing flushes the text to disk, while the temporary file itself lasts until the object is
    // destroyed. Open therefore sees a real file with the wrong content.
    text.close();
    // A separate object, so the failed opens leave the shared file_ alone. After them, lookups
    // must give empty results.
    TChmFile file;
    QVERIFY(!file.Open(text.fileName()));
    QVERIFY(!file.Open(text.fileName() + ".missing"));
    QCOMPARE(file.TopicOfContext(100), QString());
    QCOMPARE(file.Read("/main.htm"), QByteArray());
}

void TestHelpFile::topicTextDecoding_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8 by meta charset") << QByteArray("<meta charset=\"utf-8\"><p>\xC3\xA4</p>")
                                           << QString::fromUtf8("<meta charset=\"utf-8\"><p>ä</p>");
    QTest::newRow("UTF-8 by content type")
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\xC3\xBC")
        << QString::fromUtf8("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">ü");
    // The mark itself must not appear in the decoded text.
    QTest::newRow("UTF-8 by byte-order mark")
        << QByteArray("\xEF\xBB\xBF<p>\xC3\x9F</p>") << QString::fromUtf8("<p>ß</p>");
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this row
    // tells the two apart.
    QTest::newRow("Windows-1252 declared") << QByteArray("<meta charset=windows-1252><p>\xE4\x80</p>")
                                           << QString::fromUtf8("<meta charset=windows-1252><p>ä€</p>");
    QTest::newRow("no declaration is Windows-1252") << QByteArray("<p>\xD6l</p>") << QString::fromUtf8("<p>Öl</p>");
}

void TestHelpFile::topicTextDecoding()
{
    QFETCH(QByteArray, html);
    QFETCH(QString, text);
    QCOMPARE(DecodeHelpHtml(html), text);
}

QTEST_GUILESS_MAIN(TestHelpFile)
#include "tst_help_file.moc"
