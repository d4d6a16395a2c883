#pragma once
#include <QString>

// Maps the program's port names to device paths on this machine.
// "COM<n>" and "\\.\COM<n>" become the value of the environment variable
// ZAZERA_COM<n> when it is set (for example ZAZERA_COM3=/dev/ttyUSB0),
// otherwise /dev/ttyS<n-1>. Any other name is a path already and is
// returned unchanged.
QString ResolvePortName(const QString& portName);
