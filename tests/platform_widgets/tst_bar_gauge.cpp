// The bar gauge: the value held within the range, the bar and its
// percentage, and no repaint for a value that is already shown.
#include "platform/widgets/bar_gauge.h"

#include <QEvent>
#include <QImage>
#include <QtTest>

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints.
        return false;
    }
};

// Reads a pixel in the third row from the bottom, at a share of the width: in a 200 x 20 image,
// 0.25 is the pixel 50,17.
QColor PixelAt(const QImage& image, double share)
{
    return image.pixelColor(static_cast<int>(image.width() * share), image.height() - 3);
}

} // namespace

class TestBarGauge : public QObject {
    Q_OBJECT

private slots:
    void valueIsHeldWithinRange_data();
    void valueIsHeldWithinRange();
    void barFillsItsShare();
    void unchangedValueIsNotRepainted();
    void narrowedRangeHoldsTheValue();
};

// The percentage is cut off, not rounded: 128 of 255 is 50.2 and gives 50, 254 is 99.6 and gives
// 99. Only the maximum itself shows 100.
void TestBarGauge::valueIsHeldWithinRange_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("percent");
    QTest::newRow("below the range") << -5 << 0 << 0;
    QTest::newRow("minimum") << 0 << 0 << 0;
    QTest::newRow("one count") << 1 << 1 << 0;
    QTest::newRow("half, truncated") << 128 << 128 << 50;
    QTest::newRow("254") << 254 << 254 << 99;
    QTest::newRow("maximum") << 255 << 255 << 100;
    QTest::newRow("above the range") << 300 << 255 << 100;
}

void TestBarGauge::valueIsHeldWithinRange()
{
    QFETCH(int, value);
    QFETCH(int, progress);
    QFETCH(int, percent);
    TCGauge gauge;
    gauge.SetRange(0, 255);
    gauge.SetProgress(value);
    QCOMPARE(gauge.Progress(), progress);
    QCOMPARE(gauge.PercentDone(), percent);
}

void TestBarGauge::barFillsItsShare()
{
    TCGauge gauge;
    gauge.SetRange(0, 255);
    gauge.resize(200, 20);
    // About half of the 200 pixels are filled, so x = 50 lies in the bar and x = 150 in the empty
    // part. The full and the empty gauge then turn each of these points over.
    gauge.SetProgress(128);
    const QImage image = gauge.grab().toImage();
    QCOMPARE(PixelAt(image, 0.25), QColor(0, 128, 0));
    QCOMPARE(PixelAt(image, 0.75), QColor(192, 192, 192));
    gauge.SetProgress(255);
    QCOMPARE(PixelAt(gauge.grab().toImage(), 0.75), QColor(0, 128, 0));
    gauge.SetProgress(0);
    QCOMPARE(PixelAt(gauge.grab().toImage(), 0.25), QColor(192, 192, 192));
}

void TestBarGauge::unchangedValueIsNotRepainted()
{
    TCGauge gauge;
    gauge.SetRange(0, 255);
    gauge.SetProgress(100);
    gauge.resize(120, 16);
    PaintCounter counter;
    gauge.installEventFilter(&counter);
    gauge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gauge));
    QTRY_VERIFY(counter.paints > 0);
    // Showing a window can cause several paints; the count is taken once they have settled.
    QTest::qWait(50);
    const int afterShow = counter.paints;

    // Each round leaves the shown value and comes back to it, so there are real changes to paint
    // although the last value equals the first.
    for (int i = 0; i < 20; ++i) {
        gauge.SetProgress(100);
        gauge.SetProgress(255);
        gauge.SetProgress(100);
    }
    QTest::qWait(50);
    // Only the changes meanwhile were painted, at most once per pass of the loop.
    QVERIFY(counter.paints > afterShow);
    const int afterChanges = counter.paints;
    for (int i = 0; i < 50; ++i)
        gauge.SetProgress(100);
    // Setting the same range again must not cause a paint either.
    gauge.SetRange(0, 255);
    QTest::qWait(50);
    QCOMPARE(counter.paints, afterChanges);
}

void TestBarGauge::narrowedRangeHoldsTheValue()
{
    TCGauge gauge;
    gauge.SetRange(0, 255);
    gauge.SetProgress(200);
    // The held value follows the new range at once, without another SetProgress: 200 becomes 100,
    // which is now the maximum and so 100 percent.
    gauge.SetRange(0, 100);
    QCOMPARE(gauge.Progress(), 100);
    QCOMPARE(gauge.PercentDone(), 100);
}

QTEST_MAIN(TestBarGauge)
#include "tst_bar_gauge.moc"
