/*
 * Builds a known device image, opens the editor form over it and offers shortcuts for what a user
 * does. The constructor points the global Module at the fixture's own module, and Open then sets
 * the device-dependent bytes and ProgrammInfo before it calls ChannelSet and LangSet.
 */
#include "editor_fixture.h"

#include "device/programm_info.h"
#include "platform/widgets/radio_group.h"

#include <QComboBox>

EditorFixture::EditorFixture()
{
    Module = &module;
    for (int i = 0; i < 8; ++i) {
        module.Eeprom[44 + 16 * i] = 'A';
        module.Eeprom[45 + 16 * i] = static_cast<unsigned char>('1' + i);
    }
    for (int i = 0; i < 4; ++i) {
        module.Eeprom[172 + 16 * i] = 'M';
        module.Eeprom[173 + 16 * i] = static_cast<unsigned char>('1' + i);
    }
    for (int a = 291; a <= 498; ++a)
        module.Eeprom[a] = static_cast<unsigned char>(a * 7 + 3);
    // Replaces two filler bytes with a valid level and delay index, which the editor need not
    // clamp.
    module.Eeprom[EepromLayout::BoostLevel] = 0x02;
    module.Eeprom[EepromLayout::DelayIndex] = 4;
    form = std::make_unique<TEditForm>();
}

EditorFixture::~EditorFixture()
{
    // The form goes first, so it never outlives the module pointer.
    form.reset();
    Module = nullptr;
}

void EditorFixture::Open(const TEditorDevice& device)
{
    module.Eeprom[EepromLayout::NumAutoLevels] = static_cast<unsigned char>(device.autoLevels);
    module.Eeprom[EepromLayout::NumManualLevels] = static_cast<unsigned char>(device.manualLevels);
    module.SwMinor = device.swMinor;
    ProgrammInfo.ChannelCount = device.channels;
    ProgrammInfo.DeviceModel = device.model;
    ProgrammInfo.PulseCtrlAvailable = device.pulse;
    ProgrammInfo.Language = device.language;
    ProgrammInfo.WriteSetupRequest = false;
    form->ChannelSet(device.channels);
    form->LangSet(device.language);
}

void EditorFixture::SelectPage(int page)
{
    form->rgKanalAuswahl->SetItemIndex(page);
}

void EditorFixture::Choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    // Qt emits activated only for user actions, not for setCurrentIndex.
    emit box->activated(index);
}

QByteArray EditorFixture::ImageSetupArea() const
{
    // 200 record bytes plus level and delay, 291 to 492.
    return QByteArray(reinterpret_cast<const char*>(module.Eeprom + 291), 202);
}
