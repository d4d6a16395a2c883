// The editor's Help button: the topic of the page shown.
#include "editor/trq_editor.h"

#include "platform/widgets/help_system.h"
#include "shell/help_contexts.h"

void TEditForm::bt_HelpClick()
{
    THelpSystem::ContextHelp(SelectedPage() == 0 ? HelpContext::EditorGeneralPage : HelpContext::EditorChannelPage);
}
