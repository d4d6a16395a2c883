/*
 * Keeps the editor's working copy of the setups between reading the image and writing it back.
 * CopySetupsFromImage fills the records, LoadWorkSetupFrom brings one of them into the work table,
 * and CommitSetupsToImage returns everything to the image. The setup functions use the index as
 * given, so callers must pass 0 to 7.
 */
#include "editor/editor_state.h"

#include "device/trqmodule.h"
#include "platform/code_page_1252.h"

#include <algorithm>

TSetupRecord SetupRecords[8];
TSetupChannel WorkChannels[SetupChannelCount];
int AutoLevelCount = 0;
int ManualLevelCount = 0;
int EditorBoostLevel = 0;
int EditorDelayIndex = 0;
QStringList AutoLevelList;
QStringList ManualLevelList;
QStringList BoostLevelList;
QString KeyBuffer;
int EditorChannelCount = 0;
int EditorLanguage = 0;

void InitEditorLists()
{
    KeyBuffer.clear();
    AutoLevelList.clear();
    ManualLevelList.clear();
    BoostLevelList.clear();
}

void DoneEditorLists()
{
    KeyBuffer.clear();
}

void CopySetupsFromImage(const CTRQBaseModule& module, int channelCount)
{
    EditorChannelCount = channelCount;
    // The cast works because TSetupRecord has the same 25-byte layout as a setup in the image.
    for (int s = 0; s < EepromLayout::SetupCount; ++s)
        module.GetSetupRecord(s, reinterpret_cast<unsigned char*>(&SetupRecords[s]));
    ManualLevelCount = std::min<int>(module.Eeprom[EepromLayout::NumManualLevels], MaxManualLevels);
    AutoLevelCount = std::min<int>(module.Eeprom[EepromLayout::NumAutoLevels], MaxAutoLevels);
    // Needs both level counts, so they must be set before this line.
    EditorBoostLevel = ClampBoostLevel(module.Eeprom[EepromLayout::BoostLevel], AutoLevelCount, ManualLevelCount);
    EditorDelayIndex = std::min<int>(module.Eeprom[EepromLayout::DelayIndex], MaxDelayIndex);
}

void LoadWorkSetupFrom(int setup)
{
    // The spare byte is not copied in either direction; it stays in the record and so survives a
    // commit.
    for (int c = 0; c < SetupChannelCount; ++c) {
        WorkChannels[c].ChannelMode = SetupRecords[setup].ChannelSettings[c].ChannelMode;
        WorkChannels[c].ManualGain = SetupRecords[setup].ChannelSettings[c].ManualGain;
    }
}

void StoreWorkSetupInto(int setup)
{
    for (int c = 0; c < SetupChannelCount; ++c) {
        SetupRecords[setup].ChannelSettings[c].ChannelMode = WorkChannels[c].ChannelMode;
        SetupRecords[setup].ChannelSettings[c].ManualGain = WorkChannels[c].ManualGain;
    }
}

void CommitSetupsToImage(CTRQBaseModule& module, int selectedSetup)
{
    // Must come before the loop, or the newest modes and gains of the selected setup would be
    // missing from the image.
    StoreWorkSetupInto(selectedSetup);
    for (int s = 0; s < EepromLayout::SetupCount; ++s)
        module.PutSetupRecord(s, reinterpret_cast<const unsigned char*>(&SetupRecords[s]));
    module.Eeprom[EepromLayout::BoostLevel] = static_cast<unsigned char>(EditorBoostLevel & 0xFF);
    module.Eeprom[EepromLayout::DelayIndex] = static_cast<unsigned char>(EditorDelayIndex & 0xFF);
}

int EditableChannelCount(int channelCount)
{
    // EditorChannelCount keeps the number as reported, so it needs this limit before it is used as
    // a channel index range: 10 becomes 8, -1 becomes 0.
    return std::clamp(channelCount, 0, SetupChannelCount);
}

QString LevelName(bool automatic, int level)
{
    // Zeroed so that the name is empty without a module; there is room for two characters and the
    // closing zero.
    char name[3] = {};
    if (Module) {
        if (automatic)
            Module->GetAutoLevelName(level, name);
        else
            Module->GetManualLevelName(level, name);
    }
    return DecodeWindows1252(QByteArray(name));
}
