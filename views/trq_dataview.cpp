/*
 * Shows four texts about the device in read-only fields, with captions in the current language.
 * The constructor builds and connects the controls but leaves captions and fields empty, so
 * LangSet must run before the window is shown. LangSet takes its data from the globals
 * ProgrammInfo and Module at that moment; later changes there appear only after another call.
 */
#include "views/trq_dataview.h"

#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/help_system.h"
#include "shell/help_contexts.h"
#include "views/view_rules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDataForm* DataForm = nullptr;

namespace {

constexpr int ClientWidth = 352;
constexpr int ClientHeight = 183;
constexpr int FieldWidth = 153;

} // namespace

TDataForm::TDataForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DataForm"));
    setProperty(HelpContextProperty, HelpContext::DeviceData);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientWidth, ClientHeight);

    auto* grid = new QGridLayout;
    // The label and field pointers are passed by reference, so the lambda sets the form's members.
    // They have no initial value, and LangSet uses them all.
    auto addRow = [this, grid](const char* labelName, const char* fieldName, QLabel*& label, QLineEdit*& field) {
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(fieldName));
        // Read-only, but its text can be selected and copied.
        field->setReadOnly(true);
        field->setFrame(false);
        field->setFixedWidth(FieldWidth);
        // Read once before anything is added, since adding the label makes the grid grow and the
        // field would land one row lower.
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };
    addRow("lb_DevNr", "ed_DevNr", lb_DevNr, ed_DevNr);
    addRow("lb_SoftV", "ed_SoftV", lb_SoftV, ed_SoftV);
    addRow("lb_ManDate", "ed_ManDate", lb_ManDate, ed_ManDate);
    addRow("lb_SerNr", "ed_SerNr", lb_SerNr, ed_SerNr);

    bt_OK = new QPushButton(QStringLiteral("OK"), this);
    bt_OK->setObjectName(QStringLiteral("bt_OK"));
    bt_Help = new QPushButton(this);
    bt_Help->setObjectName(QStringLiteral("bt_Help"));
    // Stays off until LangSet knows whether help is available.
    bt_Help->setEnabled(false);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would then
    // press one of them.
    for (QPushButton* button : {bt_OK, bt_Help})
        button->setAutoDefault(false);
    connect(bt_OK, &QPushButton::clicked, this, &TDataForm::bt_OKClick);
    connect(bt_Help, &QPushButton::clicked, this, &TDataForm::bt_HelpClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_OK);
    buttons->addWidget(bt_Help);
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    // Takes up the spare height, so the buttons sit at the bottom of the fixed-size window.
    column->addStretch();
    column->addLayout(buttons);
}

void TDataForm::LangSet()
{
    setWindowTitle(ByLanguage(ProgrammInfo.Language, "Stammdaten", "Device Data"));
    lb_DevNr->setText(ByLanguage(ProgrammInfo.Language, "Bezeichnung / Nr.", "Catalog No."));
    lb_SoftV->setText(ByLanguage(ProgrammInfo.Language, "Software-Version", "Software Version"));
    lb_ManDate->setText(ByLanguage(ProgrammInfo.Language, "Fertigungsdatum", "Manufacturing Date"));
    lb_SerNr->setText(ByLanguage(ProgrammInfo.Language, "Seriennummer", "Serial Number"));
    bt_Help->setText(ByLanguage(ProgrammInfo.Language, "Hilfe", "Help"));

    QString designation, version, date, serial;
    // Fills the four strings, which are passed as output arguments.
    Module->DeviceDataTexts(designation, version, date, serial);
    ed_DevNr->setText(designation);
    ed_SoftV->setText(version);
    ed_ManDate->setText(date);
    ed_SerNr->setText(serial);
    // setText leaves the cursor at the end, so a text wider than the field would show its tail.
    // Position 0 brings the beginning into view.
    for (QLineEdit* field : {ed_DevNr, ed_SoftV, ed_ManDate, ed_SerNr})
        field->setCursorPosition(0);

    bt_Help->setEnabled(ProgrammInfo.HelpAvailable != 0);
}

void TDataForm::bt_OKClick()
{
    close();
}

void TDataForm::bt_HelpClick()
{
    THelpSystem::ContextHelp(HelpContext::DeviceData);
}

void TDataForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Repeated on each showing, because a reopened window may still have its focus on another
    // control.
    bt_OK->setFocus();
}

void TDataForm::keyPressEvent(QKeyEvent* event)
{
    // The window closes by OK or its close box only.
    if (event->key() == Qt::Key_Escape) {
        // Accepted without calling the base class, whose handler would reject the dialog on
        // Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
