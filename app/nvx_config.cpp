// The main window's display and texts: the device picture with its lamps,
// the status bar, and the captions for the current language.
#include "app/trq_main.h"

#include "app/lamp_layout.h"
#include "app/main_texts.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/control_updates.h"
#include "platform/widgets/shape.h"
#include "shell/custom_dialog.h"
#include "views/trq_diagnostic.h"
#include "views/trq_overview.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// The help window must be able to read the file: a directory, a FIFO or a
// file this user may not read in its place gives no help, so it counts as
// missing.
bool HelpFileUsable(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && file.isReadable();
}

} // namespace

// Runs from the window's paint event and, through Refresh, after every poll reply. It colours the
// lamps from the module's masks, then passes the update on to the open views. Calls that arrive
// before the constructor has created the module do nothing.
void TMainForm::FormPaint()
{
    // The paint can be asked for again while the views below repaint.
    if (painting_ || !Module)
        return;
    // Cleared again on the last line, so an early return added between the two would block all
    // later updates.
    painting_ = true;

    QString connection, model, version;
    // Fills the first three panels only; the fourth belongs to SetProgressText.
    Module->StatusTexts(connection, model, version);
    SetTextIfChanged(StatusPanels[0], connection);
    SetTextIfChanged(StatusPanels[1], model);
    SetTextIfChanged(StatusPanels[2], version);

    const unsigned red = Module->LedRedMask & 0xFF;
    const unsigned green = Module->LedGreenMask & 0xFF;
    const unsigned out = Module->LedOutFlags & 0xFF;
    const int lamps = ColouredChannelLamps(ProgrammInfo.DeviceModel, ProgrammInfo.ChannelCount);
    // Bit i of both masks belongs to lamp i. With red 0x05 and green 0x02, lamps 0 and 2 get the
    // red argument and lamp 1 the green one.
    for (int i = 0; i < lamps; ++i) {
        const unsigned bit = 1u << i;
        LedShapes[i]->SetBrushColor(LampColour(red & bit, green & bit));
    }
    // Two bits per output lamp: bits 0 and 1 are red and green of the first, bits 2 and 3 those of
    // the second. A value of 9 sets red on the first and green on the second.
    const unsigned outputs = OutputBits(ProgrammInfo.DeviceModel, out);
    LedShapes[OutputLamp1]->SetBrushColor(LampColour(outputs & 1u, outputs & 2u));
    LedShapes[OutputLamp2]->SetBrushColor(LampColour(outputs & 4u, outputs & 8u));

    if (ViewForm && ViewForm->isVisible())
        ViewForm->FormPaint();
    // The diagnostic view shows one channel, so it is repainted only while the module is polling
    // that channel.
    if (DiagForm && DiagForm->isVisible() && Module->GetPollChannel() == DiagForm->ChannelGet())
        DiagForm->FormPaint();

    painting_ = false;
}

void TMainForm::ShowDevicePicture(unsigned model)
{
    for (QWidget* picture : Pictures())
        picture->hide();
    for (TShape* shape : LedShapes)
        shape->hide();
    // The model is unsigned, so one upper bound protects the index. A model above 5 leaves every
    // picture hidden.
    if (model <= 5)
        Pictures().at(static_cast<int>(model))->show();

    const auto placement = LampPlacement(static_cast<int>(model));
    // A placement without a left or top value keeps the shape's present coordinate, so the result
    // can depend on where an earlier model put it.
    for (int i = 0; i < ShapeCount; ++i) {
        TShape* shape = LedShapes[i];
        const TShapePlacement& place = placement[i];
        shape->move(place.hasLeft ? place.left : shape->x(), place.hasTop ? place.top : shape->y());
        shape->setVisible(place.visible);
    }
    // Grey is the neutral start, so no colour of the previous device remains until FormPaint sets
    // new ones.
    for (int i = 0; i < LampCount; ++i)
        LedShapes[i]->SetBrushColor(LampColor::Grey);
}

// Needs ExePath and ProgramVersion to be filled in before the call, as the constructor does.
void TMainForm::LangSet()
{
    const TMainWindowTexts& t = MainWindowTexts(ProgrammInfo.Language);
    ConnectText = t.connect;
    DisconnectText = t.disconnect;
    NotConnectedText = t.notConnectedText;
    NotConnectedCaption = t.notConnectedCaption;
    Info1->setText(t.about);
    bt_Connect->setToolTip(t.hintConnect);
    bt_Ende->setToolTip(t.hintQuit);
    bt_Editor->setToolTip(t.hintEditor);
    bt_Overview->setToolTip(t.hintOverview);
    bt_Dataview->setToolTip(t.hintDataview);
    bt_Diagnostic->setToolTip(t.hintDiagnostic);

    // ExePath already ends with a slash, so the file name is simply appended.
    ProgrammInfo.HelpFilePath = ProgrammInfo.ExePath + QLatin1String(HelpFileName);
    setWindowTitle(ProgrammInfo.ProgramVersion);

    bt_Editor->setText(t.editor);
    bt_Overview->setText(t.overview);
    bt_Dataview->setText(t.dataview);
    bt_Diagnostic->setText(t.diagnostic);
    // The caption follows the connection state, so changing the language while connected still
    // offers the disconnect.
    bt_Connect->setText(ProgrammInfo.Connected == 0 ? ConnectText : DisconnectText);
    bt_Ende->setText(t.quit);

    Datei1->setTitle(t.fileMenu);
    Oeffnen1->setText(t.open);
    Speichern1->setText(t.save);
    Speichernunter1->setText(t.saveAs);
    Einstellungen1->setText(t.preferences);
    Beenden1->setText(t.quit);
    Hilfe1->setTitle(t.help);
    Hilfe2->setText(t.help);

    // ApplicationEvents1Help tests this flag before it opens the help file.
    ProgrammInfo.HelpAvailable = 1;
    if (!HelpFileUsable(ProgrammInfo.HelpFilePath)) {
        CustomMessageDlg(t.helpFileMissing + ProgrammInfo.HelpFilePath, mtWarning, TMsgDlgButtons(mbOK), 0);
        ProgrammInfo.HelpAvailable = 0;
    }
    Hilfe2->setEnabled(ProgrammInfo.HelpAvailable == 1);
    // Hints follow ProgrammInfo.Tooltips through the window's event filter.
}
