#include "views/trq_dataview.h"

TDataForm* DataForm = nullptr;

TDataForm::TDataForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DataForm"));
}
