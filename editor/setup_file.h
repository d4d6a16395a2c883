#pragma once
#include "editor/setup_record.h"

#include <QByteArray>
#include <array>
#include <QString>

// The ".set" setup file: an INI text in Windows-1252 with CR LF line ends,
// section "Header" (Format, Channels, Type, Version) and section "Data" with
// one key "Val<k>" per image byte 291 + k, k = 0 to 207. This is the one place
// that writes and reads that format.

// The name a save writes to: the chosen name with ".set" appended unless its
// extension already is ".set" in any case.
QString SetupFileNameForSave(const QString& chosenName);

// Whether the extension of the name's file part is ".set" in any case.
bool HasSetupFileExtension(const QString& fileName);

// The whole file for the image's setup area (bytes 291 to 498 of the 512-byte
// image), the device's channel count and its designation (surrounding blanks
// and control characters are dropped).
QByteArray SetupFileText(const unsigned char* image, int channelCount, const QString& designation);

// Writes the text to a temporary file beside fileName and replaces the old
// file only once the whole text is on disk; on a failure the old file stays
// as it was and errorText (when given) says why.
bool WriteSetupFile(const QString& fileName, const QByteArray& text, QString* errorText = nullptr);

using TSetupRecordSet = std::array<TSetupRecord, 8>;

// What a setup file carries into the editor.
struct TSetupFileValues {
    TSetupRecordSet records{};  // spare bytes are left as the caller had them
    int boostLevel = 0;
    int delayIndex = 0;
};

enum class TSetupFileLoad { Loaded, WrongFormat };

// Reads a setup file into values: keys and sections are found without regard
// to case and order; a missing or non-numeric key gives its default (mode 0,
// gain 50, flags 0, levels 0); the 8-bit fields take the low 8 bits, a gain
// above 100 becomes 100, the test-input level goes through ClampBoostLevel,
// the pulse stretching is held within 0 to 20 and negative levels become 0.
// A file that cannot be read, is not a setup file, has a Format other than 3
// or a Channels other than 2, 4, 6 or 8 gives WrongFormat and leaves values
// unchanged.
TSetupFileLoad ReadSetupFile(const QString& fileName, int autoLevelCount, int manualLevelCount,
                             TSetupFileValues& values);
