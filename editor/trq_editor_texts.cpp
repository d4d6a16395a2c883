// The editor's captions, radio-group items, hints and the test-input
// function lists, German or English.
#include "editor/trq_editor.h"

#include "device/programm_info.h"
#include "platform/widgets/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

QString Pick(bool german, const char* de, const char* en)
{
    // The literals are decoded as UTF-8, so this source must be saved in that encoding. Stored as
    // Latin-1, the "ä" in "Gerätesetup" would turn into a replacement character.
    return QString::fromUtf8(german ? de : en);
}

} // namespace

void TEditForm::SetTexts(bool german)
{
    // Captures the language once, so each call below only has to name its German and English text.
    auto text = [german](const char* de, const char* en) { return Pick(german, de, en); };
    bt_Reset->setText(text("Werkseinstellung", "Factory Reset"));
    bt_LdFile->setText(text("Importieren", "Load Settings"));
    bt_SvFile->setText(text("Exportieren", "Save Settings"));
    bt_OK->setText(QStringLiteral("OK"));
    bt_Cancel->setText(text("Abbrechen", "Cancel"));
    bt_Help->setText(text("Hilfe", "Help"));
    bt_Report->setText(QStringLiteral("Report"));
    Label1->setText(text("Gerätesetup", "Device Setup"));
    cb_Protect->setText(text("Geschützte Einstellung", "Settings protected"));
    lb_BoostLevel->setText(text("Leistungsstufe bei aktivem Testeingang", "Level when test input active"));
    lb_Delay->setText(text("Impulsdehnung Schaltausgänge", "Output pulse stretching"));
    lb_TestFunc->setText(text("Funktion des Testeingangs", "Test Input Function"));
    gb_SetupSettings->setTitle(text("Einstellungen im Setup", "Setup-related functions"));
    gb_DeviceSettings->setTitle(text("Allgemeine Geräteeinstellungen", "Device-related functions"));
    rg_ChannelMode->setTitle(text("Kanalmodus", "Channel Mode"));
    // The item positions are part of the logic: rg_ChannelModeClick compares the index with
    // ModeEntryOff and ModeEntryManual and takes anything else as automatic. Reordering the texts
    // alone would label the wrong mode.
    rg_ChannelMode->SetItemText(0, text("Aus", "off"));
    rg_ChannelMode->SetItemText(1, text("Manuell", "manual"));
    rg_ChannelMode->SetItemText(2, text("Automatik", "automatic"));
    rg_SwitchMode->setTitle(text("Schaltfunktion", "Switching Mode"));
    // Here too the position counts: rg_SwitchModeClick sets DarkSwitching for item 1 and clears it
    // for item 0.
    rg_SwitchMode->SetItemText(0, text("Hell", "Light"));
    rg_SwitchMode->SetItemText(1, text("Dunkel", "Dark"));
    gb_Level->setTitle(text("Leistungsstufe", "Level"));
    gb_Boost->setTitle(text("Leistungsumschaltung", "Level switching"));
    cb_Boost->setText(text("mit Testeingang umschalten", "switch by test input"));
    gb_ManualGain->setTitle(text("Leistung", "Gain"));
    lb_low->setText(text("niedrig", "low"));
    lb_hi->setText(text("hoch", "high"));
    cb_apply->setText(text("Einstellung für alle Kanäle übernehmen", "Apply to all channels"));

    bt_Reset->setToolTip(text("Setzt alle Geräteeinstellungen auf Standardwerte", "Set default values for all channels"));
    bt_LdFile->setToolTip(text("Lädt Geräteeinstellung aus Datei", "Load setup from disk"));
    bt_SvFile->setToolTip(text("Speichert Geräteeinstellung in Datei", "Save setup to disk"));
    bt_OK->setToolTip(text("Einstellungen zum Gerät übertragen", "Transfer setup to device"));
    bt_Cancel->setToolTip(text("Fenster schließen und Änderungen verwerfen", "Close dialog without saving setup"));
    bt_Report->setToolTip(text("Einstellungen als Liste anzeigen", "Report device setup as list"));
}

void TEditForm::FillTestFunctionList(bool german)
{
    const QString none = Pick(german, "Keine Funktion", "No function");
    const QString test = Pick(german, "Testfunktion", "Test function");
    const QString level = Pick(german, "Leistungsumschaltung", "Level switching");
    const QString pulse = Pick(german, "Impulssteuerung", "Pulse controlling");
    QStringList items;
    // The order of each list matters, because cb_TestFuncChange passes on the position, not the
    // text. Level switching is position 0 for models 1 and 2 but position 2 for models 4 and 5.
    switch (ProgrammInfo.DeviceModel) {
    case 1:
    case 2:
        items = {level, test};
        break;
    case 3:
        // For model 3 the list depends on pulse control. With it there are four entries and level
        // switching is at 2; without it there are two and level switching is at 0.
        items = ProgrammInfo.PulseCtrlAvailable ? QStringList{none, test, level, pulse} : QStringList{level, test};
        break;
    case 4:
    case 5:
        items = {none, test, level};
        break;
    // An unlisted model leaves the items empty, so the box ends up without entries and its index
    // is -1.
    default:
        break;
    }
    // addItems appends, so without clearing, a second call would list everything twice. After
    // refilling, Qt makes the first entry current, whatever function the setup's flags hold.
    cb_TestFunc->clear();
    cb_TestFunc->addItems(items);
}
