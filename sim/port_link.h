#pragma once
#include <string>

// A symbolic link with a fixed name to the port, for clients that cannot
// know the pseudo-terminal's number in advance. Removed again on destruction.
class PortLink {
public:
    PortLink() = default;
    ~PortLink();
    PortLink(const PortLink&) = delete;
    PortLink& operator=(const PortLink&) = delete;

    // An old link of the same name is replaced; any other file is left alone
    // and reported. Returns an error text, empty on success.
    std::string Create(const std::string& path, const std::string& target);

private:
    std::string path_;
};
