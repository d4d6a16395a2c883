// The main window's picture area: which device picture and which lamps a
// model shows, where the lamps and their white frames sit, and the colours
// a paint gives the lamps from the device's lamp bytes. Everything goes
// through the real window, shown offscreen.
#include "lamp_colours.h"
#include "program_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/message_dialog.h"
#include "platform/widgets/shape.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

#include <array>
#include <memory>

namespace {

using LampColour::Green;
using LampColour::Grey;
using LampColour::Red;
using LampColour::White;
using LampColour::Yellow;

using Colours = std::array<unsigned, 10>;
using Positions = std::array<QPoint, 20>;
using ShapeSet = QList<int>;

// Indexes 0 to 7 are the channel lamps, 8 and 9 the output lamps, and 10 to 19 the frames, each
// ten above its lamp.
TShape* Shape(int index) { return MainForm->LedShapes[index]; }

// Image9 is the logo of model 0; the others follow in the order of models 1 to 5.
QList<QWidget*> Pictures()
{
    return {MainForm->Image9, MainForm->Image1, MainForm->Image2, MainForm->Image3, MainForm->Image4, MainForm->Image5};
}

// Changes the module's bytes alone; the tests call Refresh afterwards to bring them into the
// lamps.
void SetLampBytes(int red, int green, int out)
{
    Module->LedRedMask = red;
    Module->LedGreenMask = green;
    Module->LedOutFlags = out;
}

Colours LampColours()
{
    Colours colours{};
    for (int i = 0; i < 10; ++i)
        colours[i] = Shape(i)->BrushColor();
    return colours;
}

QString Hex(unsigned colour) { return QStringLiteral("0x%1").arg(colour, 6, 16, QLatin1Char('0')); }

// Comparing one string instead of the arrays makes a failure print all ten colours, each as six
// hex digits.
QString Describe(const Colours& colours)
{
    QStringList parts;
    for (unsigned colour : colours)
        parts << Hex(colour);
    return parts.join(QLatin1Char(' '));
}

// Where the NVX-8000 picture puts every shape: the layout each placement
// test starts from, so that "not moved" has a known meaning.
Positions LargeModelPositions()
{
    Positions p;
    for (int i = 0; i < 8; ++i) {
        // A frame starts one pixel further left and up and is two pixels larger, which leaves a
        // white margin of one pixel on every side. Lamp 3 sits at x 179, its frame at 178.
        p[i] = {137 + 14 * i, 142};
        p[10 + i] = {136 + 14 * i, 141};
    }
    p[8] = {277, 115};
    p[9] = {295, 115};
    p[18] = {276, 114};
    p[19] = {294, 114};
    return p;
}

// Every shape changes its height, but only lamps 0, 1, 8 and 9 and their frames get a new x. The
// hidden lamp 2, for example, keeps x 165 and moves to y 125.
Positions TwoChannelPositions()
{
    Positions p = LargeModelPositions();
    for (int i = 0; i < 10; ++i) {
        p[i].setY(125);
        p[10 + i].setY(124);
    }
    const int lamps[] = {0, 1, 8, 9};
    const int lefts[] = {186, 201, 222, 237};
    for (int k = 0; k < 4; ++k) {
        p[lamps[k]].setX(lefts[k]);
        p[lamps[k] + 10].setX(lefts[k] - 1);
    }
    return p;
}

// Only the eight channel lamps and their frames move, lamp 7 to x 290 for instance; the output
// lamps stay where the large model has them.
Positions FourSlotPositions()
{
    Positions p = LargeModelPositions();
    for (int i = 0; i < 8; ++i) {
        p[i] = {192 + 14 * i, 120};
        p[10 + i] = {191 + 14 * i, 119};
    }
    return p;
}

// Adds the frame of each lamp: {8, 9} becomes {8, 9, 18, 19}.
ShapeSet WithFrames(const ShapeSet& lamps)
{
    ShapeSet shapes = lamps;
    for (int lamp : lamps)
        shapes << lamp + 10;
    return shapes;
}

// Both ends are included, so Range(0, 5) names six lamps.
ShapeSet Range(int first, int last)
{
    ShapeSet set;
    for (int i = first; i <= last; ++i)
        set << i;
    return set;
}

} // namespace

// Lets the two array types serve as test data columns. The macro has to stand at global scope,
// hence after the unnamed namespace.
Q_DECLARE_METATYPE(Colours)
Q_DECLARE_METATYPE(Positions)

class TestMainDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void devicePicture_data();
    void devicePicture();
    void lampsLieAboveTheirFrames_data();
    void lampsLieAboveTheirFrames();
    void lampColours_data();
    void lampColours();
    void lampsBeyondChannelCountKeepTheirColour();
    void screenshots();

private:
    std::unique_ptr<TProgramFiles> files_;
};

// One main window serves the whole class, so cleanup has to undo what each test changes. The
// queued answer keeps an unexpected dialog from blocking the start, and the check on Shown then
// reports it.
void TestMainDisplay::initTestCase()
{
    files_ = std::make_unique<TProgramFiles>();
    files_->CreateHelpFile();
    TDialogScript script;
    script.Answer(mrOk);
    CreateProgramWindows();
    QVERIFY(ShowMainWindow());
    QVERIFY(script.Shown().isEmpty());
    // Let the start-up timer's logo repaint pass.
    QTRY_VERIFY(!MainForm->Timer2->isActive());
}

void TestMainDisplay::cleanupTestCase()
{
    DestroyProgramWindows();
    files_.reset();
}

// Runs after every data row and brings the shared window back to unlit lamps and the logo, so that
// no row depends on the one before.
void TestMainDisplay::cleanup()
{
    SetLampBytes(0, 0, 0);
    ProgrammInfo.DeviceModel = 0;
    ProgrammInfo.ChannelCount = 6;
    MainForm->ShowDevicePicture(0);
}

// Positions are given for hidden shapes too. Models 0 and 6 must leave the layout alone, and the
// empty picture name of model 6 matches no image, so all of them have to be hidden.
void TestMainDisplay::devicePicture_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<ShapeSet>("visible");
    QTest::addColumn<Positions>("positions");
    const ShapeSet outputs = WithFrames({8, 9});
    QTest::newRow("0 logo") << 0 << "Image9" << ShapeSet{} << LargeModelPositions();
    QTest::newRow("1 NVX-6000") << 1 << "Image1" << WithFrames(Range(0, 5)) + outputs << LargeModelPositions();
    QTest::newRow("2 NVX-8000") << 2 << "Image2" << WithFrames(Range(0, 7)) + outputs << LargeModelPositions();
    QTest::newRow("3 NVX-2000") << 3 << "Image3" << WithFrames({0, 1}) + outputs << TwoChannelPositions();
    QTest::newRow("4 NVX-4000") << 4 << "Image4" << WithFrames(Range(0, 7)) << FourSlotPositions();
    QTest::newRow("5 NVX-3000") << 5 << "Image5" << WithFrames(Range(0, 7)) << FourSlotPositions();
    QTest::newRow("6 unknown") << 6 << QString() << ShapeSet{} << LargeModelPositions();
}

void TestMainDisplay::devicePicture()
{
    QFETCH(int, model);
    QFETCH(QString, picture);
    QFETCH(ShapeSet, visible);
    QFETCH(Positions, positions);

    // From the NVX-8000 layout with every lamp lit, so that lamps that are
    // not moved and lamps that turn grey can be told apart.
    ProgrammInfo.DeviceModel = 2;
    ProgrammInfo.ChannelCount = 8;
    MainForm->ShowDevicePicture(2);
    SetLampBytes(0xFF, 0x00, 0x05);
    MainForm->Refresh();
    // Makes sure that the lamps really were lit; otherwise finding them grey later would prove
    // nothing.
    QCOMPARE(Shape(0)->BrushColor(), Red);

    // No Refresh follows, and the lamp bytes still say red, so the grey expected below must come
    // from this call itself.
    MainForm->ShowDevicePicture(static_cast<unsigned>(model));

    for (QWidget* image : Pictures())
        QVERIFY2(image->isVisible() == (image->objectName() == picture), qPrintable(image->objectName()));
    for (int i = 0; i < 20; ++i) {
        TShape* shape = Shape(i);
        const QString name = QStringLiteral("shape %1").arg(i);
        QVERIFY2(shape->isVisible() == visible.contains(i), qPrintable(name));
        QCOMPARE(shape->parentWidget(), MainForm->Panel1);
        QCOMPARE(shape->pos(), positions[i]);
        QCOMPARE(shape->size(), i < 10 ? QSize(11, 11) : QSize(13, 13));
        QCOMPARE(shape->Shape(), i < 10 ? stCircle : stRectangle);
        QCOMPARE(shape->BrushColor(), i < 10 ? Grey : White);
    }
    for (QLabel* image : {MainForm->Image1, MainForm->Image2, MainForm->Image3, MainForm->Image4, MainForm->Image5})
        QCOMPARE(image->geometry(), QRect(0, 0, 400, 350));
}

void TestMainDisplay::lampsLieAboveTheirFrames_data()
{
    QTest::addColumn<int>("model");
    for (int model = 1; model <= 5; ++model)
        QTest::addRow("model %d", model) << model;
}

void TestMainDisplay::lampsLieAboveTheirFrames()
{
    QFETCH(int, model);
    MainForm->ShowDevicePicture(static_cast<unsigned>(model));
    // Later children are drawn above earlier ones.
    const QObjectList stack = MainForm->Panel1->children();
    // The highest place any picture has in the stack. A frame above it lies above all pictures,
    // whichever one is visible.
    int topPicture = -1;
    for (QWidget* image : Pictures())
        topPicture = std::max(topPicture, static_cast<int>(stack.indexOf(image)));
    // What is actually drawn: the lamp's colour at its centre, the frame's
    // white in the one-pixel margin around it.
    const QImage drawn = MainForm->Panel1->grab().toImage();
    for (int lamp = 0; lamp < 10; ++lamp) {
        const QString name = QStringLiteral("lamp %1").arg(lamp);
        QVERIFY2(stack.indexOf(Shape(lamp)) > stack.indexOf(Shape(lamp + 10)), qPrintable(name));
        QVERIFY2(stack.indexOf(Shape(lamp + 10)) > topPicture, qPrintable(name));
        // The stacking order is checked for hidden lamps as well, but only visible ones leave
        // pixels to look at.
        if (!Shape(lamp)->isVisible())
            continue;
        const QRect frame = Shape(lamp + 10)->geometry();
        QCOMPARE(drawn.pixel(Shape(lamp)->geometry().center()), QColor(128, 128, 128).rgb());
        // The corners of the 13 pixel frame lie outside the 11 pixel lamp, so they must show the
        // frame's white.
        for (const QPoint corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
            QCOMPARE(drawn.pixel(corner), QColor(Qt::white).rgb());
    }
}

// A channel lamp is red or green when its bit is set in that one mask, yellow when set in both,
// and grey when in neither. On models 1, 2 and 5, output bits 0 and 1 are red and green of lamp 8,
// bits 2 and 3 those of lamp 9.
void TestMainDisplay::lampColours_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("out");
    QTest::addColumn<Colours>("colours");
    const unsigned G = Grey, R = Red, N = Green, Y = Yellow;
    // Red 0x05 has bits 0 and 2, green 0x06 has bits 1 and 2: lamp 0 is red, 1 green, 2 yellow.
    // Output 0x09 has bits 0 and 3, so lamp 8 is red and lamp 9 green.
    QTest::newRow("NVX-8000 0x05 0x06 0x09") << 2 << 8 << 0x05 << 0x06 << 0x09 << Colours{R, N, Y, G, G, G, G, G, R, N};
    // The NVX-2000 takes its output lamps from other bits: 0x44, bits 2 and 6, turns lamp 8
    // yellow, while 0x01 in the next row leaves both output lamps grey.
    QTest::newRow("NVX-2000 0x44 everywhere")
        << 3 << 2 << 0x44 << 0x44 << 0x44 << Colours{G, G, G, G, G, G, G, G, Y, G};
    QTest::newRow("NVX-2000 0x01 everywhere")
        << 3 << 2 << 0x01 << 0x01 << 0x01 << Colours{Y, G, G, G, G, G, G, G, G, G};
    QTest::newRow("NVX-2000 output 2 from bits 3 and 7")
        << 3 << 2 << 0x00 << 0x00 << 0x88 << Colours{G, G, G, G, G, G, G, G, G, Y};
    // Four channels are set, yet all eight lamps follow the masks, and the output lamps stay grey
    // although every output bit is set.
    QTest::newRow("NVX-4000 all eight whatever the count")
        << 4 << 4 << 0xAA << 0xCC << 0xFF << Colours{G, R, N, Y, G, R, N, Y, G, G};
    // Here the channel count does limit the lamps: all red bits are set, but only lamps 0 to 2
    // light up.
    QTest::newRow("NVX-3000 three channels") << 5 << 3 << 0xFF << 0x00 << 0x06 << Colours{R, R, R, G, G, G, G, G, N, R};
    QTest::newRow("NVX-6000 outputs from bits 0 to 3")
        << 1 << 6 << 0x00 << 0x3F << 0x0C << Colours{N, N, N, N, N, N, G, G, G, Y};
    // A count of zero keeps every channel lamp grey despite full masks; the output lamps do not
    // depend on the count.
    QTest::newRow("no channels") << 2 << 0 << 0xFF << 0xFF << 0x03 << Colours{G, G, G, G, G, G, G, G, Y, G};
    // Twelve channels: only the eight channel lamps take channel bits; the
    // bits above the low byte are not looked at, and the output lamps
    // follow the output bits alone.
    QTest::newRow("twelve channels") << 2 << 12 << 0xFFF << 0x300 << 0x08 << Colours{R, R, R, R, R, R, R, R, G, N};
}

void TestMainDisplay::lampColours()
{
    QFETCH(int, model);
    QFETCH(int, channels);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, out);
    QFETCH(Colours, colours);
    // Must come before Refresh, as it turns all lamps grey. Lamps that the paint leaves out are
    // therefore expected grey and not in the colour of an earlier row.
    MainForm->ShowDevicePicture(static_cast<unsigned>(model));
    ProgrammInfo.DeviceModel = model;
    ProgrammInfo.ChannelCount = channels;
    SetLampBytes(red, green, out);
    MainForm->Refresh();
    QCOMPARE(Describe(LampColours()), Describe(colours));
    for (int frame = 10; frame < 20; ++frame)
        QVERIFY2(Shape(frame)->BrushColor() == White, qPrintable(QStringLiteral("frame %1").arg(frame)));
}

// The picture is not chosen again between the two paints, so nothing resets the lamps. The second
// paint covers channels 0 to 2 and turns them grey; lamps 3 to 7 keep the red of the first.
void TestMainDisplay::lampsBeyondChannelCountKeepTheirColour()
{
    ProgrammInfo.DeviceModel = 2;
    ProgrammInfo.ChannelCount = 8;
    MainForm->ShowDevicePicture(2);
    SetLampBytes(0xFF, 0x00, 0x00);
    MainForm->Refresh();
    ProgrammInfo.ChannelCount = 3;
    SetLampBytes(0x00, 0x00, 0x00);
    MainForm->Refresh();
    QCOMPARE(Describe(LampColours()), Describe(Colours{Grey, Grey, Grey, Red, Red, Red, Red, Red, Grey, Grey}));
}

void TestMainDisplay::screenshots()
{
    const QString directory = QStringLiteral("/tmp/zazera-shots");
    if (qEnvironmentVariableIsEmpty("ZAZERA_SHOTS"))
        QSKIP("set ZAZERA_SHOTS to write the pictures to /tmp/zazera-shots");
    QVERIFY(QDir().mkpath(directory));
    // Indexed by model; entry 0 only fills the place of the logo, which the loop skips.
    const int channels[] = {0, 6, 8, 2, 4, 8};
    for (int model = 1; model <= 5; ++model) {
        MainForm->ShowDevicePicture(static_cast<unsigned>(model));
        ProgrammInfo.DeviceModel = model;
        ProgrammInfo.ChannelCount = channels[model];
        // Every colour at least once: grey, red, green, yellow, and both
        // output lamps lit where the picture has them.
        SetLampBytes(0xAA, 0xCC, model == 3 ? 0x48 : 0x09);
        MainForm->Refresh();
        QCoreApplication::processEvents();
        const QString file = QStringLiteral("%1/model-%2.png").arg(directory).arg(model);
        QVERIFY2(MainForm->grab().save(file), qPrintable(file));
        const QString zoomed = QStringLiteral("%1/model-%2-lamps-x3.png").arg(directory).arg(model);
        // The cut-out spans x 120 to 319 and y 90 to 169, which takes in the lamps of every
        // layout. A lamp position moved beyond that needs a larger rectangle.
        const QPixmap area = MainForm->Panel1->grab(QRect(120, 90, 200, 80));
        QVERIFY2(area.scaled(area.size() * 3).save(zoomed), qPrintable(zoomed));
    }
}

QTEST_MAIN(TestMainDisplay)
#include "tst_main_display.moc"
