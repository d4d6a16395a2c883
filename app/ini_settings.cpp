#include "app/ini_settings.h"

#include "device/programm_info.h"
#include "platform/ini_file.h"
#include "shell/custom_dialog.h"
#include "shell/help_contexts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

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

bool SaveIniSettings(const QString& iniPath)
{
    try {
        TIniFile ini(iniPath);
        ini.WriteInteger(Section, "Language", ProgrammInfo.Language);
        ini.WriteInteger(Section, "Comport", ProgrammInfo.Comport);
        ini.WriteString(Section, "SetFile", ProgrammInfo.SetFile);
        ini.WriteBool(Section, "Tooltips", ProgrammInfo.Tooltips != 0);
        ini.UpdateFile();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void SaveIniFileWithWarning(const QString& iniPath)
{
    if (!SaveIniSettings(iniPath))
        CustomMessageDlg("Unable to save INI File to disk", mtWarning, mbOK, HelpContext::IniSaveFailed);
}
