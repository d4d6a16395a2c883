#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <utility>

// An INI file read and updated the way the Windows profile functions do it:
// section and key names compare case-insensitively and without the blanks
// around them, the first section of a name and the first key of a name in it
// win, and a write changes only the value of that one key line (or adds the
// key, or the section), so every other byte of the file stays as it was, line
// ends included.
//
// The file is Windows-1252 text: values are decoded from and encoded to that
// code page, so a value read and written back unchanged keeps its bytes.
// The file is read once by the constructor (a missing file, or anything that
// is not a regular file, reads as empty) and the writes are kept in memory
// until UpdateFile puts them on disk.
class TIniFile {
public:
    explicit TIniFile(const QString& fileName);

    QString FileName() const { return fileName_; }

    // The value with surrounding blanks removed, or the default when the
    // section or the key is missing.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // A missing key or a value that is not a decimal integer gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // Any integer other than 0 is true; a non-integer gives the default.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // Raise EPlatformError for a name or value that cannot be held on one
    // line (it would break the file into keys and sections of its own), or a
    // name or value with characters that Windows-1252 does not have.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

    // Writes the file, changed or not, as the profile functions do at every
    // write, so a write-protected file is always reported. Raises
    // EPlatformError when it cannot be written, when something other than a
    // regular file is in its place, or when it existed but could not be read
    // (writing it then would throw its content away).
    void UpdateFile();

private:
    struct Line {
        QByteArray content;  // without the line end
        QByteArray lineEnd;  // "\r\n", "\n" or empty for a last line without one
    };

    void Reindex();
    int FindSection(const QString& section) const;
    int FindKey(int sectionLine, const QString& key) const;
    int InsertionPointInSection(int sectionLine) const;
    void InsertLine(int index, const QByteArray& content);
    QByteArray ParsedContent(int index) const;

    QString fileName_;
    QList<Line> lines_;
    QHash<QString, int> sections_;             // name -> line of its first section
    QHash<std::pair<int, QString>, int> keys_; // section line, name -> line of its first key in it
    QByteArray newLineEnd_;
    bool readFailed_ = false;
};
