/*
 * Reads the main window's controls and the program's global records into plain values and compares
 * them with what an idle or a connected program must show. Both mismatch functions pass their
 * readings through Expect(), which notes a difference and goes on, so one failed test names every
 * check that differed. MainForm and Module are used unchecked, so both must exist before a call.
 */
#include "main_window_state.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/shape.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

constexpr unsigned White = 0xFFFFFF;

QList<QPushButton*> FunctionButtons()
{
    return {MainForm->bt_Editor, MainForm->bt_Overview, MainForm->bt_Dataview, MainForm->bt_Diagnostic};
}

// QVariant lets the same check take flags, numbers and text; a message reads, for instance,
// "picture is -1, expected 0".
void Expect(QStringList& found, const QString& what, const QVariant& actual, const QVariant& expected)
{
    if (actual != expected)
        found << QStringLiteral("%1 is %2, expected %3").arg(what, actual.toString(), expected.toString());
}

QString Join(const QList<int>& values)
{
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return parts.join(',');
}

} // namespace

int ShownPicture()
{
    // The position in this list is the result, so the order has to follow the model numbers:
    // Image9 is 0, the logo, and Image1 to Image5 are 1 to 5.
    const QList<QWidget*> pictures = {MainForm->Image9, MainForm->Image1, MainForm->Image2,
                                      MainForm->Image3, MainForm->Image4, MainForm->Image5};
    int shown = -1;
    for (int i = 0; i < pictures.size(); ++i) {
        // isVisible() is also false while a parent is hidden, so an unshown main window gives -1.
        if (!pictures[i]->isVisible())
            continue;
        if (shown != -1)
            return -1;
        shown = i;
    }
    return shown;
}

QList<int> VisibleShapes()
{
    QList<int> visible;
    for (int i = 0; i < 20; ++i)
        if (MainForm->LedShapes[i]->isVisible())
            visible << i;
    return visible;
}

QList<int> ShapesOfModel(int model)
{
    QList<int> lamps;
    switch (model) {
    case 1: lamps = {0, 1, 2, 3, 4, 5, 8, 9}; break;
    case 2: lamps = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}; break;
    case 3: lamps = {0, 1, 8, 9}; break;
    case 4:
    case 5: lamps = {0, 1, 2, 3, 4, 5, 6, 7}; break;
    default: break;
    }
    // Each lamp has its frame ten places further on: model 3 gives 0,1,8,9 and then 10,11,18,19.
    // An unknown model gives an empty list.
    QList<int> shapes = lamps;
    for (int lamp : lamps)
        shapes << lamp + 10;
    // VisibleShapes() counts upwards and the two lists are compared as joined text, so the order
    // matters here.
    std::sort(shapes.begin(), shapes.end());
    return shapes;
}

QList<unsigned> LampColours()
{
    QList<unsigned> colours;
    for (int i = 0; i < 10; ++i)
        colours << MainForm->LedShapes[i]->BrushColor();
    return colours;
}

bool FramesWhite()
{
    for (int i = 10; i < 20; ++i)
        if (MainForm->LedShapes[i]->BrushColor() != White)
            return false;
    return true;
}

QString ConnectionText(bool connected, int language, int comport)
{
    // Language 0 is German and any other value English: offline on port 3 reads "Offline / COM3"
    // or "offline / COM3".
    const QString state =
        connected ? (language == 0 ? "Verbunden / " : "connected / ") : (language == 0 ? "Offline / " : "offline / ");
    return state + QStringLiteral("COM%1").arg(comport);
}

QString IdleMismatches()
{
    QStringList found;
    const int language = ProgrammInfo.Language;
    const QString unknown = language == 0 ? "<unbekannt>" : "<unknown>";
    Expect(found, "Connected", ProgrammInfo.Connected, 0);
    // Even with no device the record is expected to hold six channels, not 0.
    Expect(found, "ChannelCount", ProgrammInfo.ChannelCount, 6);
    Expect(found, "DeviceModel", ProgrammInfo.DeviceModel, 0);
    Expect(found, "port open", Module->PortOpen, 0);
    Expect(found, "Timer1 running", MainForm->Timer1->isActive(), false);
    Expect(found, "picture", ShownPicture(), 0);
    Expect(found, "visible lamps", Join(VisibleShapes()), QString());
    Expect(found, "connect caption", MainForm->bt_Connect->text(), ConnectText);
    Expect(found, "bt_Connect enabled", MainForm->bt_Connect->isEnabled(), true);
    Expect(found, "bt_Ende enabled", MainForm->bt_Ende->isEnabled(), true);
    for (QPushButton* button : FunctionButtons())
        Expect(found, button->objectName() + " enabled", button->isEnabled(), false);
    Expect(found, "wait panel shown", MainForm->waitPanel->isVisible(), false);
    Expect(found, "status connection", MainForm->StatusPanelText(0),
           ConnectionText(false, language, ProgrammInfo.Comport));
    Expect(found, "status model", MainForm->StatusPanelText(1), unknown);
    Expect(found, "status version", MainForm->StatusPanelText(2), unknown);
    // Folded into one flag, so that a wrong image adds one entry to the result instead of one for
    // each byte.
    bool imageErased = true;
    for (unsigned char byte : Module->Eeprom)
        imageErased = imageErased && byte == 0xFF;
    Expect(found, "EEPROM image all 0xFF", imageErased, true);
    return found.join("; ");
}

QString ConnectedMismatches(int model, int channelCount)
{
    QStringList found;
    Expect(found, "Connected", ProgrammInfo.Connected, 1);
    Expect(found, "ChannelCount", ProgrammInfo.ChannelCount, channelCount);
    Expect(found, "DeviceModel", ProgrammInfo.DeviceModel, model);
    Expect(found, "port open", Module->PortOpen, 1);
    Expect(found, "Timer1 running", MainForm->Timer1->isActive(), true);
    // ShownPicture() numbers the device pictures like the models, so the model is compared
    // directly; only 1 to 5 have a device picture.
    Expect(found, "picture", ShownPicture(), model);
    Expect(found, "visible lamps", Join(VisibleShapes()), Join(ShapesOfModel(model)));
    Expect(found, "connect caption", MainForm->bt_Connect->text(), DisconnectText);
    Expect(found, "bt_Connect enabled", MainForm->bt_Connect->isEnabled(), true);
    Expect(found, "bt_Ende enabled", MainForm->bt_Ende->isEnabled(), true);
    for (QPushButton* button : FunctionButtons())
        Expect(found, button->objectName() + " enabled", button->isEnabled(), true);
    Expect(found, "wait panel shown", MainForm->waitPanel->isVisible(), false);
    Expect(found, "frames white", FramesWhite(), true);
    return found.join("; ");
}
