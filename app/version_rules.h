#pragma once

// Which devices the program works with: the verdict on a model and its
// software version, taken from the device's identification.
struct TVersionVerdict {
    bool accepted = false;
    // Message base id to show: the refusal's reason, or the notice that the
    // software is newer than known (shown, then accepted); 0 for none.
    int messageId = 0;
    bool pulseCtrlAvailable = false;
};

TVersionVerdict JudgeVersion(int modelCode, int swMajor, int swMinor);
