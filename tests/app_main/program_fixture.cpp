#include "program_fixture.h"

#include "app/app_windows.h"
#include "app/trq_main.h"
#include "device/programm_info.h"

#include <QCoreApplication>
#include <QFile>
#include <QtTest>

namespace {
const QString IniName = QStringLiteral("zazera.ini");
const QString HelpName = QStringLiteral("ZazERA1_3_14_3de.chm");
} // namespace

TProgramFiles::TProgramFiles() { RemoveBoth(); }
TProgramFiles::~TProgramFiles() { RemoveBoth(); }

QString TProgramFiles::Directory() { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }
QString TProgramFiles::IniPath() { return Directory() + IniName; }
QString TProgramFiles::HelpPath() { return Directory() + HelpName; }

void TProgramFiles::WriteIni(const QByteArray& text)
{
    QFile file(IniPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QStringList TProgramFiles::IniLines() const
{
    QFile file(IniPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    // Trimming comes first, so a line holding just a carriage return is dropped too: "a\r\n\r\nb"
    // gives "a" and "b".
    lines.removeAll(QString());
    return lines;
}

void TProgramFiles::CreateHelpFile()
{
    QFile file(HelpPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("help");
}

void TProgramFiles::RemoveHelpFile() { QFile::remove(HelpPath()); }

void TProgramFiles::RemoveBoth()
{
    QFile::remove(IniPath());
    QFile::remove(HelpPath());
}

// The backend returned here is what the destructor puts back. The lambda holds this, and calls is
// declared before previous_, so the list already exists when the lambda is installed.
THelpRecorder::THelpRecorder()
    : previous_(SetHtmlHelpBackend([this](const QString& file, int command, int data) {
          calls.append({file, command, data});
          return true;
      }))
{
}

THelpRecorder::~THelpRecorder() { SetHtmlHelpBackend(previous_); }

void CreateProgramWindows()
{
    // The record and the texts are global; what an earlier test left there must go before the
    // windows are created.
    ProgrammInfo = tProgrammInfo{};
    ConnectText.clear();
    DisconnectText.clear();
    NotConnectedText.clear();
    NotConnectedCaption.clear();
    CreateApplicationWindows();
}

bool ShowMainWindow()
{
    MainForm->show();
    return QTest::qWaitForWindowExposed(MainForm);
}

void DestroyProgramWindows()
{
    if (!MainForm)
        return;
    // The close handler is not run here; a connected state would otherwise
    // outlive the window in the record.
    ProgrammInfo.Connected = 0;
    DestroyApplicationWindows();
    THelpSystem::SetOnHelp({});
}

char* toString(const THelpCall& call)
{
    return QTest::toString(QStringLiteral("HtmlHelp(\"%1\", 0x%2, %3)")
                               .arg(call.file)
                               .arg(call.command, 0, 16)
                               .arg(call.data));
}
