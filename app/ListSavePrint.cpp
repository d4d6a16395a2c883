/*
 * Drives a modeless window whose text box is both display and data source: ShowList fills it, and
 * saving, printing and copying read back what stands there at that moment, the user's edits
 * included. Printing handles events between pages, so the handlers here can be entered again while
 * a job runs; printing_ then refuses a second job and a new list. While shown, the window also
 * filters the application's key events, and the printer report it can produce replaces the text in
 * the same box.
 */
#include "app/ListSavePrint.h"

#include "app/list_printing.h"
#include "device/programm_info.h"
#include "platform/code_page_1252.h"
#include "platform/platform_error.h"
#include "platform/whole_file.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/message_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

TListSavePrintForm* ListSavePrintForm = nullptr;

namespace {

QPushButton* MakeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Enter belongs to the text; no button is pressed by it.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The fixed-width font of the list, on screen and on paper.
QFont ListFont()
{
    QFont font(QStringLiteral("Courier New"), 9);
    // If the named font is not installed, the style hint and the fixed pitch steer Qt to another
    // monospaced one, so columns aligned with spaces still line up.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// Keeps the printing flag true exactly while the job runs, also when it
// ends in an exception.
class TPrintingFlag {
public:
    explicit TPrintingFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~TPrintingFlag() { flag_ = false; }

private:
    bool& flag_;
};

}  // namespace

// The dialog has no Qt parent that would delete it, so its life is tied to mainWindow by the
// signal below. One printer object serves the whole life of the window, so what the print dialog
// stores in it is still there for the next job.
TListSavePrintForm::TListSavePrintForm(QWidget* mainWindow)
    : QDialog(nullptr), listPrinter_(std::make_unique<QPrinter>(QPrinter::HighResolution)), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("ListSavePrintForm"));
    setModal(false);
    BuildControls();
    resize(420, 345);
    setMinimumSize(420, 170);
    // With this as the context object, deleting the form first also drops the connection, and the
    // end of the main window cannot delete it a second time.
    if (mainWindow)
        connect(mainWindow, &QObject::destroyed, this, [this] { delete this; });
}

TListSavePrintForm::~TListSavePrintForm()
{
    // Only the registered window clears the global; destroying another instance leaves the pointer
    // alone.
    if (ListSavePrintForm == this)
        ListSavePrintForm = nullptr;
}

void TListSavePrintForm::BuildControls()
{
    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setFont(ListFont());
    // Without wrapping, a line of the list stays one row on screen, however long; on paper it is
    // wrapped instead.
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    ButtonSave = MakeButton(QStringLiteral("ButtonSave"), QStringLiteral("Speichern..."), this);
    ButtonClipboard = MakeButton(QStringLiteral("ButtonClipboard"), QStringLiteral("Zwischenablage"), this);
    ButtonPrint = MakeButton(QStringLiteral("ButtonPrint"), QStringLiteral("Drucken..."), this);
    ButtonClose = MakeButton(QStringLiteral("ButtonClose"), QStringLiteral("Schließen"), this);
    connect(ButtonSave, &QPushButton::clicked, this, &TListSavePrintForm::ButtonSaveClick);
    connect(ButtonClipboard, &QPushButton::clicked, this, &TListSavePrintForm::ButtonClipboardClick);
    connect(ButtonPrint, &QPushButton::clicked, this, &TListSavePrintForm::ButtonPrintClick);
    connect(ButtonClose, &QPushButton::clicked, this, &TListSavePrintForm::ButtonCloseClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonSave);
    buttons->addWidget(ButtonClipboard);
    buttons->addWidget(ButtonPrint);
    buttons->addStretch();
    buttons->addWidget(ButtonClose);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    StatusPanel = new QLabel(statusBar);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setFixedWidth(50);
    statusBar->addWidget(StatusPanel);
    statusBar->setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(RichEdit1, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);
}

void TListSavePrintForm::ShowList(const QString& title, const QStringList& lines)
{
    setWindowTitle(title);
    if (printing_) {
        MessageDlg(QStringLiteral("Bitte warten. Die aktuelle Liste wird gerade gedruckt"), mtInformation, mbOK, 0);
        return;
    }
    // An entry may hold line breaks of its own. They are reduced to a plain newline here, because
    // WindowLines later splits on that character alone.
    QString text = lines.join('\n');
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    RichEdit1->setPlainText(text);
    // Counts the entries passed in, not the rows shown: three entries, one of them "a\r\nb", give
    // "3 Zeilen" above four rows.
    StatusPanel->setText(QString::number(lines.size()) + QStringLiteral(" Zeilen"));
    PlaceOnFirstShow();
    // show() alone would leave a minimised window minimised, so it is restored first.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TListSavePrintForm::PlaceOnFirstShow()
{
    if (placed_)
        return;
    // Set once and never reset, so a position the user has chosen survives later lists.
    placed_ = true;
    const QRect around = mainWindow_ ? mainWindow_->frameGeometry()
                         : (screen() ? screen()->availableGeometry() : QRect());
    // Half the size is taken off the centre to get the top left corner: a 420 x 345 window around
    // (960, 540) moves to (750, 368). With neither a main window nor a screen the rectangle is
    // invalid, and the position is left to the window system.
    if (around.isValid())
        move(around.center() - QPoint(width() / 2, height() / 2));
}

QStringList TListSavePrintForm::WindowLines() const
{
    const QString text = RichEdit1->toPlainText();
    // Splitting an empty string would give one empty line, so empty text is turned into an empty
    // list here. Empty parts are kept otherwise: "a\nb\n" gives "a", "b" and a last empty line.
    return text.isEmpty() ? QStringList() : text.split('\n');
}

void TListSavePrintForm::ButtonSaveClick()
{
    TFileDialogRequest request;
    request.caption = QStringLiteral("Speichern unter");
    // Every file, also one without an extension.
    request.filter = QStringLiteral("Alle Dateien (*)");
    request.confirmOverwrite = true;
    request.placesBar = false;
    const std::optional<QString> name = ExecuteSaveDialog(this, request);
    // No name means that the dialog was left without a choice; nothing is written then.
    if (!name)
        return;
    QByteArray content;
    // Each line is closed with CR LF, the last one too: "a" and "b" become the six bytes
    // "a\r\nb\r\n". An empty text box gives empty content. The whole content is built before the
    // file is touched.
    for (const QString& line : WindowLines())
        content += EncodeWindows1252(line) + "\r\n";
    if (!ReplaceFileContents(*name, content))
        throw EPlatformError("Datei " + name->toStdString() + " kann nicht erstellt werden");
}

void TListSavePrintForm::ButtonPrintClick()
{
    // Still needed although the button is disabled during a job, since this method is public and
    // can be called directly.
    if (printing_)
        return;
    if (!ExecutePrintDialog(this, *listPrinter_))
        return;
    listPrinter_->setDocName(windowTitle());
    // A copy taken before the job starts. Events are handled between pages, so the user can go on
    // editing the box without changing the pages still to come.
    const QStringList lines = WindowLines();
    // Declared outside the block so that the result can be judged after the flag has been reset;
    // the exception for a failed job is then thrown with printing_ already false.
    bool printed = false;
    {
        TPrintingFlag flag(printing_);
        ButtonPrint->setEnabled(false);
        // The other windows go on working while the pages are made.
        printed = PrintListLines(*listPrinter_, lines, ListFont(), [] { QCoreApplication::processEvents(); });
        ButtonPrint->setEnabled(true);
    }
    if (!printed)
        throw EPlatformError("Fehler beim Drucken von " + windowTitle().toStdString());
}

void TListSavePrintForm::ButtonClipboardClick()
{
    // A selection is copied alone. Without one the whole text is selected first, and it stays
    // selected afterwards.
    if (!RichEdit1->textCursor().hasSelection())
        RichEdit1->selectAll();
    RichEdit1->copy();
}

// Closing only hides the window, as it is not set to be deleted on close. The object, its text and
// its printer remain for the next ShowList, and hideEvent takes the key filter away.
void TListSavePrintForm::ButtonCloseClick() { close(); }

void TListSavePrintForm::showEvent(QShowEvent* event)
{
    // The key filter is needed only while the window can be active: a
    // hidden window would otherwise see every event of the program.
    qApp->installEventFilter(this);
    QDialog::showEvent(event);
}

void TListSavePrintForm::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

// The printer-information key of the hidden debug facility: I, while this
// window is active and a debug level is set.
bool TListSavePrintForm::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application object sees the events of other windows too, hence the test for
    // the active window. The event type is tested first, because the cast below is valid for key
    // events only.
    if (event->type() == QEvent::KeyPress && ProgrammInfo.DebugLevel != 0 && isActiveWindow()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_I) {
            ShowPrinterInformation();
            // Swallows the key, so the letter is not typed into the text box as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TListSavePrintForm::ShowPrinterInformation()
{
    QPrinter& printer = *listPrinter_;
    // The paper rectangle is the full sheet and the page rectangle the part inside the margins;
    // the differences of their left and top edges below are the margins in device pixels.
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    const QStringList lines = {
        QStringLiteral("Informationen zu diesem Drucker\r\n"),
        // Qt does not expose a driver version.
        QStringLiteral("Treiberversion: 0"),
        QStringLiteral("Breite in mm: ") + QString::number(printer.widthMM()),
        QStringLiteral("Höhe in mm: ") + QString::number(printer.heightMM()),
        QStringLiteral("Breite in Pixel: ") + QString::number(printer.width()),
        QStringLiteral("Höhe in Zeilen: ") + QString::number(printer.height()),
        QStringLiteral("Auflösung Horizontal in dpi: ") + QString::number(printer.logicalDpiX()),
        QStringLiteral("Auflösung Vertikal in dpi: ") + QString::number(printer.logicalDpiY()),
        QStringLiteral("Breite in device units: ") + QString::number(paper.width()),
        QStringLiteral("Höhe in device units: ") + QString::number(paper.height()),
        QStringLiteral("Linker Rand in device units: ") + QString::number(page.left() - paper.left()),
        QStringLiteral("Oberer Rand in device units: ") + QString::number(page.top() - paper.top()),
    };
    // The heading carries a line break of its own, so after joining a blank line follows it.
    RichEdit1->setPlainText(lines.join('\n').replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
