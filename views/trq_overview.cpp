#include "views/trq_overview.h"

TViewForm* ViewForm = nullptr;

TViewForm::TViewForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ViewForm"));
}
