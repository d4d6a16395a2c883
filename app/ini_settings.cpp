#include "app/ini_settings.h"

#include "device/programm_info.h"
#include "platform/ini_file.h"
#include "platform/platform_error.h"
#include "shell/custom_dialog.h"
#include "shell/help_contexts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>
#include <utility>

namespace {

const QString IniFileName = QStringLiteral("zazera.ini");
const QString Section = QStringLiteral("General");

// The program's directory keeps the file whenever one is there, whatever
// its permissions (a write-protected one is read, and its save is refused
// with the warning), and whenever it can be written.
bool IniBelongsInProgramDirectory(const QString& exePath, const QString& localIni)
{
    if (QFileInfo::exists(localIni) || QFileInfo(localIni).isSymLink())
        return true;
    const QFileInfo directory(exePath.isEmpty() ? QStringLiteral(".") : exePath);
    return directory.isDir() && directory.isWritable();
}

}  // namespace

QString IniFilePath(const QString& exePath)
{
    const QString localIni = QDir(exePath).filePath(IniFileName);
    if (IniBelongsInProgramDirectory(exePath, localIni))
        return localIni;
    const QString configRoot = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (configRoot.isEmpty())
        return localIni;
    const QString configDirectory = configRoot + QStringLiteral("/zazera");
    QDir().mkpath(configDirectory);
    return configDirectory + '/' + IniFileName;
}

void LoadIniSettings(const QString& iniPath)
{
    const TIniFile ini(iniPath);
    ProgrammInfo.Language = ini.ReadInteger(Section, "Language", 1);
    if (ProgrammInfo.Language != 0 && ProgrammInfo.Language != 1)
        ProgrammInfo.Language = 1;
    ProgrammInfo.Comport = ini.ReadInteger(Section, "Comport", 1);
    if (ProgrammInfo.Comport < 1 || ProgrammInfo.Comport > 255)
        ProgrammInfo.Comport = 1;
    ProgrammInfo.SetFile = ini.ReadString(Section, "SetFile", QString());
    ProgrammInfo.Tooltips = ini.ReadBool(Section, "Tooltips", true) ? 1 : 0;
}

// Each key is written on its own: a value the file cannot hold (a setup-file
// path with a line break or a character outside Windows-1252 would name
// another file) is refused and keeps its old value, and the other settings
// of the session are saved all the same.
bool SaveIniSettings(const QString& iniPath)
{
    const std::pair<const char*, QString> settings[] = {
        {"Language", QString::number(ProgrammInfo.Language)},
        {"Comport", QString::number(ProgrammInfo.Comport)},
        {"SetFile", ProgrammInfo.SetFile},
        {"Tooltips", ProgrammInfo.Tooltips != 0 ? QStringLiteral("1") : QStringLiteral("0")},
    };
    try {
        TIniFile ini(iniPath);
        bool everyValueStored = true;
        for (const auto& [key, value] : settings) {
            try {
                ini.WriteString(Section, key, value);
            } catch (const EPlatformError&) {
                everyValueStored = false;
            }
        }
        ini.UpdateFile();
        return everyValueStored;
    } catch (const std::exception&) {
        return false;
    }
}

void SaveIniFileWithWarning(const QString& iniPath)
{
    if (!SaveIniSettings(iniPath))
        CustomMessageDlg("Unable to save INI File to disk", mtWarning, mbOK, HelpContext::IniSaveFailed);
}
