/*
 * Puts shapes on a 40 x 40 parent of a known colour, grabs the parent and compares pixels, which
 * shows both what a shape fills and what it leaves alone. Each test or data row starts with a new
 * parent from init, adds shapes with AddShape and reads the picture with Grab. The parent owns the
 * shapes, and those added later lie on top.
 */
#include "platform/widgets/shape.h"

#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(TShapeType)

namespace {

const QColor Background(10, 40, 90);
// Keeps a strip of the parent visible on every side of a shape, so painting outside its bounds
// would show.
const QPoint ShapeOrigin(3, 3);

} // namespace

// A shape shown on a parent of a known colour, grabbed as the screen shows it.
class TestShape : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void circleFillsItsDiskOnly_data();
    void circleFillsItsDiskOnly();
    void rectangleFillsExactlyItsSize_data();
    void rectangleFillsExactlyItsSize();
    void lampSitsInItsFrame();

private:
    // The returned shape belongs to parent_ and is valid until cleanup.
    TShape* AddShape(TShapeType type, TColor color, QSize size);
    QImage Grab();

    std::unique_ptr<QWidget> parent_;
};

void TestShape::init()
{
    parent_ = std::make_unique<QWidget>();
    parent_->resize(40, 40);
    QPalette palette;
    palette.setColor(QPalette::Window, Background);
    parent_->setPalette(palette);
    // Without this the parent would not paint its palette colour itself, and the pixels around a
    // shape would not be Background.
    parent_->setAutoFillBackground(true);
}

void TestShape::cleanup()
{
    // Deletes the shapes of the finished test along with the parent.
    parent_.reset();
}

TShape* TestShape::AddShape(TShapeType type, TColor color, QSize size)
{
    auto* shape = new TShape(parent_.get());
    shape->SetShape(type);
    shape->SetBrushColor(color);
    shape->setGeometry(QRect(ShapeOrigin, size));
    return shape;
}

QImage TestShape::Grab()
{
    // The format has no alpha channel, so pixels compare equal to the opaque colours the tests
    // expect.
    return parent_->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// TColor holds red in its lowest byte and blue in the third, the reverse of the usual RGB
// notation: 0x0000FF is red and 0xFF0000 is blue.
void TestShape::circleFillsItsDiskOnly_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("red") << TColor(0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("yellow") << TColor(0x00FFFF) << QColor(255, 255, 0);
    QTest::newRow("green") << TColor(0x00FF00) << QColor(0, 255, 0);
    QTest::newRow("grey") << TColor(0x808080) << QColor(128, 128, 128);
    QTest::newRow("blue byte is the third") << TColor(0xFF0000) << QColor(0, 0, 255);
}

// An 11 x 11 lamp: pure colour across its diameter, the parent at its corners.
void TestShape::circleFillsItsDiskOnly()
{
    QFETCH(TColor, color);
    QFETCH(QColor, expected);
    const TShape* lamp = AddShape(stCircle, color, QSize(11, 11));
    QCOMPARE(lamp->BrushColor(), color);
    const QImage image = Grab();
    // Takes coordinates relative to the shape's top left corner.
    const auto at = [&](int x, int y) { return image.pixelColor(ShapeOrigin + QPoint(x, y)); };
    QCOMPARE(at(5, 5), expected);
    // The outermost pixels of the disk, 0 and 10 on each axis. They must have the exact colour, so
    // a softened edge that mixes in the parent fails here.
    for (QPoint edge : { QPoint(0, 5), QPoint(10, 5), QPoint(5, 0), QPoint(5, 10) })
        QCOMPARE(at(edge.x(), edge.y()), expected);
    for (QPoint corner : { QPoint(0, 0), QPoint(10, 0), QPoint(0, 10), QPoint(10, 10) })
        QCOMPARE(at(corner.x(), corner.y()), Background);
}

void TestShape::rectangleFillsExactlyItsSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TColor>("color");
    QTest::newRow("lamp frame") << QSize(13, 13) << TColor(0xFFFFFF);
    // Width and height differ, so swapping them would be noticed.
    QTest::newRow("oblong") << QSize(20, 7) << TColor(0x0000FF);
}

void TestShape::rectangleFillsExactlyItsSize()
{
    QFETCH(QSize, size);
    QFETCH(TColor, color);
    AddShape(stRectangle, color, size);
    const QImage image = Grab();
    const QRect inside(ShapeOrigin, size);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // A 13-pixel frame at 3 covers 3 to 15; pixel 16 must already be the parent. The whole
            // grab is checked, not only the border.
            const QColor want = inside.contains(x, y) ? ColorToQColor(color) : Background;
            QVERIFY2(image.pixelColor(x, y) == want, qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
        }
}

// A lamp laid on its white frame, as the main window stacks them: the frame
// shows around the disk and in its corners.
void TestShape::lampSitsInItsFrame()
{
    // The frame has to be added before the lamp, or it would cover it.
    AddShape(stRectangle, clWhite, QSize(13, 13));
    TShape* lamp = AddShape(stCircle, clRed, QSize(11, 11));
    // AddShape places every shape at ShapeOrigin; one pixel further in leaves an even border, as
    // 13 is 11 plus one on each side.
    lamp->move(ShapeOrigin + QPoint(1, 1));
    const QImage image = Grab();
    const QColor white(255, 255, 255);
    // In frame coordinates, 6,6 is the lamp's centre and 1,1 its box corner, which the disk leaves
    // white. The frame ends at 12,12, and 13,13 is the parent again.
    QCOMPARE(image.pixelColor(ShapeOrigin + QPoint(6, 6)), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(ShapeOrigin + QPoint(1, 1)), white);
    QCOMPARE(image.pixelColor(ShapeOrigin), white);
    QCOMPARE(image.pixelColor(ShapeOrigin + QPoint(12, 12)), white);
    QCOMPARE(image.pixelColor(ShapeOrigin + QPoint(13, 13)), Background);
}

QTEST_MAIN(TestShape)
#include "tst_shape.moc"
