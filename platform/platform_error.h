#pragma once
#include <stdexcept>
#include <string>

// The exception our platform layer raises where the old component library
// raised one: a port that cannot be opened, a write to a closed port, a file
// that cannot be written. Callers that the program lets it pass through end
// in the application's standard error box.
class EPlatformError : public std::runtime_error {
public:
    explicit EPlatformError(const std::string& what) : std::runtime_error(what) {}
};
