#pragma once
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// The form library's radio group: a captioned box with a list of items, at
// most one selected, laid out in columns (filled column by column). Its
// click event follows the old rules: it runs whenever the selection changes
// to an item, by the user or by the program; clearing the selection (index
// -1) or selecting the item already selected runs nothing. Clearing the
// items leaves no item selected.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    void SetColumns(int columns);
    int Columns() const { return columns_; }

    void SetItems(const QStringList& items);
    void AddItem(const QString& text);
    void ClearItems();
    // Replaces the text of an existing item; other indices are ignored.
    void SetItemText(int index, const QString& text);
    int ItemCount() const { return static_cast<int>(buttons_.size()); }
    QString ItemText(int index) const;
    QStringList Items() const;

    int ItemIndex() const { return itemIndex_; }
    // -1 clears the selection; an index beyond the items changes nothing.
    void SetItemIndex(int index);

    QRadioButton* Button(int index) const;

signals:
    void Click();

private:
    void Relayout();
    void ButtonToggled(int index, bool checked);

    QGridLayout* layout_;
    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
    int columns_ = 1;
    int itemIndex_ = -1;
};
