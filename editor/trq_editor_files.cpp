// The editor's setup files: Save writes the image's setup area to a ".set"
// file, Load reads one into the editor's working state.
#include "editor/trq_editor.h"

#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "editor/editor_state.h"
#include "editor/setup_file.h"
#include "platform/platform_error.h"
#include "platform/widgets/file_dialogs.h"
#include "shell/custom_dialog.h"
#include "shell/help_contexts.h"

#include <QComboBox>
#include <QFileInfo>

namespace {

QString ByLanguage(const QString& german, const QString& english)
{
    // Language 0 is German; any other number gives English.
    return ProgrammInfo.Language == 0 ? german : english;
}

TFileDialogRequest SetupFileRequest(const QString& caption)
{
    TFileDialogRequest request;
    request.caption = caption;
    // The dialog proposes the last remembered file. Save remembers a name as soon as it is chosen,
    // Load only after the file was read successfully.
    request.fileName = ProgrammInfo.SetFile;
    request.filter = QStringLiteral("Setup-Files (*.set)");
    return request;
}

// Only Yes replaces an existing file; No and the close box keep it.
bool MayOverwrite(const QString& name)
{
    // A missing name or a directory is not an existing file, so no question is asked.
    if (!QFileInfo(name).isFile())
        return true;
    const QString text = ByLanguage(QStringLiteral("Die Datei ") + name
                                        + QStringLiteral("\r\nexistiert bereits. Soll sie überschrieben werden?"),
                                    QStringLiteral("File ") + name + QStringLiteral("\r\nalready exists. Overwrite?"));
    return CustomMessageDlg(text, mtWarning, mbYes | mbNo | mbHelp, HelpContext::SetFileExists) == mrYes;
}

void LoadError(const QString& german, const QString& english, int helpContext)
{
    // This only shows the message. The caller must return by itself before it touches the working
    // state.
    CustomMessageDlg(ByLanguage(german, english), mtError, mbOK | mbHelp, helpContext);
}

}  // namespace

void TEditForm::bt_SvFileClick()
{
    // The image takes the editor's values before the dialog, also when the
    // dialog is then cancelled.
    CommitSetupsToImage(*Module, CurrentSetup());
    const std::optional<QString> chosen = ExecuteSaveDialog(this, SetupFileRequest(QStringLiteral("Speichern unter")));
    if (!chosen)
        return;
    // The final name is formed before the overwrite test, so the question concerns the file that
    // would really be written.
    const QString name = SetupFileNameForSave(*chosen);
    // Remembered before the question, so the name is proposed next time even if the user answers
    // No or the write fails.
    ProgrammInfo.SetFile = name;
    if (!MayOverwrite(name))
        return;
    QString designation, version, date, serial;
    // The call fills four texts, of which only the designation goes into the file.
    Module->DeviceDataTexts(designation, version, date, serial);
    // The text is built from the image, not from the editor's records, which is why the commit has
    // to come first.
    const QByteArray text = SetupFileText(Module->Eeprom, ProgrammInfo.ChannelCount, designation);
    // A failed write leaves by exception; the committed image and the remembered name are not
    // rolled back.
    if (!WriteSetupFile(name, text))
        throw EPlatformError("In " + name.toStdString() + " kann nicht geschrieben werden");
}

void TEditForm::bt_LdFileClick()
{
    const std::optional<QString> chosen = ExecuteOpenDialog(this, SetupFileRequest(QStringLiteral("Öffnen")));
    if (!chosen)
        return;
    const QString name = *chosen;
    // This and the next two tests each return before the editor's state is changed, so a rejected
    // file leaves all settings as they were.
    if (!HasSetupFileExtension(name)) {
        LoadError(QStringLiteral("Unzulässige Dateiauswahl"), QStringLiteral("Invalid file name"),
                  HelpContext::InvalidSetFileName);
        return;
    }
    if (!QFileInfo(name).isFile()) {
        LoadError(name + QStringLiteral(" existiert nicht."), name + QStringLiteral(" does not exist."),
                  HelpContext::SetFileMissing);
        return;
    }
    TSetupFileValues values;
    // Seeded with the current records, so that what the file does not supply survives the copy
    // back.
    std::copy(std::begin(SetupRecords), std::end(SetupRecords), values.records.begin());
    // Reading goes into the local values, so a file that fails halfway cannot leave some setups
    // new and others old.
    if (ReadSetupFile(name, AutoLevelCount, ManualLevelCount, values) != TSetupFileLoad::Loaded) {
        LoadError(QStringLiteral("Falsches Dateiformat."), QStringLiteral("Wrong file format."),
                  HelpContext::SetFileFormat);
        return;
    }
    ProgrammInfo.SetFile = name;
    // Every setup is replaced, protected or not; the spare bytes stay.
    std::copy(values.records.begin(), values.records.end(), std::begin(SetupRecords));
    EditorBoostLevel = values.boostLevel;
    EditorDelayIndex = values.delayIndex;
    cb_Setup->setCurrentIndex(0);
    // Called explicitly because Qt signals no index change when setup 0 was already selected, and
    // the page would then keep showing the old values.
    cb_SetupChange();
    FillChannelList(1);
}
