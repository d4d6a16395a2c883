#pragma once
#include <QString>

// Base ids of the message table. Entry base holds the German text, entry
// base + 1 the English one, so a message is looked up as base + Language.
namespace MessageId {
constexpr int NoAnswer = 100;
constexpr int ConfirmDiagnostic = 110;
constexpr int ConfirmTransmit = 120;
constexpr int DiagnosticEnd = 130;
constexpr int DeviceChecksum = 140;
constexpr int SoftwareTooOld = 150;
constexpr int SoftwareNewer = 160;
constexpr int NotNormalMode = 170;
constexpr int NotProductFamily = 180;
constexpr int DeviceTypeNotSupported = 190;
constexpr int SoftwareV001V002 = 200;
constexpr int SoftwareNotSupported = 210;
constexpr int UserSetupChecksum = 220;
constexpr int CorrectUserSetup = 230;
}  // namespace MessageId

// The text of one entry of the message table; an id without an entry gives
// an empty text. Line breaks inside a text are CR LF.
QString LoadMessageText(int id);

// The text of message baseId in the current ProgrammInfo.Language.
QString MessageText(int baseId);
