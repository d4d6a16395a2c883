#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

struct chmFile;

// Read access to a compiled HTML help file (CHM) through chmlib: the files it
// holds and its context map, which gives each context id a topic file. Paths
// inside the help file are absolute ("/main.htm").
class TChmFile {
public:
    TChmFile() = default;
    explicit TChmFile(const QString& path);
    ~TChmFile();
    TChmFile(const TChmFile&) = delete;
    TChmFile& operator=(const TChmFile&) = delete;

    bool Open(const QString& path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    QString Path() const { return path_; }

    bool Contains(const QString& innerPath) const;
    // The file's bytes; empty when it is not in the help file.
    QByteArray Read(const QString& innerPath) const;
    // Every file the help file holds, its own system files ("/#...", "/$...",
    // "::...") left out.
    QStringList Files() const;

    // The topic file of a context id, as a path inside the help file; empty
    // when the map has no such id or names a file the help file lacks.
    QString TopicOfContext(int contextId) const;
    // The name the context map holds for an id, as stored; empty when the map
    // has no such id.
    QString ContextTarget(int contextId) const;
    // Every context id of the map, in the map's order.
    QList<int> ContextIds() const;

private:
    struct TMapEntry {
        int contextId;
        quint32 stringOffset;
    };
    QList<TMapEntry> ContextMap() const;
    QString StringAt(quint32 offset) const;

    chmFile* file_ = nullptr;
    QString path_;
};

// The text of an HTML topic: UTF-8 when the topic says so in its charset
// declaration, otherwise Windows-1252, the code page of German help files.
QString DecodeHelpHtml(const QByteArray& html);
