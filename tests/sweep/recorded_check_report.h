#pragma once
#include "app/device_check.h"

#include <vector>

// The device check's report as the sweep keeps it: the messages the user
// would have seen, in order; the bar is not watched.
class TRecordedCheckReport : public TDeviceCheckReport {
public:
    void RequestsSent(int) override {}
    void Message(int messageId, const QString&) override { messages.push_back(messageId); }

    std::vector<int> messages;
};
