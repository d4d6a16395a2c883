#include "platform/ini_file.h"

#include "platform/code_page_1252.h"
#include "platform/platform_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

#ifdef Q_OS_WIN
const QByteArray NativeLineEnd("\r\n");
#else
const QByteArray NativeLineEnd("\n");
#endif

bool IsSectionLine(const QByteArray& trimmed) { return trimmed.startsWith('['); }

bool IsCommentLine(const QByteArray& trimmed) { return trimmed.startsWith(';'); }

bool IsKeyLine(const QByteArray& trimmed)
{
    return !IsSectionLine(trimmed) && !IsCommentLine(trimmed) && trimmed.contains('=');
}

QByteArray SectionName(const QByteArray& trimmed)
{
    const int close = trimmed.indexOf(']');
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

QByteArray KeyName(const QByteArray& trimmed) { return trimmed.left(trimmed.indexOf('=')).trimmed(); }

QByteArray KeyValue(const QByteArray& content) { return content.mid(content.indexOf('=') + 1).trimmed(); }

// What a name is looked up by: case-folded, and without the blanks around it,
// since names are written without them.
QString NameKey(const QString& name) { return name.trimmed().toCaseFolded(); }

QString NameKey(const QByteArray& raw) { return NameKey(DecodeWindows1252(raw)); }

bool InCodePage(const QString& text)
{
    bool lossless = false;
    EncodeWindows1252(text, &lossless);
    return lossless;
}

// The file is Windows-1252 text; a value the code page cannot hold would be
// written as '?' and come back as another value, so it is refused.
QByteArray EncodedValue(const QString& key, const QString& value)
{
    bool lossless = false;
    const QByteArray bytes = EncodeWindows1252(value, &lossless);
    if (!lossless)
        throw EPlatformError("INI value of " + key.toStdString() + " has characters outside Windows-1252");
    return bytes;
}

bool HasLineBreak(const QString& text) { return text.contains('\r') || text.contains('\n'); }

void RequireValidNames(const QString& section, const QString& key)
{
    const QString trimmedKey = key.trimmed();
    if (HasLineBreak(section) || section.contains(']') || section.trimmed().isEmpty())
        throw EPlatformError("Invalid INI section name: " + section.toStdString());
    if (HasLineBreak(key) || key.contains('=') || trimmedKey.isEmpty() || trimmedKey.startsWith('[')
        || trimmedKey.startsWith(';'))
        throw EPlatformError("Invalid INI key name: " + key.toStdString());
    // Written as '?', such a name could never be found again.
    if (!InCodePage(section) || !InCodePage(key))
        throw EPlatformError("INI name has characters outside Windows-1252: [" + section.toStdString() + "] "
                             + key.toStdString());
}

// The part of a key line up to its value: the key as spelt in the file, the
// "=" and the blanks after it, so an update keeps the file's own layout.
QByteArray ValuePrefix(const QByteArray& content)
{
    int valueStart = content.indexOf('=') + 1;
    while (valueStart < content.size() && (content[valueStart] == ' ' || content[valueStart] == '\t'))
        ++valueStart;
    return content.left(valueStart);
}

}  // namespace

TIniFile::TIniFile(const QString& fileName)
    : fileName_(fileName)
{
    // Only a regular file is read: opening a FIFO or a device would block or
    // read endless data, so anything else counts as a missing file.
    if (!QFileInfo(fileName).isFile())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        readFailed_ = true;
        return;
    }
    const QByteArray data = file.readAll();
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype newLine = data.indexOf('\n', start);
        if (newLine < 0) {
            lines_.append({data.mid(start), QByteArray()});
            break;
        }
        const bool crLf = newLine > start && data[newLine - 1] == '\r';
        const qsizetype contentEnd = crLf ? newLine - 1 : newLine;
        lines_.append({data.mid(start, contentEnd - start), crLf ? QByteArray("\r\n") : QByteArray("\n")});
        start = newLine + 1;
    }
    if (!lines_.isEmpty() && !lines_.first().lineEnd.isEmpty())
        newLineEnd_ = lines_.first().lineEnd;
    Reindex();
}

// A setup file asks for some 200 keys; looked up line by line, a large file
// would take seconds, so the first section of each name and the first key of
// each name in every section are indexed once, and again after a line is
// inserted.
void TIniFile::Reindex()
{
    sections_.clear();
    keys_.clear();
    int section = -1;
    for (int i = 0; i < lines_.size(); ++i) {
        const QByteArray trimmed = ParsedContent(i);
        if (IsSectionLine(trimmed)) {
            section = i;
            const QString name = NameKey(SectionName(trimmed));
            if (!sections_.contains(name))
                sections_.insert(name, i);
        } else if (section >= 0 && IsKeyLine(trimmed)) {
            const std::pair<int, QString> name{section, NameKey(KeyName(trimmed))};
            if (!keys_.contains(name))
                keys_.insert(name, i);
        }
    }
}

QByteArray TIniFile::ParsedContent(int index) const
{
    const QByteArray& content = lines_[index].content;
    if (index == 0 && content.startsWith(Utf8Bom))
        return content.mid(Utf8Bom.size()).trimmed();
    return content.trimmed();
}

int TIniFile::FindSection(const QString& section) const { return sections_.value(NameKey(section), -1); }

int TIniFile::FindKey(int sectionLine, const QString& key) const
{
    return keys_.value({sectionLine, NameKey(key)}, -1);
}

// A new key goes right after the section's last key, so blank lines and
// comments that lead into the next section stay in front of it.
int TIniFile::InsertionPointInSection(int sectionLine) const
{
    int insertAt = sectionLine + 1;
    for (int i = sectionLine + 1; i < lines_.size(); ++i) {
        const QByteArray trimmed = ParsedContent(i);
        if (IsSectionLine(trimmed))
            break;
        if (IsKeyLine(trimmed))
            insertAt = i + 1;
    }
    return insertAt;
}

void TIniFile::InsertLine(int index, const QByteArray& content)
{
    const QByteArray lineEnd = newLineEnd_.isEmpty() ? NativeLineEnd : newLineEnd_;
    if (index > 0 && lines_[index - 1].lineEnd.isEmpty())
        lines_[index - 1].lineEnd = lineEnd;
    lines_.insert(index, {content, lineEnd});
    Reindex();
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int sectionLine = FindSection(section);
    if (sectionLine < 0)
        return defaultValue;
    const int keyLine = FindKey(sectionLine, key);
    if (keyLine < 0)
        return defaultValue;
    return DecodeWindows1252(KeyValue(lines_[keyLine].content));
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool isInteger = false;
    const int value = ReadString(section, key, QString()).toInt(&isInteger, 10);
    return isInteger ? value : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    RequireValidNames(section, key);
    if (HasLineBreak(value))
        throw EPlatformError("INI value contains a line break: " + key.toStdString());

    const QByteArray encoded = EncodedValue(key, value);
    const QByteArray keyLine = EncodeWindows1252(key.trimmed()) + '=' + encoded;
    const int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        InsertLine(lines_.size(), '[' + EncodeWindows1252(section.trimmed()) + ']');
        InsertLine(lines_.size(), keyLine);
        return;
    }
    const int existing = FindKey(sectionLine, key);
    if (existing < 0) {
        InsertLine(InsertionPointInSection(sectionLine), keyLine);
        return;
    }
    QByteArray& content = lines_[existing].content;
    if (KeyValue(content) == encoded)
        return;
    content = ValuePrefix(content) + encoded;
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::UpdateFile()
{
    if (readFailed_)
        throw EPlatformError("Unable to read " + fileName_.toStdString() + "; it is left unchanged");
    const QFileInfo info(fileName_);
    // Saving goes through a temporary file that replaces the old one: a FIFO,
    // a device or a directory in the file's place would be replaced too.
    if (info.exists() && !info.isFile())
        throw EPlatformError("Not a regular file: " + fileName_.toStdString());
    if (info.exists() && !info.isWritable())
        throw EPlatformError("File is write-protected: " + fileName_.toStdString());

    QSaveFile file(fileName_);
    // A writable file in a write-protected directory can still be updated,
    // only not through a temporary file beside it.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw EPlatformError("Unable to write " + fileName_.toStdString() + ": " + file.errorString().toStdString());
    for (const Line& line : lines_) {
        file.write(line.content);
        file.write(line.lineEnd);
    }
    if (!file.commit())
        throw EPlatformError("Unable to write " + fileName_.toStdString() + ": " + file.errorString().toStdString());
}
