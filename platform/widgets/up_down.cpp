/*
 * Two arrow buttons and three setters all move one bounded number through SetPosition, which
 * clamps it and then writes it to the edit. An arrow press runs Step: read the edit back, move by
 * one, then emit OnClick, so handlers see the settled position.
 */
#include "platform/widgets/up_down.h"

#include "platform/widgets/control_updates.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), prev_(new QToolButton(this)), next_(new QToolButton(this))
{
    prev_->setObjectName(QStringLiteral("Prev"));
    next_->setObjectName(QStringLiteral("Next"));
    prev_->setArrowType(Qt::LeftArrow);
    next_->setArrowType(Qt::RightArrow);
    for (QToolButton* button : {prev_, next_}) {
        // A held arrow keeps emitting clicked, so each repeat is a full Step with its own OnClick.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(prev_);
    layout->addWidget(next_);
    connect(prev_, &QToolButton::clicked, this, [this] { Step(btPrev); });
    connect(next_, &QToolButton::clicked, this, [this] { Step(btNext); });
}

void TUpDown::SetAssociate(QLineEdit* edit)
{
    associate_ = edit;
    ShowPosition();
}

void TUpDown::SetMin(int minimum)
{
    min_ = minimum;
    // The other limit is dragged along because std::clamp needs min_ <= max_. From 0..100, a
    // minimum of 150 gives 150..150 and position 150.
    max_ = std::max(max_, min_);
    SetPosition(position_);
}

void TUpDown::SetMax(int maximum)
{
    max_ = maximum;
    min_ = std::min(min_, max_);
    SetPosition(position_);
}

void TUpDown::SetPosition(int position)
{
    position_ = std::clamp(position, min_, max_);
    ShowPosition();
}

void TUpDown::ShowPosition()
{
    if (!associate_)
        return;
    // An unchanged text is left alone, so its change handler does not run.
    SetTextIfChanged(associate_, QString::number(position_));
}

void TUpDown::SyncFromAssociate()
{
    if (!associate_)
        return;
    bool ok = false;
    const int shown = associate_->text().toInt(&ok);
    // Text that is no whole number, empty included, keeps the last position.
    if (ok)
        position_ = std::clamp(shown, min_, max_);
}

void TUpDown::Step(TUDBtnType button)
{
    SyncFromAssociate();
    SetPosition(position_ + (button == btNext ? 1 : -1));
    emit OnClick(button);
}
