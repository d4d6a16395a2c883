// The device check in the main window: the wait panel while it runs, and
// each of its findings as a message with its type and help context. The
// check itself is app/device_check.
#include "app/trq_main.h"

#include "app/device_check.h"
#include "device/trqmodule.h"
#include "shell/custom_dialog.h"
#include "shell/help_contexts.h"
#include "shell/message_texts.h"

#include <QProgressBar>

namespace {

struct TMessageSettings {
    TMsgDlgType type;
    int helpContext;
};

// Pairs each message with its dialog type and help page. Only the newer-software message is
// information; an unlisted id becomes an error without a help context.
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

void ShowCheckMessage(int messageId, const QString& suffix)
{
    const TMessageSettings settings = SettingsOf(messageId);
    CustomMessageDlg(MessageText(messageId) + suffix, settings.type, TMsgDlgButtons(mbOK) | mbHelp,
                     settings.helpContext);
}

// The check's progress on the wait panel's bar, its findings as dialogs.
class TPrecheckReport : public TDeviceCheckReport {
public:
    explicit TPrecheckReport(QProgressBar* bar) : bar_(bar) {}
    void RequestsSent(int count) override { bar_->setValue(count); }
    void Message(int messageId, const QString& suffix) override { ShowCheckMessage(messageId, suffix); }

private:
    QProgressBar* bar_;
};

} // namespace

int TMainForm::Precheck()
{
    ShowWaitPanel(QStringLiteral("Reading Data. Please wait..."), DeviceCheckBarMaximum);
    TPrecheckReport report(pbWait);
    if (RunDeviceCheck(*Module, report) != 0)
        return 1;
    Refresh();
    return 0;
}
