#include "app/ListSavePrint.h"

TListSavePrintForm* ListSavePrintForm = nullptr;

TListSavePrintForm::TListSavePrintForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ListSavePrintForm"));
}
