/*
 * Gives the help tests one shared table that pairs a context id with a page and its title. One
 * test program compares the table with the context map and the pages of the compiled help file,
 * the other opens each entry in the help window. A changed id, page or title therefore has to be
 * changed here as well.
 */
#pragma once
#include <QList>
#include <QString>

// Every context id the program asks for, with the topic the help file must
// open for it: its file inside the help file and its title.
struct THelpTopic {
    int contextId;
    // Absolute path inside the help file, with a leading slash. It is plain ASCII, so the tests
    // read it as Latin-1.
    const char* file;
    // UTF-8, since titles hold umlauts. It has to equal both the title element and the h1 heading
    // of the page.
    const char* title;
};

// Entries must stay in ascending order of id and without duplicates, because a test compares them
// with the sorted ids of the map. The gaps at 1005, 1007 and 1014 are deliberate to the tests,
// which expect no topic there.
inline const QList<THelpTopic>& ProgramHelpTopics()
{
    static const QList<THelpTopic> topics = {
        {100, "/main.htm", "Das Hauptfenster"},
        {160, "/overview_list.htm", "Online-Übersicht: Kanalliste"},
        {170, "/overview_detail.htm", "Online-Übersicht: Kanaldetails"},
        {180, "/editor.htm", "Der Setup-Editor"},
        {190, "/editor_general.htm", "Setup-Editor: Seite Allgemein"},
        {200, "/editor_channel.htm", "Setup-Editor: Kanalseite"},
        {210, "/diagnostic.htm", "Der Diagnosemodus"},
        {220, "/device_data.htm", "Stammdaten-Anzeige"},
        {1000, "/msg_confirm_diagnostic.htm", "Rückfrage: Diagnosemodus starten"},
        {1001, "/msg_comport.htm", "Schnittstelle nicht verfügbar"},
        {1002, "/msg_no_answer.htm", "Keine Antwort vom Gerät"},
        {1003, "/msg_software_old.htm", "Frühere Gerätesoftware"},
        {1004, "/msg_software_newer.htm", "Neuere Gerätesoftware"},
        {1006, "/msg_not_normal_mode.htm", "Gerät nicht im Normalmodus"},
        {1008, "/msg_pc_mode_end.htm", "PC-Modus lässt sich nicht beenden"},
        {1009, "/msg_confirm_transmit.htm", "Rückfrage: Einstellungen übertragen"},
        {1010, "/msg_setfile_exists.htm", "Setup-Datei existiert bereits"},
        {1011, "/msg_setfile_name.htm", "Ungültiger Dateiname"},
        {1012, "/msg_setfile_missing.htm", "Setup-Datei nicht vorhanden"},
        {1013, "/msg_setfile_format.htm", "Falsches Dateiformat"},
        {1015, "/msg_diagnostic_end.htm", "Ende des Diagnosemodus"},
        {1016, "/msg_device_checksum.htm", "Interner Prüfsummenfehler"},
        {1017, "/msg_software_level.htm", "Softwarestand nicht unterstützt"},
        {1018, "/msg_correct_setup.htm", "Usereinstellungen berichtigen"},
        {1019, "/msg_not_family.htm", "Gerät gehört nicht zur Produktfamilie"},
        {1020, "/msg_software_v001.htm", "Gerätesoftware V001 oder V002"},
        {1021, "/msg_device_type.htm", "Gerätetyp nicht unterstützt"},
        {1022, "/msg_setup_checksum.htm", "Prüfsummenfehler der Usereinstellungen"},
        {1023, "/msg_ini_save.htm", "INI-Datei nicht gespeichert"},
    };
    return topics;
}
