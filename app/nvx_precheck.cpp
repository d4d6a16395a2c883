// The device check: identifies the device on a freshly opened port, judges
// its model and software, its setup state and error flags, and puts it into
// PC mode. Every finding is reported here; the caller only acts on the
// verdict.
#include "app/trq_main.h"

#include "app/device_rules.h"
#include "app/version_rules.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "shell/custom_dialog.h"
#include "shell/help_contexts.h"
#include "shell/message_texts.h"

#include <QLabel>
#include <QProgressBar>

#include <initializer_list>

namespace {

constexpr int PrecheckSteps = 10;
constexpr int NotInNormalMode = 2;
constexpr int InternalChecksumError = 0x01;
constexpr int UserSetupChecksumError = 0x04;

struct TMessageSettings {
    TMsgDlgType type;
    int helpContext;
};

TMessageSettings SettingsOf(int messageId)
{
    switch (messageId) {
    case MessageId::NoAnswer: return {mtError, HelpContext::NoAnswer};
    case MessageId::NotProductFamily: return {mtError, HelpContext::NotProductFamily};
    case MessageId::SoftwareV001V002: return {mtError, HelpContext::SoftwareV001V002};
    case MessageId::SoftwareTooOld: return {mtError, HelpContext::SoftwareTooOld};
    case MessageId::SoftwareNewer: return {mtInformation, HelpContext::SoftwareNewer};
    case MessageId::SoftwareNotSupported: return {mtError, HelpContext::SoftwareNotSupported};
    case MessageId::DeviceTypeNotSupported: return {mtError, HelpContext::DeviceTypeNotSupported};
    case MessageId::DeviceChecksum: return {mtError, HelpContext::DeviceChecksum};
    case MessageId::UserSetupChecksum: return {mtError, HelpContext::UserSetupChecksum};
    case MessageId::NotNormalMode: return {mtError, HelpContext::NotNormalMode};
    default: return {mtError, HelpContext::None};
    }
}

void ShowCheckMessage(int messageId, const QString& suffix = QString())
{
    const TMessageSettings settings = SettingsOf(messageId);
    CustomMessageDlg(MessageText(messageId) + suffix, settings.type, TMsgDlgButtons(mbOK) | mbHelp,
                     settings.helpContext);
}

} // namespace

int TMainForm::Precheck()
{
    int sent = 0;
    // Each request moves the bar on, whether or not it was answered.
    auto request = [this, &sent](int (CTRQBaseModule::*read)()) {
        const int result = (Module->*read)();
        pbWait->setValue(++sent);
        return result;
    };
    // A group is asked whole before it is judged, and judged only once the
    // line has shown its replies were their requests' own; asked again, it
    // moves the bar from where it began.
    auto group = [&](std::initializer_list<int (CTRQBaseModule::*)()> reads) {
        const int first = sent;
        return Module->RequestSequence([&] {
            sent = first;
            int failed = 0;
            for (auto read : reads)
                failed |= request(read);
            return failed;
        });
    };

    pbWait->setValue(0);
    pbWait->setMaximum(PrecheckSteps);
    lblWait->setText(QStringLiteral("Reading Data. Please wait..."));
    waitPanel->show();

    if (group({&CTRQBaseModule::ReadProductFamily}) != 0) {
        ShowCheckMessage(MessageId::NoAnswer);
        return 1;
    }
    if (Module->ProductFamily != 2) {
        ShowCheckMessage(MessageId::NotProductFamily);
        return 1;
    }

    if (group({&CTRQBaseModule::ReadModelCode, &CTRQBaseModule::ReadChannelCount, &CTRQBaseModule::ReadSwMajor,
               &CTRQBaseModule::ReadSwMinor})
        != 0) {
        ShowCheckMessage(MessageId::NoAnswer);
        return 1;
    }

    ProgrammInfo.PulseCtrlAvailable = false;
    const TVersionVerdict verdict = JudgeVersion(Module->ModelCode, Module->SwMajor, Module->SwMinor);
    ProgrammInfo.PulseCtrlAvailable = verdict.pulseCtrlAvailable;
    if (verdict.messageId != 0) {
        const QString suffix = verdict.messageId == MessageId::DeviceTypeNotSupported
                                   ? QStringLiteral(" [%1]").arg(Module->ModelCode)
                                   : QString();
        ShowCheckMessage(verdict.messageId, suffix);
    }
    if (!verdict.accepted)
        return 1;

    if (group({&CTRQBaseModule::ReadSetupState, &CTRQBaseModule::ReadErrorFlags, &CTRQBaseModule::ReadCurrentSetup})
        != 0) {
        ShowCheckMessage(MessageId::NoAnswer);
        return 1;
    }

    const int setupState = Module->SetupState & SetupStateMask;
    if (setupState == UserSetupInvalid) {
        if (Module->ErrorFlags & InternalChecksumError) {
            ShowCheckMessage(MessageId::DeviceChecksum);
            return 1;
        }
        if (Module->ErrorFlags & UserSetupChecksumError)
            ShowCheckMessage(MessageId::UserSetupChecksum);
    }
    if (setupState == NotInNormalMode) {
        ShowCheckMessage(MessageId::NotNormalMode);
        return 1;
    }

    if (request(&CTRQBaseModule::StartPcMode) != 0) {
        ShowCheckMessage(MessageId::NoAnswer);
        return 1;
    }
    Refresh();
    return 0;
}
