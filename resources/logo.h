#pragma once
#include <QRectF>
#include <QWidget>

class QPainter;

// The program's logo: the "ZazERA" word mark under a light beam running from
// a transmitter to a receiver. Drawn as vectors on a 400 x 350 canvas and
// scaled to fit `area`, centred, keeping its proportions; the background is
// left untouched.
void PaintLogo(QPainter& painter, const QRectF& area);

// The logo as a picture control: fills the widget, centred, and lets the
// parent's background show around it.
class TLogoImage : public QWidget {
    Q_OBJECT
public:
    explicit TLogoImage(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
