#pragma once
#include "platform/widgets/tcolor.h"

#include <QWidget>

// The bar gauge of the old form library: a horizontal bar that fills the
// share of its range that the value stands for, with the percentage written
// in its middle. The value is held within the range. Setting a value or a
// range that is already in force draws nothing, so a window may set its
// gauges on every refresh at no cost.
class TCGauge : public QWidget {
    Q_OBJECT
public:
    explicit TCGauge(QWidget* parent = nullptr);

    void SetRange(int minValue, int maxValue);
    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }

    // Held within MinValue..MaxValue.
    void SetProgress(int value);
    int Progress() const { return progress_; }
    // The filled share in whole percent (truncated), as the bar reads it.
    int PercentDone() const;

    void SetForeColor(TColor color);
    TColor ForeColor() const { return foreColor_; }
    void SetBackColor(TColor color);
    TColor BackColor() const { return backColor_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The value's share of the range on a scale of 0..scale, truncated; 0 for
    // an empty range.
    int Share(int scale) const;

    int minValue_ = 0;
    int maxValue_ = 100;
    int progress_ = 0;
    TColor foreColor_ = clGreen;
    TColor backColor_ = clSilver;
};
