// The editor's Help button: the topic of the page shown.
#include "editor/trq_editor.h"

#include "app/help_contexts.h"
#include "platform/widgets/help_system.h"

void TEditForm::bt_HelpClick()
{
    THelpSystem::ContextHelp(SelectedPage() == 0 ? HelpContext::EditorGeneralPage : HelpContext::EditorChannelPage);
}
