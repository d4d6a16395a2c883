#pragma once
#include <QDir>
#include <QFile>
#include <QString>
#include <sys/stat.h>
#include <unistd.h>

// A directory nobody may write in, for tests of failed saves. The superuser
// writes anywhere, so under it the test gives up its rights while it tries
// (UnprivilegedScope) and the directory is made traversable for that user.
class TWriteProtectedDirectory {
public:
    explicit TWriteProtectedDirectory(const QString& path) : path_(path)
    {
        QDir().mkpath(path_);
    }
    ~TWriteProtectedDirectory() { ::chmod(QFile::encodeName(path_).constData(), 0755); }

    QString FilePath(const QString& name) const { return path_ + '/' + name; }

    // Call once the directory holds what the test needs.
    void Protect(const QString& parentToOpen) const
    {
        ::chmod(QFile::encodeName(parentToOpen).constData(), 0755);
        ::chmod(QFile::encodeName(path_).constData(), 0555);
    }

    class UnprivilegedScope {
    public:
        UnprivilegedScope() : wasRoot_(::geteuid() == 0)
        {
            if (wasRoot_ && ::seteuid(NobodyId) != 0)
                wasRoot_ = false;
        }
        ~UnprivilegedScope()
        {
            if (wasRoot_ && ::seteuid(0) != 0)
                ::_exit(99);
        }
        UnprivilegedScope(const UnprivilegedScope&) = delete;
        UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

    private:
        static constexpr uid_t NobodyId = 65534;
        bool wasRoot_;
    };

private:
    QString path_;
};
