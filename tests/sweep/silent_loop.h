#pragma once
#include <stdexcept>
#include <string>

// Ends a case whose program would hang: nothing can happen any more while it
// waits without limit, or the phase has gone past its time limit. The case
// runner catches it and judges the case a silent loop.
class TSilentLoop : public std::runtime_error {
public:
    explicit TSilentLoop(const std::string& what) : std::runtime_error(what) {}
};
