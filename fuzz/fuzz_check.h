#pragma once
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// A broken rule ends the run with its text; libFuzzer keeps the input.
#define FUZZ_CHECK(condition, ...)                                                                                     \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "fuzz check failed: %s\n  ", #condition);                                             \
            std::fprintf(stderr, __VA_ARGS__);                                                                         \
            std::fprintf(stderr, "\n");                                                                                \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

// A file of that name in the run's scratch directory, in memory where the
// system has it: every write of the file syncs it.
inline QString FuzzScratchPath(const QString& fileName)
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/zazera-fuzz-XXXXXX")
                                                                       : QDir::tempPath() + "/zazera-fuzz-XXXXXX");
    return dir.filePath(fileName);
}
