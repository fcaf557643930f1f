// The wire form of the notifications between the main program and the preview
// application. Each notification is a D-Bus signal on the session bus: the interface
// below, the notification's name as the member, and two arguments, the object (text,
// empty when the notification has none) and the user info (a{ss}, may be left off).
// Each program owns a well-known name; "is the preview running" means "is its name
// owned". Both programs include this header and nothing else of each other.
#ifndef FENNICK_RECOVERY_PREVIEWPROTOCOL_H
#define FENNICK_RECOVERY_PREVIEWPROTOCOL_H

namespace previewprotocol {

constexpr const char kFennickName[] = "com.ostrel.Fennick";
constexpr const char kGlimmetName[] = "com.ostrel.Glimmet";
constexpr const char kInterface[] = "com.ostrel.Notification";
constexpr const char kFennickPath[] = "/com/ostrel/Fennick";
constexpr const char kGlimmetPath[] = "/com/ostrel/Glimmet";

// Main program to preview application.
constexpr const char kUserClickPreview[] = "OstrelUserClickPreview";
constexpr const char kPreviewFromData[] = "OstrelRecoverClickPreviewFromData";
constexpr const char kShowLargeFile[] = "OstrelShowLargeFile";
constexpr const char kNoSupport[] = "GlimmetNoSupport";
constexpr const char kBadData[] = "GlimmetBadData";
constexpr const char kHiddenWindow[] = "OstrelHiddenWindow";
constexpr const char kUpdateLanguage[] = "OstrelUpdateLanguage";
constexpr const char kFennickTerminated[] = "OstrelFennickTerminated";
constexpr const char kRecoverFinish[] = "OstrelRecoverSingleFileFinish";
constexpr const char kCloseAction[] = "OstrelCloseAction";
constexpr const char kRecoverButtonEnable[] = "OstrelRecoverButtonEnableNotification";

// Preview application to main program.
constexpr const char kRecoverButtonClick[] = "OstrelRecoverButtonClickNotification";
constexpr const char kByDataAfterStart[] = "GlimmetByDataAfterStart";
constexpr const char kByNoSupport[] = "GlimmetByNoSupport";
constexpr const char kGrayPreviewBtn[] = "OstrelGrayPriviewBtn";

// User-info keys.
constexpr const char kKeyOriginPath[] = "originpath";
constexpr const char kKeySuffix[] = "suffix";
constexpr const char kKeyLanguage[] = "language";

// Launch mode words (the first launch argument).
constexpr const char kModeFilePath[] = "filepath";
constexpr const char kModeLargeFile[] = "largefile";
constexpr const char kModeBadFile[] = "prevewfileisbad";
constexpr const char kModeNoSupport[] = "previewnosupport";
constexpr const char kModeStartProcess[] = "startprocess";
constexpr const char kModeFileSuffix[] = "filesuffix";
constexpr const char kModeLanguage[] = "language";

// The preview application's executable below the main program's folder.
constexpr const char kPreviewExecutable[] = "/Glimmet.app/Contents/MacOS/Glimmet";

}  // namespace previewprotocol

#endif
