/*
 * Decides from a model code and a software version whether a device is accepted, whether it has
 * pulse control and which message goes with the verdict. JudgeVersion picks the rule for the
 * model; the rule checks the major number first and then walks the minor upwards from too old to
 * newer than known. Nothing is stored between calls.
 */
#include "app/version_rules.h"

#include "device/trqmodule.h"
#include "shell/message_texts.h"

namespace {

TVersionVerdict Refuse(int messageId)
{
    return {false, messageId, false};
}

// The parameters stand in a different order from the verdict's fields. Message 0 means accepted
// without a notice.
TVersionVerdict Accept(bool pulseCtrl, int messageId = 0)
{
    return {true, messageId, pulseCtrl};
}

// NVX-6000 and NVX-8000: software 3.2 to 3.11 known.
TVersionVerdict JudgeLargeModel(int major, int minor)
{
    if (major == 1 || major == 2)
        return Refuse(MessageId::SoftwareV001V002);
    if (major != 3)
        return Refuse(MessageId::SoftwareNotSupported);
    if (minor <= 1)
        return Refuse(MessageId::SoftwareTooOld);
    // The minor is compared as a whole number, so 3.2 is older than 3.11. Version 3.11 passes
    // silently, 3.12 with the notice.
    if (minor <= 11)
        return Accept(false);
    return Accept(false, MessageId::SoftwareNewer);
}

// NVX-2000: software 3.2 to 3.14 known, pulse control from 3.14 on.
TVersionVerdict JudgeNvx2000(int major, int minor)
{
    if (major == 1)
        return Refuse(MessageId::SoftwareV001V002);
    if (major != 3)
        return Refuse(MessageId::SoftwareNotSupported);
    if (minor <= 1)
        return Refuse(MessageId::SoftwareTooOld);
    if (minor <= 13)
        return Accept(false);
    if (minor == 14)
        return Accept(true);
    return Accept(true, MessageId::SoftwareNewer);
}

// NVX-4000 and NVX-3000: software 3.x from a lowest minor to 3.14, always
// with pulse control.
TVersionVerdict JudgeFourSlotModel(int major, int minor, int lowestMinor)
{
    if (major != 3)
        return Refuse(MessageId::SoftwareNotSupported);
    // With a lowest minor of 13, version 3.13 passes; with 14 it is too old.
    if (minor < lowestMinor)
        return Refuse(MessageId::SoftwareTooOld);
    if (minor <= 14)
        return Accept(true);
    return Accept(true, MessageId::SoftwareNewer);
}

} // namespace

TVersionVerdict JudgeVersion(int modelCode, int swMajor, int swMinor)
{
    switch (modelCode) {
    case ModelNvx6000:
    case ModelNvx8000: return JudgeLargeModel(swMajor, swMinor);
    case ModelNvx2000: return JudgeNvx2000(swMajor, swMinor);
    case ModelNvx4000: return JudgeFourSlotModel(swMajor, swMinor, 13);
    case ModelNvx3000: return JudgeFourSlotModel(swMajor, swMinor, 14);
    default: return Refuse(MessageId::DeviceTypeNotSupported);
    }
}
