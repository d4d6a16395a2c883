#include "views/trq_diagnostic.h"

TDiagForm* DiagForm = nullptr;

TDiagForm::TDiagForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DiagForm"));
}
