/*
 * Plain int constants that select help topics, in the form CustomMessageDlg takes as helpContext.
 * They have to agree with the ids in the help file, so a value can't be changed here alone.
 */
#pragma once

// Context ids of the help file: the windows' topics (100 to 220) and the
// message dialogs' topics (1000 to 1023). 1005, 1007 and 1014 are unused.
namespace HelpContext {
constexpr int None = 0;
constexpr int MainWindow = 100;
constexpr int OverviewList = 160;
constexpr int OverviewDetail = 170;
constexpr int Editor = 180;
constexpr int EditorGeneralPage = 190;
constexpr int EditorChannelPage = 200;
constexpr int Diagnostic = 210;
constexpr int DeviceData = 220;

// Many of these names also occur in MessageId with other numbers: NoAnswer is 1002 here but 100
// there, while 100 here is MainWindow. Both are int, so the compiler won't notice a mix-up.
constexpr int ConfirmDiagnostic = 1000;
constexpr int ComportFailure = 1001;
constexpr int NoAnswer = 1002;
constexpr int SoftwareTooOld = 1003;
constexpr int SoftwareNewer = 1004;
constexpr int NotNormalMode = 1006;
constexpr int LeavePcModeFailed = 1008;
constexpr int ConfirmTransmit = 1009;
constexpr int SetFileExists = 1010;
constexpr int InvalidSetFileName = 1011;
constexpr int SetFileMissing = 1012;
constexpr int SetFileFormat = 1013;
constexpr int DiagnosticEnd = 1015;
constexpr int DeviceChecksum = 1016;
constexpr int SoftwareNotSupported = 1017;
constexpr int CorrectUserSetup = 1018;
constexpr int NotProductFamily = 1019;
constexpr int SoftwareV001V002 = 1020;
constexpr int DeviceTypeNotSupported = 1021;
constexpr int UserSetupChecksum = 1022;
constexpr int IniSaveFailed = 1023;
}  // namespace HelpContext
