#pragma once
#include <QString>

// The name of a model code (1..5, see TModelCode), or an empty text for any
// other code. The one table of model names the whole program uses.
QString ModelName(int code);
