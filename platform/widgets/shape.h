#pragma once
#include "platform/widgets/tcolor.h"

#include <QWidget>

enum TShapeType { stRectangle, stCircle };

// The form library's shape control as the main window uses it for its lamps
// and their frames: a filled circle or rectangle without outline, covering
// the control's whole (caller-set) size. Outside a circle the parent shows
// through, so a lamp can sit on its frame.
class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr);

    void SetShape(TShapeType shape);
    TShapeType Shape() const { return shape_; }

    void SetBrushColor(TColor color);
    TColor BrushColor() const { return brushColor_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TShapeType shape_ = stRectangle;
    TColor brushColor_ = clWhite;
};
