/*
 * Create replaces a stale link and records its path only on success, so the destructor never
 * removes a file that Create refused to touch.
 */
#include "sim/port_link.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

PortLink::~PortLink()
{
    if (!path_.empty())
        ::unlink(path_.c_str());
}

std::string PortLink::Create(const std::string& path, const std::string& target)
{
    struct stat st{};
    // lstat examines the link itself, so a dangling one is found too.
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode))
            return path + ": exists and is not a symbolic link";
        if (::unlink(path.c_str()) != 0)
            return path + ": " + std::strerror(errno);
    }
    if (::symlink(target.c_str(), path.c_str()) != 0)
        return path + ": " + std::strerror(errno);
    path_ = path;
    return {};
}
