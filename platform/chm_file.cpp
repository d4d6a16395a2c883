/*
 * Wraps a chmlib handle and reads the archive afresh for every query, caching only the handle and
 * the path. A context id passes through ContextMap to a string-table offset, StringAt turns that
 * into a name, and TopicOfContext accepts the name only if Contains finds it. With no file open,
 * these lookups give empty results. DecodeHelpHtml needs no open file and works on topic bytes
 * alone.
 */
#include "platform/chm_file.h"

#include "platform/code_page_1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <chm_lib.h>

namespace {

// The context map: a 32-bit byte count, then pairs of context id and the
// offset of the topic's name in the string table, all little-endian.
const char ContextMapFile[] = "/#IVB";
const char StringTableFile[] = "/#STRINGS";
// No file of a help file comes near this; a larger length is a damaged file.
constexpr LONGUINT64 MaxFileLength = 64 * 1024 * 1024;

// Called by chmlib for each entry; context must be the QStringList that Files passes in.
int CollectFile(chmFile*, chmUnitInfo* unit, void* context)
{
    const QString path = QString::fromUtf8(unit->path);
    const bool own = path.startsWith(QLatin1String("/#")) || path.startsWith(QLatin1String("/$"))
                     || path.startsWith(QLatin1String("::"));
    // A trailing slash marks a directory: "/main.htm" is kept, "/images/" is not.
    if (!own && !path.endsWith(QLatin1Char('/')))
        static_cast<QStringList*>(context)->append(path);
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

TChmFile::TChmFile(const QString& path) { Open(path); }

TChmFile::~TChmFile() { Close(); }

bool TChmFile::Open(const QString& path)
{
    // The old handle is released first, so a failed open leaves the object closed with an empty
    // path.
    Close();
    file_ = chm_open(QFile::encodeName(path).constData());
    if (file_)
        path_ = path;
    return file_ != nullptr;
}

void TChmFile::Close()
{
    if (file_)
        chm_close(file_);
    // Clearing the handle makes a repeated Close harmless, such as the destructor's after an
    // explicit one.
    file_ = nullptr;
    path_.clear();
}

bool TChmFile::Contains(const QString& innerPath) const
{
    chmUnitInfo unit;
    return file_ && chm_resolve_object(file_, innerPath.toUtf8().constData(), &unit) == CHM_RESOLVE_SUCCESS;
}

QByteArray TChmFile::Read(const QString& innerPath) const
{
    chmUnitInfo unit;
    // The length comes from the file itself, so it is checked before anything is allocated.
    if (!file_ || chm_resolve_object(file_, innerPath.toUtf8().constData(), &unit) != CHM_RESOLVE_SUCCESS
        || unit.length > MaxFileLength)
        return {};
    QByteArray bytes(static_cast<qsizetype>(unit.length), Qt::Uninitialized);
    const LONGINT64 got =
        chm_retrieve_object(file_, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0, unit.length);
    // The buffer starts uninitialized: a short read is cut to the bytes received, a failed one to
    // nothing.
    bytes.resize(got > 0 ? static_cast<qsizetype>(got) : 0);
    return bytes;
}

QStringList TChmFile::Files() const
{
    QStringList files;
    if (file_)
        chm_enumerate(file_, CHM_ENUMERATE_ALL, CollectFile, &files);
    return files;
}

QList<TChmFile::TMapEntry> TChmFile::ContextMap() const
{
    const QByteArray map = Read(QString::fromLatin1(ContextMapFile));
    QList<TMapEntry> entries;
    if (map.size() < 4)
        return entries;
    const auto* bytes = reinterpret_cast<const uchar*>(map.constData());
    const qsizetype declared = qFromLittleEndian<quint32>(bytes);
    // The smaller of declared and real size bounds the loop. With 20 declared and 30 bytes
    // present, end is 24: pairs at 4 and 12 are read, the last 4 bytes ignored.
    const qsizetype end = qMin<qsizetype>(map.size(), 4 + declared);
    for (qsizetype at = 4; at + 8 <= end; at += 8)
        entries.append({qFromLittleEndian<qint32>(bytes + at), qFromLittleEndian<quint32>(bytes + at + 4)});
    return entries;
}

QString TChmFile::StringAt(quint32 offset) const
{
    const QByteArray strings = Read(QString::fromLatin1(StringTableFile));
    if (offset >= quint32(strings.size()))
        return {};
    // Without a terminating zero the name runs to the end of the table.
    const qsizetype end = strings.indexOf('\0', offset);
    return QString::fromUtf8(strings.mid(offset, end < 0 ? -1 : end - offset));
}

QString TChmFile::ContextTarget(int contextId) const
{
    // If an id occurs twice, the first entry wins.
    for (const TMapEntry& entry : ContextMap()) {
        if (entry.contextId == contextId)
            return StringAt(entry.stringOffset);
    }
    return {};
}

QString TChmFile::TopicOfContext(int contextId) const
{
    // The map names the topic by its path inside the file, nothing else.
    const QString target = ContextTarget(contextId);
    return !target.isEmpty() && Contains(target) ? target : QString();
}

QList<int> TChmFile::ContextIds() const
{
    QList<int> ids;
    for (const TMapEntry& entry : ContextMap())
        ids.append(entry.contextId);
    return ids;
}

QString DecodeHelpHtml(const QByteArray& html)
{
    // The declaration sits in the head; a look at its start is enough.
    const QByteArray head = html.left(1024).toLower();
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?\\s*utf-?8"));
    // The byte order mark outranks any charset declaration and is stripped from the text.
    if (html.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(html.mid(3));
    // Latin-1 maps every byte to a character, so non-ASCII bytes in the head cannot disturb the
    // match.
    if (charset.match(QString::fromLatin1(head)).hasMatch())
        return QString::fromUtf8(html);
    return DecodeWindows1252(html);
}
