#pragma once
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

// The list window: shows a title and text lines to save, print or copy. It
// is modeless and a window of its own (not a child of the main window), so a
// modal editor over the main window leaves it usable.
class TListSavePrintForm : public QDialog {
    Q_OBJECT
public:
    // The window is centred on mainWindow when first shown and destroyed
    // with it.
    explicit TListSavePrintForm(QWidget* mainWindow = nullptr);
    ~TListSavePrintForm() override;

    // Shows the lines under the title and returns at once; the lines are
    // copied. While a list is being printed the new one is refused with a
    // notice (only the title changes).
    void ShowList(const QString& title, const QStringList& lines);

    bool PrintJobInProgress() const { return printing_; }
    QPrinter& ListPrinter() { return *listPrinter_; }

    void ButtonSaveClick();
    void ButtonPrintClick();
    void ButtonClipboardClick();
    void ButtonCloseClick();

    QPlainTextEdit* RichEdit1 = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonClipboard = nullptr;
    QPushButton* ButtonPrint = nullptr;
    QPushButton* ButtonClose = nullptr;
    QLabel* StatusPanel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QStringList WindowLines() const;
    void ShowPrinterInformation();
    void PlaceOnFirstShow();

    std::unique_ptr<QPrinter> listPrinter_;
    QPointer<QWidget> mainWindow_;
    bool printing_ = false;
    bool placed_ = false;
};

extern TListSavePrintForm* ListSavePrintForm;
