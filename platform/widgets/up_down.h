#pragma once
#include <QWidget>

class QLineEdit;
class QToolButton;

enum TUDBtnType { btNext, btPrev };

// The old form library's spinner: two arrow buttons that step a position
// between a minimum and a maximum, without wrapping, and write it into an
// associated edit. A step starts from the number the edit shows, so a
// number put there by the program is where the next step begins. OnClick
// runs after every press of an arrow, once the position has moved (or has
// stayed at its limit).
class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    void SetAssociate(QLineEdit* edit);
    void SetMin(int minimum);
    void SetMax(int maximum);
    int Min() const { return min_; }
    int Max() const { return max_; }
    // Held within Min..Max; the edit shows the new position.
    void SetPosition(int position);
    int Position() const { return position_; }

    // What a press of an arrow does: btNext steps up, btPrev down.
    void Step(TUDBtnType button);

    QToolButton* NextButton() const { return next_; }
    QToolButton* PrevButton() const { return prev_; }

signals:
    void OnClick(TUDBtnType button);

private:
    void ShowPosition();
    void SyncFromAssociate();

    QLineEdit* associate_ = nullptr;
    QToolButton* prev_;
    QToolButton* next_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};
