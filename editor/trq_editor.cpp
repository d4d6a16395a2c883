#include "editor/trq_editor.h"

TEditForm* EditForm = nullptr;

TEditForm::TEditForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditForm"));
}
