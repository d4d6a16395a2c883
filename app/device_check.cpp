// The device check: identifies the device, judges its model and software,
// its setup state and error flags, and puts it into PC mode. Every finding
// goes to the report; the caller only acts on the verdict.
#include "app/device_check.h"

#include "app/device_rules.h"
#include "app/version_rules.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "shell/message_texts.h"

#include <initializer_list>

namespace {

constexpr int NvxProductFamily = 2;
constexpr int NotInNormalMode = 2;
constexpr int InternalChecksumError = 0x01;
constexpr int UserSetupChecksumError = 0x04;

using TRead = int (CTRQBaseModule::*)();

// The check's requests, counted for the report's bar.
class TCheckRequests {
public:
    TCheckRequests(CTRQBaseModule& module, TDeviceCheckReport& report) : module_(module), report_(report) {}

    // One request: the bar moves on whether or not it was answered.
    int Send(TRead read)
    {
        const int result = (module_.*read)();
        report_.RequestsSent(++sent_);
        return result;
    }

    // A group is asked whole before it is judged, and judged only once the
    // line has shown its replies were their requests' own; asked again, it
    // moves the bar from where it began.
    int SendGroup(std::initializer_list<TRead> reads)
    {
        const int first = sent_;
        return module_.RequestSequence([&] {
            sent_ = first;
            int failed = 0;
            for (TRead read : reads)
                failed |= Send(read);
            return failed;
        });
    }

    // Whether a request or group was answered; if not, says so.
    bool Answered(int result)
    {
        if (result != 0)
            report_.Message(MessageId::NoAnswer, QString());
        return result == 0;
    }

    CTRQBaseModule& Module() const { return module_; }
    TDeviceCheckReport& Report() const { return report_; }

private:
    CTRQBaseModule& module_;
    TDeviceCheckReport& report_;
    int sent_ = 0;
};

bool FamilyAccepted(TCheckRequests& check)
{
    if (!check.Answered(check.SendGroup({&CTRQBaseModule::ReadProductFamily})))
        return false;
    if (check.Module().ProductFamily == NvxProductFamily)
        return true;
    check.Report().Message(MessageId::NotProductFamily, QString());
    return false;
}

bool SoftwareAccepted(TCheckRequests& check)
{
    if (!check.Answered(check.SendGroup({&CTRQBaseModule::ReadModelCode, &CTRQBaseModule::ReadChannelCount,
                                         &CTRQBaseModule::ReadSwMajor, &CTRQBaseModule::ReadSwMinor})))
        return false;
    const CTRQBaseModule& module = check.Module();
    ProgrammInfo.PulseCtrlAvailable = false;
    const TVersionVerdict verdict = JudgeVersion(module.ModelCode, module.SwMajor, module.SwMinor);
    ProgrammInfo.PulseCtrlAvailable = verdict.pulseCtrlAvailable;
    if (verdict.messageId != 0) {
        const QString suffix = verdict.messageId == MessageId::DeviceTypeNotSupported
                                   ? QStringLiteral(" [%1]").arg(module.ModelCode)
                                   : QString();
        check.Report().Message(verdict.messageId, suffix);
    }
    return verdict.accepted;
}

// A user setup with a bad checksum is only told; a bad internal checksum or
// a device outside its normal mode is refused.
bool SetupAccepted(TCheckRequests& check)
{
    if (!check.Answered(check.SendGroup({&CTRQBaseModule::ReadSetupState, &CTRQBaseModule::ReadErrorFlags,
                                         &CTRQBaseModule::ReadCurrentSetup})))
        return false;
    const CTRQBaseModule& module = check.Module();
    const int setupState = module.SetupState & SetupStateMask;
    if (setupState == UserSetupInvalid) {
        if (module.ErrorFlags & InternalChecksumError) {
            check.Report().Message(MessageId::DeviceChecksum, QString());
            return false;
        }
        if (module.ErrorFlags & UserSetupChecksumError)
            check.Report().Message(MessageId::UserSetupChecksum, QString());
    }
    if (setupState == NotInNormalMode) {
        check.Report().Message(MessageId::NotNormalMode, QString());
        return false;
    }
    return true;
}

} // namespace

int RunDeviceCheck(CTRQBaseModule& module, TDeviceCheckReport& report)
{
    TCheckRequests check(module, report);
    const bool accepted = FamilyAccepted(check) && SoftwareAccepted(check) && SetupAccepted(check)
                          && check.Answered(check.Send(&CTRQBaseModule::StartPcMode));
    return accepted ? 0 : 1;
}
