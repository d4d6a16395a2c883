// The editor's value controls: channel mode, switching, level, gain, level
// switching by the test input, apply to all channels, the General page's
// boxes, the factory values, and OK and Cancel.
#include "editor/trq_editor.h"

#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "editor/editor_state.h"
#include "platform/widgets/radio_group.h"
#include "shell/custom_dialog.h"
#include "shell/help_contexts.h"
#include "shell/message_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollBar>

using namespace ChannelModeBits;

namespace {

bool ValidChannel(int channel)
{
    // The channel handlers test this before they index WorkChannels, so a number outside 0 to
    // SetupChannelCount - 1 changes no channel.
    return channel >= 0 && channel < SetupChannelCount;
}

} // namespace

void TEditForm::GainBarChange()
{
    const int c = CurrentChannel();
    const int position = GainBar->value();
    // The bar counts in tenths: position 25 is shown as "2.5". The text is set before the channel
    // test, so it follows the bar even when no valid channel is current.
    const float gain = static_cast<float>(position) * 0.1f;
    ed_Gain->setText(QString::asprintf("%.1f", static_cast<double>(gain)));
    if (!ValidChannel(c))
        return;
    // The raw position is stored, not the scaled gain. The cast keeps the low eight bits, so 256
    // would be stored as 0 and the bar's range must stay within a byte.
    WorkChannels[c].ManualGain = static_cast<unsigned char>(position);
    if (cb_apply->isChecked())
        CopyGainToAll(WorkChannels, c);
}

void TEditForm::rg_ChannelModeClick()
{
    const int c = CurrentChannel();
    const int entry = rg_ChannelMode->ItemIndex();
    if (!ValidChannel(c) || entry < 0)
        return;
    TSetupChannel& channel = WorkChannels[c];
    // The manual and automatic modes have different level lists, so the old entries go first. For
    // the off entry the list then stays empty.
    cb_Level->clear();
    if (entry == ModeEntryOff) {
        channel.ChannelMode = ModeForEntry(channel.ChannelMode, ModeEntryOff, AutoLevelCount, ManualLevelCount);
        for (QWidget* w : {static_cast<QWidget*>(gb_ManualGain), static_cast<QWidget*>(gb_Level),
                           static_cast<QWidget*>(gb_Boost), static_cast<QWidget*>(rg_SwitchMode)})
            w->hide();
    } else {
        gb_Level->show();
        rg_SwitchMode->show();
        // The level switching box needs a module with SwMinor of at least 8; without a module it
        // stays hidden.
        gb_Boost->setVisible(Module && Module->SwMinor >= 8);
        // Chosen before the mode bits change; runs the switching handler
        // when it shows another entry.
        rg_SwitchMode->SetItemIndex((channel.ChannelMode & DarkSwitching) / DarkSwitching);
        const TChannelModeEntry mode = entry == ModeEntryManual ? ModeEntryManual : ModeEntryAutomatic;
        channel.ChannelMode = ModeForEntry(channel.ChannelMode, mode, AutoLevelCount, ManualLevelCount);
        if (mode == ModeEntryManual) {
            gb_ManualGain->show();
            GainBar->setValue(channel.ManualGain);
            // Also when the position did not change, so the gain text is current.
            GainBarChange();
            cb_Level->addItems(ManualLevelList);
            // Masking with 0x03 limits the entry to 0 to 3, whatever the higher mode bits hold.
            cb_Level->setCurrentIndex(channel.ChannelMode & 0x03);
        } else {
            gb_ManualGain->hide();
            cb_Level->addItems(AutoLevelList);
            cb_Level->setCurrentIndex(channel.ChannelMode & LevelIndex);
        }
    }
    // Copied last, when the mode and level bits of this channel are settled.
    if (cb_apply->isChecked())
        CopyModeBitsToAll(WorkChannels, c, ApplyMask::ModeAndLevel);
}

void TEditForm::rg_SwitchModeClick()
{
    const int c = CurrentChannel();
    if (!ValidChannel(c) || rg_SwitchMode->ItemIndex() < 0)
        return;
    // A reference, so the bit changes below land in the work table itself and the copy to the
    // other channels already sees them.
    unsigned char& mode = WorkChannels[c].ChannelMode;
    if (rg_SwitchMode->ItemIndex() == 1)
        mode |= DarkSwitching;
    else
        mode &= static_cast<unsigned char>(~DarkSwitching);
    if (cb_apply->isChecked())
        CopyModeBitsToAll(WorkChannels, c, ApplyMask::Switching);
}

void TEditForm::cb_LevelChange()
{
    const int c = CurrentChannel();
    if (!ValidChannel(c))
        return;
    const int entry = cb_Level->currentIndex();
    // An empty list reports -1. Without this test, -1 & LevelIndex would set every level bit.
    if (entry >= 0) {
        unsigned char& mode = WorkChannels[c].ChannelMode;
        // The old level is cleared before the new one goes in; OR alone would mix them, turning
        // level 1 followed by level 2 into 3.
        mode = static_cast<unsigned char>((mode & ~LevelIndex) | (entry & LevelIndex));
    }
    if (cb_apply->isChecked())
        CopyModeBitsToAll(WorkChannels, c, ApplyMask::ModeAndLevel);
}

void TEditForm::cb_BoostClick()
{
    const int c = CurrentChannel();
    if (!ValidChannel(c))
        return;
    unsigned char& mode = WorkChannels[c].ChannelMode;
    if (cb_Boost->isChecked())
        mode |= LevelSwitchByTestInput;
    else
        mode &= static_cast<unsigned char>(~LevelSwitchByTestInput);
    if (cb_apply->isChecked())
        CopyModeBitsToAll(WorkChannels, c, ApplyMask::LevelSwitch);
}

void TEditForm::cb_TestFuncChange()
{
    // Unlike the channel handlers, this writes to the setup record directly. The list position
    // carries the meaning, so it depends on the order FillTestFunctionList gives the entries.
    unsigned char& flags = SetupRecords[CurrentSetup()].SetupFlags;
    flags = WithTestInputFunction(flags, cb_TestFunc->currentIndex(), ProgrammInfo.PulseCtrlAvailable);
}

void TEditForm::cb_BoostLevelChange()
{
    // This level and the delay index are single editor values outside the setup records, so
    // changing them affects no individual setup.
    EditorBoostLevel = BoostLevelFromPosition(cb_BoostLevel->currentIndex(), AutoLevelCount);
}

void TEditForm::cb_DelayChange()
{
    EditorDelayIndex = cb_Delay->currentIndex();
}

void TEditForm::bt_ResetClick()
{
    const int s = CurrentSetup();
    // Only the current setup gets factory values. The other setups, EditorBoostLevel and
    // EditorDelayIndex are not assigned here.
    for (TSetupChannel& channel : WorkChannels) {
        channel.ChannelMode = 0;
        channel.ManualGain = FactoryGain;
    }
    SetupRecords[s].SetupFlags = WithFactoryTestFunction(SetupRecords[s].SetupFlags, ProgrammInfo.PulseCtrlAvailable);
    // The work table goes into the record first, so that the record already holds the factory
    // values when cb_SetupChange runs.
    StoreWorkSetup(s);
    cb_SetupChange();
    FillChannelList(0);
}

void TEditForm::bt_OKClick()
{
    const int answer = CustomMessageDlg(MessageText(MessageId::ConfirmTransmit), mtWarning,
                                        TMsgDlgButtons(mbYes) | mbNo | mbHelp, HelpContext::ConfirmTransmit);
    // Every answer but No goes on, the close box included.
    if (answer == mrNo)
        return;
    CommitSetupsToImage(*Module, CurrentSetup());
    // This only raises a request. It follows the commit so that whoever acts on it finds the image
    // filled with the editor's values.
    ProgrammInfo.WriteSetupRequest = true;
    close();
}

void TEditForm::bt_CancelClick()
{
    // No commit happens here, so the edits do not reach the image. Values that an earlier Save
    // committed stay in it, though.
    close();
}
