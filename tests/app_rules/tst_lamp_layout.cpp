// Lamp colours and positions of the main window's device picture.
#include "app/lamp_layout.h"

#include <QtTest>

// Tests plain functions that take numbers and return values, so the rows share no state and can
// run in any order.
class TestLampLayout : public QObject {
    Q_OBJECT
private slots:
    void colours_data();
    void colours();
    void outputBits_data();
    void outputBits();
    void colouredLamps_data();
    void colouredLamps();
    void visibleShapes_data();
    void visibleShapes();
    void positions();
};

// All four combinations of the two inputs are covered; both together give yellow, a colour of its
// own.
void TestLampLayout::colours_data()
{
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("green");
    QTest::addColumn<unsigned>("colour");
    QTest::newRow("both") << true << true << LampColor::Yellow;
    QTest::newRow("red") << true << false << LampColor::Red;
    QTest::newRow("green") << false << true << LampColor::Green;
    QTest::newRow("none") << false << false << LampColor::Grey;
}

void TestLampLayout::colours()
{
    QFETCH(bool, red);
    QFETCH(bool, green);
    QFETCH(unsigned, colour);
    QCOMPARE(LampColour(red, green), colour);
}

void TestLampLayout::outputBits_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<unsigned>("out");
    QTest::addColumn<unsigned>("bits");
    QTest::newRow("8000 0x09") << 2 << 0x09u << 0x9u;
    // Only the low four bits count here: 0xF3 gives 0x3.
    QTest::newRow("6000 high bits ignored") << 1 << 0xF3u << 0x3u;
    QTest::newRow("3000 plain") << 5 << 0x0Cu << 0xCu;
    QTest::newRow("no device") << 0 << 0x05u << 0x5u;
    // The NVX-2000 has its own bit layout. 0x44 has bits 2 and 6 set and gives 0x3, the two low
    // result bits; 0x88 has bits 3 and 7 set and gives 0xC. Bits 0, 1, 4 and 5, together 0x33,
    // have no effect.
    QTest::newRow("2000 0x44: output 1 yellow") << 3 << 0x44u << 0x3u;
    QTest::newRow("2000 0x88: output 2 yellow") << 3 << 0x88u << 0xCu;
    QTest::newRow("2000 low bits unused") << 3 << 0x33u << 0x0u;
    QTest::newRow("4000 has no outputs") << 4 << 0xFFu << 0x0u;
}

void TestLampLayout::outputBits()
{
    QFETCH(int, model);
    QFETCH(unsigned, out);
    QFETCH(unsigned, bits);
    QCOMPARE(OutputBits(model, out), bits);
}

void TestLampLayout::colouredLamps_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("lamps");
    QTest::newRow("8000 8") << 2 << 8 << 8;
    // This model ignores the channel count: 4 channels still give 8 lamps.
    QTest::newRow("4000 always 8") << 4 << 4 << 8;
    QTest::newRow("3000 3") << 5 << 3 << 3;
    QTest::newRow("count 0") << 2 << 0 << 0;
    // The count is limited to the range 0 to 8, so 12 gives 8 and the -3 of the next row gives 0.
    // A caller may use the result as a loop bound over the channel lamps.
    QTest::newRow("count 12 stays on the channel lamps") << 1 << 12 << 8;
    QTest::newRow("negative count") << 1 << -3 << 0;
}

void TestLampLayout::colouredLamps()
{
    QFETCH(int, model);
    QFETCH(int, channels);
    QFETCH(int, lamps);
    QCOMPARE(ColouredChannelLamps(model, channels), lamps);
}

void TestLampLayout::visibleShapes_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QList<int>>("lamps");
    QTest::newRow("6000") << 1 << QList<int>{0, 1, 2, 3, 4, 5, 8, 9};
    QTest::newRow("8000") << 2 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("2000") << 3 << QList<int>{0, 1, 8, 9};
    QTest::newRow("4000") << 4 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("3000") << 5 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("logo") << 0 << QList<int>{};
    QTest::newRow("unknown") << 6 << QList<int>{};
}

void TestLampLayout::visibleShapes()
{
    QFETCH(int, model);
    QFETCH(QList<int>, lamps);
    const auto shapes = LampPlacement(model);
    // Each lamp has a frame, stored FirstFrame places after it, and the two must be shown or
    // hidden together.
    for (int i = 0; i < LampCount; ++i) {
        QCOMPARE(shapes[i].visible, lamps.contains(i));
        QCOMPARE(shapes[i + FirstFrame].visible, lamps.contains(i));
    }
}

void TestLampLayout::positions()
{
    // Channel lamps stand 14 pixels apart, so lamp 7 is at 137 + 98 = 235. Each frame starts one
    // pixel further left and higher than its lamp.
    const auto large = LampPlacement(1);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(large[i].left, 137 + 14 * i);
        QCOMPARE(large[i].top, 142);
        QCOMPARE(large[i + FirstFrame].left, 136 + 14 * i);
        QCOMPARE(large[i + FirstFrame].top, 141);
    }
    QVERIFY(large[7].hasLeft); // placed though hidden on the NVX-6000
    QCOMPARE(large[8].left, 277);
    QCOMPARE(large[9].left, 295);
    // Shapes 18 and 19 are the frames of lamps 8 and 9: 276 is one less than the 277 of lamp 8.
    QCOMPARE(large[18].left, 276);
    QCOMPARE(large[19].top, 114);

    const auto small = LampPlacement(3);
    // These four lamps are not evenly spaced, so their positions are listed one by one, paired by
    // index with the lamp numbers below.
    const int lefts[] = {186, 201, 222, 237};
    const int lamps[] = {0, 1, 8, 9};
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(small[lamps[k]].left, lefts[k]);
        QCOMPARE(small[lamps[k] + FirstFrame].left, lefts[k] - 1);
    }
    // The top is set for hidden shapes too, whereas lamp 4, which this model does not show, gets
    // no left position.
    for (int i = 0; i < ShapeCount; ++i)
        QCOMPARE(small[i].top, i < FirstFrame ? 125 : 124);
    QVERIFY(!small[4].hasLeft);

    const auto four = LampPlacement(4);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(four[i].left, 192 + 14 * i);
        QCOMPARE(four[i + FirstFrame].top, 119);
    }
    // Lamps 8 and 9 are hidden on this model and get no position at all, unlike the hidden lamp 7
    // of model 1.
    QVERIFY(!four[8].hasLeft && !four[8].hasTop);
    for (const TShapePlacement& p : LampPlacement(0))
        QVERIFY(!p.hasLeft && !p.hasTop);
}

QTEST_APPLESS_MAIN(TestLampLayout)
#include "tst_lamp_layout.moc"
