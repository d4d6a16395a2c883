#pragma once
#include <QDialog>

// The list window: shows a title and text lines to save, print or copy.
class TListSavePrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TListSavePrintForm(QWidget* parent = nullptr);
};

extern TListSavePrintForm* ListSavePrintForm;
