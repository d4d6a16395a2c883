// The main window's menu: File and Help, and the hidden Debug menu.
#include "app/trq_main.h"

#include "app/trq_aboutbox.h"
#include "app/trq_setup.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "views/trq_eeprommap.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QWidget>

void TMainForm::Einstellungen1Click()
{
    // The dialog object is reused, so the controls are reloaded first; otherwise edits from a
    // cancelled showing would still stand in them.
    SetupForm->PreRun();
    // Whichever way the dialog closes, the main window takes the choices at once.
    SetupForm->exec();
    LangSet();
    Refresh();
}

void TMainForm::Info1Click()
{
    AboutBox1->exec();
}

void TMainForm::N2Kanal1Click()
{
    // Stored before the picture call, so whatever that call reaches already sees the new count.
    ProgrammInfo.ChannelCount = 2;
    ShowDevicePicture(ModelNvx2000);
}

void TMainForm::N4Kanal1Click()
{
    ProgrammInfo.ChannelCount = 4;
    ShowDevicePicture(ModelNvx4000);
}

void TMainForm::N6Kanal1Click()
{
    ProgrammInfo.ChannelCount = 6;
    ShowDevicePicture(ModelNvx6000);
}

void TMainForm::N8Kanal1Click()
{
    ProgrammInfo.ChannelCount = 8;
    ShowDevicePicture(ModelNvx8000);
}

void TMainForm::Leer1Click()
{
    // Leaves ChannelCount as the last choice set it.
    ShowDevicePicture(0);
}

void TMainForm::EepromMap1Click()
{
    if (EepromForm)
        EepromForm->show();
}

void TMainForm::Monitor1Click()
{
    // The window shrinks and grows by exactly the memo's height, so the other areas keep their
    // size: with a memo of 150, a window of 650 goes to 500 and back.
    const int memoHeight = Memo1->height();
    if (Memo1->isVisible()) {
        Memo1->hide();
        setFixedHeight(height() - memoHeight);
        // Written while the memo is hidden; the lines can be read when it is next shown.
        Memo1->appendPlainText(QStringLiteral("Höhe von Memo1: %1").arg(memoHeight));
        Memo1->appendPlainText(QStringLiteral("Höhe von MainForm: %1").arg(height()));
        Module->SetLogMemo(nullptr);
    } else {
        Memo1->show();
        setFixedHeight(height() + memoHeight);
        Module->SetLogMemo(&memoLog_);
        Memo1->appendPlainText(QStringLiteral("Höhe von Memo1: %1").arg(memoHeight));
        Memo1->appendPlainText(QStringLiteral("Höhe von MainForm: %1").arg(height()));
    }
}

void TMainForm::Refresh1Click()
{
    Image9->setVisible(!Image9->isVisible());
    Refresh();
}

// Level 3 checks index 2 and clears the others. A level outside 1 to 4 would be stored and leave
// no item checked. Setting a mark does not trigger the item, so this does not call itself.
void TMainForm::SetDebugLevel(int level)
{
    ProgrammInfo.DebugLevel = level;
    for (int i = 0; i < 4; ++i)
        DebugLevelItems[i]->setChecked(i == level - 1);
}
