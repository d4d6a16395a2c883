// The protection flag of a setup: cb_Protect writes it and locks the
// controls that change the setup while it is set.
#include "editor/trq_editor.h"

#include "editor/editor_state.h"
#include "platform/widgets/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

void TEditForm::cb_ProtectClick()
{
    const int s = CurrentSetup();
    const bool locked = cb_Protect->isChecked();
    if (locked) {
        SetupRecords[s].SetupFlags |= SetupProtectedFlag;
        LogLine(QStringLiteral("Geschützte Einstellung aktiviert"));
    } else {
        SetupRecords[s].SetupFlags &= static_cast<unsigned char>(~SetupProtectedFlag);
        LogLine(QStringLiteral("Geschützte Einstellung deaktiviert"));
    }
    const QList<QWidget*> lockedControls = {rg_ChannelMode, rg_SwitchMode, cb_Level, GainBar, ed_Gain,
                                            cb_apply,       cb_Boost,      bt_Reset, cb_TestFunc};
    for (QWidget* control : lockedControls)
        control->setEnabled(!locked);
    ShowSetupNumber();
}
