/*
 * Holds the hash of the editor's access code and checks typed text against it. A value set or
 * loaded from the INI file replaces the hash in use; a check hashes the typed text and compares
 * the hexadecimal digits.
 */
#include "editor/access_code.h"

#include "platform/ini_file.h"

#include <QCryptographicHash>

namespace {

constexpr int HashHexLength = 64;

QByteArray& StoredHash()
{
    // Created on first use, so the default applies even before anything is loaded.
    static QByteArray hash = DefaultEditorAccessCodeHash();
    return hash;
}

bool IsHexHash(const QByteArray& value)
{
    if (value.size() != HashHexLength)
        return false;
    for (const char c : value)
        if (!QChar(c).isDigit() && !(c >= 'a' && c <= 'f'))
            return false;
    return true;
}

}  // namespace

QByteArray DefaultEditorAccessCodeHash()
{
    return QByteArrayLiteral("689fd9f157bd15175c7b9029f392addaa676a081c10ee773336588cf01e3eb1d");
}

QByteArray EditorAccessCodeHash() { return StoredHash(); }

// Lower case is needed because toHex() gives lower-case digits and the comparison is exact.
void SetEditorAccessCodeHash(const QByteArray& hexHash) { StoredHash() = hexHash.trimmed().toLower(); }

void LoadEditorAccessCode(const QString& iniPath)
{
    const TIniFile ini(iniPath);
    const QString configured = ini.ReadString(QStringLiteral("Editor"), QStringLiteral("AccessCode"), QString());
    // A missing or empty entry puts the default back, even after another hash was set.
    SetEditorAccessCodeHash(configured.isEmpty() ? DefaultEditorAccessCodeHash() : configured.toLatin1());
}

bool IsEditorAccessCode(const QString& typed)
{
    const QByteArray& expected = StoredHash();
    if (!IsHexHash(expected))
        return false;
    return QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha256).toHex() == expected;
}
