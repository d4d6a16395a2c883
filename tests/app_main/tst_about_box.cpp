// The about box as the Help menu opens it: title by language at every
// showing, the version line, the logo and icon, and OK closing it.
#include "program_rig.h"

#include "app/trq_aboutbox.h"
#include "app/trq_main.h"
#include "device/programm_info.h"
#include "platform/widgets/message_dialog.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

// Each test function or data row gets a fresh session, but creates the windows itself, because it
// must first decide whether the help file exists.
class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TProgramSession::PrepareApplication(); }
    void init();
    void cleanup() { session_.reset(); }

    void contents();
    void titleByLanguageAtEveryShowing_data();
    void titleByLanguageAtEveryShowing();
    void opensWithoutHelpFile();
    void closingWays_data();
    void closingWays();

private:
    std::unique_ptr<TProgramSession> session_;
};

void TestAboutBox::init() { session_ = std::make_unique<TProgramSession>(); }

void TestAboutBox::contents()
{
    session_->files.CreateHelpFile();
    CreateProgramWindows();
    QCOMPARE(AboutBox1->size(), QSize(302, 293));
    QVERIFY(AboutBox1->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(AboutBox1->Label1->text(), QStringLiteral("ZazERA V 1.3.14.3"));
    QCOMPARE(AboutBox1->Image1->size(), QSize(257, 153));
    QCOMPARE(AboutBox1->Image2->pixmap().size(), QSize(32, 32));
    for (QLabel* line : {AboutBox1->Label2, AboutBox1->Label3, AboutBox1->Label4})
        QVERIFY2(!line->text().isEmpty(), qPrintable(line->objectName()));
    QCOMPARE(AboutBox1->ButtonOK->text(), QStringLiteral("OK"));
    // Without the property the box has no help topic of its own.
    QVERIFY(!AboutBox1->property(HelpContextProperty).isValid());
}

// The two lists run in parallel, one entry for each showing. The first two rows switch the
// language between showings of the same box, so a title set just once would fail.
void TestAboutBox::titleByLanguageAtEveryShowing_data()
{
    QTest::addColumn<QList<int>>("languages");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("German, then English")
        << QList<int>{0, 1} << QStringList{QString::fromUtf8("Info über ZazERA"), "About ZazERA"};
    QTest::newRow("English, then German")
        << QList<int>{1, 0} << QStringList{"About ZazERA", QString::fromUtf8("Info über ZazERA")};
    QTest::newRow("any other value is English") << QList<int>{2} << QStringList{"About ZazERA"};
}

void TestAboutBox::titleByLanguageAtEveryShowing()
{
    QFETCH(QList<int>, languages);
    QFETCH(QStringList, titles);
    session_->files.CreateHelpFile();
    CreateProgramWindows();
    QVERIFY(ShowMainWindow());
    QStringList shown;
    for (int language : languages) {
        ProgrammInfo.Language = language;
        // Set up before the trigger, since the menu action comes back only after the box has been
        // closed.
        WhenModalDialogRuns([&](QWidget* dialog) {
            shown << dialog->windowTitle();
            ClickDialogButton(dialog, "ButtonOK");
        });
        MainForm->Info1->trigger();
        QVERIFY(!AboutBox1->isVisible());
    }
    // Comparing whole lists also catches a showing whose callback did not run, as a title would
    // then be missing.
    QCOMPARE(shown, titles);
}

void TestAboutBox::opensWithoutHelpFile()
{
    // The answer has to be waiting before the windows are created, because the missing help file
    // brings up a message during creation.
    session_->script->Answer(mrOk);
    CreateProgramWindows();
    QVERIFY(ShowMainWindow());
    QVERIFY(!MainForm->Hilfe2->isEnabled());
    QVERIFY(MainForm->Info1->isEnabled());
    QString version;
    WhenModalDialogRuns([&](QWidget* dialog) {
        version = AboutBox1->Label1->text();
        ClickDialogButton(dialog, "ButtonOK");
    });
    MainForm->Info1->trigger();
    // The string stays empty if the box did not run, so this checks the opening as well as the
    // text.
    QCOMPARE(version, QStringLiteral("ZazERA V 1.3.14.3"));
}

void TestAboutBox::closingWays_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("OK") << "OK";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close box";
}

// All four ways must hide the box and leave the main window open.
void TestAboutBox::closingWays()
{
    QFETCH(QString, way);
    session_->files.CreateHelpFile();
    CreateProgramWindows();
    QVERIFY(ShowMainWindow());
    bool shown = false;
    WhenModalDialogRuns([&](QWidget* dialog) {
        // Confirms that the modal dialog being closed is the about box and not some other one.
        shown = dialog == AboutBox1;
        if (way == "OK")
            ClickDialogButton(dialog, "ButtonOK");
        else if (way == "close box")
            dialog->close();
        else
            QTest::keyClick(dialog, way == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
    });
    // Calls the handler directly instead of going through the menu action as the other tests do.
    MainForm->Info1Click();
    QVERIFY(shown);
    QVERIFY(!AboutBox1->isVisible());
    QVERIFY(MainForm->isVisible());
}

QTEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
