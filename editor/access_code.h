#pragma once
#include <QByteArray>
#include <QString>

// The editor's access code, which unlocks the protection box. The program
// keeps only the SHA-256 hash of the code (64 hexadecimal digits of the
// code's UTF-8 bytes); the code itself is never stored, shown or logged.

// The hash in use: the one read from the INI file, or the built-in default.
QByteArray EditorAccessCodeHash();
void SetEditorAccessCodeHash(const QByteArray& hexHash);
QByteArray DefaultEditorAccessCodeHash();

// Takes "[Editor] AccessCode" from the INI file when it is there (the
// program never writes it); otherwise the default stays. A value that is not
// a SHA-256 hash in hexadecimal matches no code at all.
void LoadEditorAccessCode(const QString& iniPath);

// Whether the characters typed on the General page since it was last
// selected (KeyBuffer) are the access code: exactly, case and length alike.
bool IsEditorAccessCode(const QString& typed);
