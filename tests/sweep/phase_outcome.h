#pragma once
#include "app/setup_transfer.h"

#include <optional>
#include <vector>

// How a phase ended, as far as the program tells: the device check's
// verdict and messages, the editor transfer's result.
struct TPhaseOutcome {
    bool checkRan = false;
    bool checkAccepted = false;
    std::vector<int> checkMessages;
    std::optional<TTransferResult> transfer;
};
