/*
 * Presents a list of radio buttons as one selection with an index. A check made by the user or by
 * SetItemIndex arrives in ButtonToggled, the one place that stores a selected item and emits
 * Click. Changes to the items or the column count end in Relayout, which rebuilds the grid.
 */
#include "platform/widgets/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), layout_(new QGridLayout(this)), group_(new QButtonGroup(this))
{
    group_->setExclusive(true);
}

void TRadioGroup::SetColumns(int columns)
{
    // Relayout divides by columns_, so it must never drop below 1.
    columns_ = qMax(1, columns);
    Relayout();
}

void TRadioGroup::SetItems(const QStringList& items)
{
    ClearItems();
    for (const QString& text : items)
        AddItem(text);
}

void TRadioGroup::AddItem(const QString& text)
{
    auto* button = new QRadioButton(text, this);
    const int index = static_cast<int>(buttons_.size());
    buttons_.append(button);
    group_->addButton(button, index);
    connect(button, &QRadioButton::toggled, this, [this, index](bool checked) { ButtonToggled(index, checked); });
    button->show();
    Relayout();
}

void TRadioGroup::ClearItems()
{
    itemIndex_ = -1;
    // deleteLater lets a Click handler clear the items while its button is still emitting. Until
    // then the old button is hidden and disconnected, so it can no longer change the selection.
    for (QRadioButton* button : buttons_) {
        group_->removeButton(button);
        button->disconnect(this);
        button->hide();
        button->deleteLater();
    }
    buttons_.clear();
    Relayout();
}

void TRadioGroup::SetItemText(int index, const QString& text)
{
    if (QRadioButton* button = Button(index))
        button->setText(text);
}

QString TRadioGroup::ItemText(int index) const
{
    const QRadioButton* button = Button(index);
    return button ? button->text() : QString();
}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (const QRadioButton* button : buttons_)
        items << button->text();
    return items;
}

QRadioButton* TRadioGroup::Button(int index) const
{
    return index >= 0 && index < buttons_.size() ? buttons_.at(index) : nullptr;
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index == itemIndex_)
        return;
    if (index < 0) {
        // An exclusive group keeps one button checked; let go of it briefly.
        itemIndex_ = -1;
        group_->setExclusive(false);
        // The toggled(false) signals this causes are ignored by ButtonToggled, so clearing emits
        // no Click.
        for (QRadioButton* button : buttons_)
            button->setChecked(false);
        group_->setExclusive(true);
        return;
    }
    if (QRadioButton* button = Button(index))
        button->setChecked(true); // ButtonToggled runs the click
}

void TRadioGroup::ButtonToggled(int index, bool checked)
{
    if (!checked || index == itemIndex_)
        return;
    // Stored before the signal, so a handler already reads the new index.
    itemIndex_ = index;
    emit Click();
}

void TRadioGroup::Relayout()
{
    while (layout_->count() > 0)
        delete layout_->takeAt(0);
    const int count = static_cast<int>(buttons_.size());
    // Rounds up: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, with items 0 to 2 in the first
    // column and 3 and 4 in the second.
    const int rows = qMax(1, (count + columns_ - 1) / columns_);
    for (int i = 0; i < count; ++i)
        layout_->addWidget(buttons_.at(i), i % rows, i / rows);
}
