/*
 * Reads device pictures and the painted logo back pixel by pixel. Pictures are fetched by model
 * code, and the lamp positions listed per model are compared with what the picture shows there.
 * For the decoder, one intact picture file is cut or altered in several ways, and each result must
 * give a null image. The logo is painted on a transparent image, so that whatever is not
 * transparent afterwards is the logo.
 */
#include "platform/widgets/jpeg_image.h"
#include "resources/device_pictures.h"
#include "resources/logo.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTest>

// Lamp positions (top-left of the 11 x 11 lamps) that the main window uses
// per model; the frames lie one pixel up-left, 13 x 13.
using LampList = QList<QPoint>;

namespace {

// Lamps in a row are 14 pixels apart, so their 13-pixel frames leave one pixel between them.
// LampRow(137, 142, 6) gives left edges 137, 151 and so on up to 207.
LampList LampRow(int firstLeft, int top, int count)
{
    LampList lamps;
    for (int i = 0; i < count; ++i)
        lamps.append(QPoint(firstLeft + 14 * i, top));
    return lamps;
}

// A lamp at 137,142 has its frame from 136,141 to 148,153.
QRect FrameOf(QPoint lamp)
{
    return QRect(lamp - QPoint(1, 1), QSize(13, 13));
}

// Returns an empty array if the file cannot be opened; the data function that uses it then fails
// on its first decode.
QByteArray PictureBytes(int modelCode)
{
    QFile file(DevicePicturePath(modelCode));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The box around everything PaintLogo drew on a transparent image.
QRect PaintedBounds(const QImage& image)
{
    // Starts as a null rectangle, which the union ignores, so it stays empty if nothing was drawn.
    // Faint edge pixels count too, as any alpha above zero is enough.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyModelHasAFullSizePicture_data();
    void everyModelHasAFullSizePicture();
    void otherCodesHaveNoPicture_data();
    void otherCodesHaveNoPicture();
    void lampsSitOnDarkWindows_data();
    void lampsSitOnDarkWindows();
    void damagedJpegGivesNullImage_data();
    void damagedJpegGivesNullImage();
    void logoFillsItsAreaCentred_data();
    void logoFillsItsAreaCentred();
};

void TestPictures::initTestCase()
{
    // Without plugin paths Qt cannot read JPEG itself, so every picture
    // decoded below went through libjpeg.
    QCoreApplication::setLibraryPaths({});
    // Fails the whole run early if Qt can still read JPEG by itself.
    QVERIFY(!QImageReader::supportedImageFormats().contains("jpeg"));
}

// The codes do not follow the numbers in the model names: 1 is the NVX-6000 and 3 the NVX-2000.
void TestPictures::everyModelHasAFullSizePicture_data()
{
    QTest::addColumn<int>("modelCode");
    QTest::newRow("NVX-6000") << 1;
    QTest::newRow("NVX-8000") << 2;
    QTest::newRow("NVX-2000") << 3;
    QTest::newRow("NVX-4000") << 4;
    QTest::newRow("NVX-3000") << 5;
}

void TestPictures::everyModelHasAFullSizePicture()
{
    QFETCH(int, modelCode);
    const QImage picture = DevicePicture(modelCode);
    QVERIFY(!picture.isNull());
    // The lamp positions below are pixels of a picture of this size.
    QCOMPARE(picture.size(), QSize(400, 350));
}

// Both neighbours of the valid range 1 to 5, and a negative code.
void TestPictures::otherCodesHaveNoPicture_data()
{
    QTest::addColumn<int>("modelCode");
    QTest::newRow("no device") << 0;
    QTest::newRow("above the models") << 6;
    QTest::newRow("negative") << -1;
}

void TestPictures::otherCodesHaveNoPicture()
{
    QFETCH(int, modelCode);
    QVERIFY(DevicePicture(modelCode).isNull());
    QVERIFY(DevicePicturePath(modelCode).isEmpty());
}

void TestPictures::lampsSitOnDarkWindows_data()
{
    QTest::addColumn<int>("modelCode");
    QTest::addColumn<LampList>("lamps");
    // Two further lamps that the first two models have beside their row.
    const LampList outputs = { QPoint(277, 115), QPoint(295, 115) };
    QTest::newRow("NVX-6000") << 1 << LampRow(137, 142, 6) + outputs;
    QTest::newRow("NVX-8000") << 2 << LampRow(137, 142, 8) + outputs;
    // Spaced unevenly, 15, 21 and 15 pixels apart, so LampRow cannot produce them.
    QTest::newRow("NVX-2000") << 3 << LampList { { 186, 125 }, { 201, 125 }, { 222, 125 }, { 237, 125 } };
    QTest::newRow("NVX-4000") << 4 << LampRow(192, 120, 8);
    QTest::newRow("NVX-3000") << 5 << LampRow(192, 120, 8);
}

// Under every lamp and its frame the picture is dark, and just above it the
// light front plate shows: the window is there and nowhere bigger.
void TestPictures::lampsSitOnDarkWindows()
{
    QFETCH(int, modelCode);
    QFETCH(LampList, lamps);
    const QImage picture = DevicePicture(modelCode);
    QVERIFY(!picture.isNull());
    for (QPoint lamp : lamps) {
        const QRect frame = FrameOf(lamp);
        // QRect::bottom() and right() are the last pixels inside, hence <=; all 13 x 13 pixels are
        // visited.
        for (int y = frame.top(); y <= frame.bottom(); ++y)
            for (int x = frame.left(); x <= frame.right(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                // The brightest channel is tested, not the grey value: pure blue has a grey value
                // of only 39 and would pass as dark.
                QVERIFY2(std::max({ pixel.red(), pixel.green(), pixel.blue() }) < 70,
                    qPrintable(QString("light pixel at %1,%2").arg(x).arg(y)));
            }
        // For a lamp at 137,142 this is the pixel 142,135: the middle of the frame, six rows above
        // its top edge.
        const QPoint above(frame.center().x(), frame.top() - 6);
        QVERIFY2(qGray(picture.pixel(above)) > 150,
            qPrintable(QString("dark pixel above the lamp at %1,%2").arg(lamp.x()).arg(lamp.y())));
    }
}

void TestPictures::damagedJpegGivesNullImage_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray whole = PictureBytes(2);
    // The intact file must decode, or the null images expected below would prove nothing about the
    // damage.
    QVERIFY(!DecodeJpeg(whole).isNull());
    QByteArray markerInScan = whole;
    // Overwrites two bytes in the middle and keeps the length. The copy detaches from the shared
    // data on this write, so the rows cut from the intact bytes are not affected.
    markerInScan.replace(whole.size() / 2, 2, QByteArray("\xFF\xD8", 2));

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a JPEG") << QByteArray("[General]\nLanguage=1\n");
    QTest::newRow("header only") << whole.left(300);
    QTest::newRow("cut in half") << whole.left(whole.size() / 2);
    // Only the last two bytes are gone, yet the picture is refused rather than returned as far as
    // it was read.
    QTest::newRow("end marker missing") << whole.left(whole.size() - 2);
    QTest::newRow("marker inside the scan") << markerInScan;
}

void TestPictures::damagedJpegGivesNullImage()
{
    QFETCH(QByteArray, data);
    QVERIFY(DecodeJpeg(data).isNull());
}

void TestPictures::logoFillsItsAreaCentred_data()
{
    QTest::addColumn<QSize>("area");
    QTest::newRow("picture area") << QSize(400, 350);
    QTest::newRow("wider") << QSize(800, 350);
    QTest::newRow("taller") << QSize(400, 700);
}

void TestPictures::logoFillsItsAreaCentred()
{
    QFETCH(QSize, area);
    QImage image(area, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The painter must be finished before the image is read, so it lives in its own block.
        QPainter painter(&image);
        PaintLogo(painter, QRectF(QPointF(0, 0), area));
    }
    const QRect drawn = PaintedBounds(image);
    QVERIFY(!drawn.isEmpty());
    const QPoint offCentre = drawn.center() - image.rect().center();
    // Much more play is allowed vertically than horizontally, 30 pixels against 4.
    QVERIFY2(std::abs(offCentre.x()) <= 4 && std::abs(offCentre.y()) <= 30,
        qPrintable(QString("logo centre off by %1,%2").arg(offCentre.x()).arg(offCentre.y())));
    // Scaled with the shorter side: the logo spans most of that side's width.
    const double scale = std::min(area.width() / 400.0, area.height() / 350.0);
    // The scale is 1 for all three areas, for example min(800 / 400, 350 / 350), so the logo must
    // be wider than 240 pixels each time.
    QVERIFY(drawn.width() > 0.6 * 400 * scale);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
