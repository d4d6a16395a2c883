// The report button: what the editor hands to the list window.
#include "editor_fixture.h"

#include "device/programm_info.h"
#include "editor/editor_state.h"
#include "editor/setup_report.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/help_system.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Holds the last report handed over; calls is counted separately because a second report would
// overwrite title and lines without leaving a trace.
struct TShownReport {
    QString title;
    QStringList lines;
    int calls = 0;
};

// The callback keeps a reference to shown, so shown has to live as long as the form may still
// report.
void Capture(EditorFixture& f, TShownReport& shown)
{
    f.form->ShowReport = [&shown](const QString& title, const QStringList& lines) {
        shown.title = title;
        shown.lines = lines;
        ++shown.calls;
    };
}

void OpenConnected(EditorFixture& f)
{
    f.module.PortOpen = 1;
    // The report must turn model code 4 into NVX-4000 with four channels, and pad versions 1 and
    // 14 to three digits: SW 001.014.
    f.module.ModelCode = 4;
    f.module.SwMajor = 1;
    f.module.SwMinor = 14;
    f.Open();
    f.form->show();
}

}  // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void headTakesDeviceTextsAndBoxTexts();
    void channelEditsShownAreReportedAndStayCommitted();
    void boxTextsAfterLoadAreThoseShownBefore();
    void helpOpensTheTopicOfThePageShown();
};

void TestReport::headTakesDeviceTextsAndBoxTexts()
{
    EditorFixture f;
    TShownReport shown;
    Capture(f, shown);
    OpenConnected(f);
    EditorFixture::Choose(f.form->cb_Delay, 3);

    f.form->bt_Report->click();

    QCOMPARE(shown.calls, 1);
    QCOMPARE(shown.title, QString::fromUtf8("Report Geräteeinstellungen NVX"));
    QCOMPARE(shown.lines.value(3), QString("Typ        : NVX-4000"));
    QCOMPARE(shown.lines.value(4), QString("Firmware   : SW 001.014"));
    QCOMPARE(shown.lines.value(8), "Leistungsstufe bei Aktivierung Testeingang: " + f.form->cb_BoostLevel->currentText());
    QCOMPARE(shown.lines.value(9), QString::fromUtf8("Impulsdehnung Schaltausgänge: ") + f.form->cb_Delay->itemText(3));
    // A channel heading comes once per setup, so eight setups give eight matches; count compares
    // whole lines, including the leading space. Channel 5 must not appear at all on this
    // four-channel model.
    QCOMPARE(shown.lines.count(" Kanal 4"), 8);
    QCOMPARE(shown.lines.count(" Kanal 5"), 0);
    QCOMPARE(shown.lines.last(), QString("Ende der Liste"));
}

void TestReport::channelEditsShownAreReportedAndStayCommitted()
{
    EditorFixture f;
    TShownReport shown;
    Capture(f, shown);
    OpenConnected(f);
    f.SelectPage(2);
    WorkChannels[1].ChannelMode = 0x08 | 0x01;  // manual level M2, light
    WorkChannels[1].ManualGain = 73;
    // A byte copy of the whole work table: reporting commits the edits but must leave the table
    // itself unchanged.
    const QByteArray workBefore(reinterpret_cast<const char*>(WorkChannels), sizeof(WorkChannels));

    f.form->bt_ReportClick();

    // The same channel heading recurs under each setup, so the search for it starts at the heading
    // of setup 0.
    const qsizetype setup0 = shown.lines.indexOf("Setup 0");
    const qsizetype channel2 = shown.lines.indexOf(" Kanal 2", setup0);
    QCOMPARE(shown.lines.mid(channel2 + 1, 4),
             QStringList({"  Betriebsart      : Manuell", "  Leistungsstufe   : M2", "  Man. Einstellung : 73%",
                          "  Schaltfunktion   : Hell"}));
    QCOMPARE(SetupRecords[0].ChannelSettings[1].ManualGain, 73);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(WorkChannels), sizeof(WorkChannels)), workBefore);
}

void TestReport::boxTextsAfterLoadAreThoseShownBefore()
{
    EditorFixture f;
    TShownReport shown;
    Capture(f, shown);
    OpenConnected(f);
    EditorFixture::Choose(f.form->cb_Delay, 5);
    // Has to be read before the load, which sets EditorDelayIndex to 0 while the report is still
    // expected to give this text.
    const QString shownDelay = f.form->cb_Delay->currentText();
    QTemporaryDir dir;
    const QString name = dir.filePath("d.set");
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Header]\r\nFormat=3\r\nChannels=4\r\n[Data]\r\nVal201=0\r\n");
    file.close();
    TFileDialogScript files;
    files.AnswerFileName(name);
    f.form->bt_LdFileClick();
    // Shows that the load took effect; otherwise the old text in the report would prove nothing.
    QCOMPARE(EditorDelayIndex, 0);

    f.form->bt_ReportClick();

    QCOMPARE(shown.lines.value(9), QString::fromUtf8("Impulsdehnung Schaltausgänge: ") + shownDelay);
}

void TestReport::helpOpensTheTopicOfThePageShown()
{
    EditorFixture f;
    ProgrammInfo.HelpAvailable = 1;
    OpenConnected(f);
    QList<int> contexts;
    // The handler refers to the local list, so it must be taken out before the list goes out of
    // scope.
    THelpSystem::SetOnHelp([&contexts](int command, int data, bool&) {
        if (command == HELP_CONTEXT)
            contexts << data;
        return true;
    });
    f.SelectPage(0);
    f.form->bt_Help->click();
    f.SelectPage(3);
    f.form->bt_Help->click();
    // Handler and flag outlive this test and a failing QCOMPARE returns at once, so both are reset
    // before the comparison.
    THelpSystem::SetOnHelp(nullptr);
    ProgrammInfo.HelpAvailable = 0;
    QCOMPARE(contexts, QList<int>({190, 200}));
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
