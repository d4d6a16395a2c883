#pragma once
#include "device/trqmodule.h"
#include "editor/trq_editor.h"
#include "platform/widgets/message_dialog.h"

#include <QByteArray>
#include <memory>

class QComboBox;

// The editor window offscreen over a device module of its own, prepared the
// way the editor button prepares it. The image holds level names "A1".."A8"
// and "M1".."M4" and a setup area in which every byte differs.
struct TEditorDevice {
    int channels = 4;
    int model = 4;
    bool pulse = true;
    int swMinor = 14;
    int language = 0;
    int autoLevels = 8;
    int manualLevels = 4;
};

class EditorFixture {
public:
    EditorFixture();
    ~EditorFixture();

    // Sets the image bytes that decide the lists, then ChannelSet and LangSet.
    void Open(const TEditorDevice& device = TEditorDevice());
    // What the user does: select a page, a combo box entry.
    void SelectPage(int page);
    static void Choose(QComboBox* box, int index);

    // A setup record's bytes in the image / in the editor's copy.
    QByteArray ImageSetupArea() const;

    CTRQBaseModule module{nullptr};
    std::unique_ptr<TEditForm> form;
    TDialogScript script;
};
