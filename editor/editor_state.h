#pragma once
#include "editor/setup_record.h"

#include <QString>
#include <QStringList>

class CTRQBaseModule;

// The setup editor's working state. It lives outside the window so that the
// setup-file reader and writer, the report and the tests reach the same
// values the controls edit. Valid while the editor is open: WorkChannels holds
// the newest modes and gains of the setup shown; SetupRecords may hold older
// ones for that setup until the next commit.
extern TSetupRecord SetupRecords[8];
extern TSetupChannel WorkChannels[SetupChannelCount]; // the spare byte is unused here
extern int AutoLevelCount;    // 0..8
extern int ManualLevelCount;  // 0..4
extern int EditorBoostLevel;  // the later test-input level byte
extern int EditorDelayIndex;  // the later pulse-stretching byte, 0..20
extern QStringList AutoLevelList;
extern QStringList ManualLevelList;
extern QStringList BoostLevelList;
extern QString KeyBuffer;
extern int EditorChannelCount; // as reported by the device
extern int EditorLanguage;     // 0 German, other English

// Start-up and shut-down of the editor's state.
void InitEditorLists();
void DoneEditorLists();

// Copies the eight setups and the device-wide values out of the image, with
// the level counts, test-input level and pulse stretching held to what the
// editor can show.
void CopySetupsFromImage(const CTRQBaseModule& module, int channelCount);
// Work table <-> one setup record (mode and gain bytes only).
void LoadWorkSetupFrom(int setup);
void StoreWorkSetupInto(int setup);
// Commits the work table of the selected setup and puts the eight setups and
// both device-wide values into the image (the checksum is the transfer's).
void CommitSetupsToImage(CTRQBaseModule& module, int selectedSetup);

// The channel count held to the channel pages the setup records have.
int EditableChannelCount(int channelCount);

// The name of an automatic or manual level as the device module holds it;
// empty while there is no module.
QString LevelName(bool automatic, int level);
