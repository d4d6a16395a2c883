// The setup report: every setup with every channel, shown in the program's
// list window beside the editor.
#include "editor/trq_editor.h"

#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "editor/editor_state.h"
#include "editor/setup_report.h"

#include <QComboBox>
#include <QDateTime>

namespace {

QStringList LevelNames(bool automatic, int count)
{
    QStringList names;
    for (int level = 0; level < count; ++level)
        names << LevelName(automatic, level);
    return names;
}

}  // namespace

void TEditForm::bt_ReportClick()
{
    // Edits on the channel page shown belong in the report.
    StoreWorkSetup(CurrentSetup());
    TSetupReportInput input;
    input.createdAt = ReportDateTimeText(QDateTime::currentDateTime());
    QString connection;
    Module->StatusTexts(connection, input.modelText, input.versionText);
    input.boostLevelText = cb_BoostLevel->currentText();
    input.delayText = cb_Delay->currentText();
    // The records hold every setup's modes and gains now, so the report
    // reads them there rather than through the work table.
    std::copy(std::begin(SetupRecords), std::end(SetupRecords), input.records.begin());
    input.channelCount = EditorChannelCount;
    input.pulseCtrlAvailable = ProgrammInfo.PulseCtrlAvailable;
    input.autoLevelNames = LevelNames(true, MaxAutoLevels);
    input.manualLevelNames = LevelNames(false, MaxManualLevels);
    if (ShowReport)
        ShowReport(SetupReportTitle(), SetupReportLines(input));
}
