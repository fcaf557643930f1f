// The wire form of the notifications between the main program and the preview
// application. Each notification is a D-Bus signal on the main program's private bus
// (its address reaches the preview in the environment variable below), addressed to the
// peer's unique name only: the interface below, the notification's name as the member,
// and two arguments, the object (text, empty when the notification has none) and the
// user info (a{ss}, may be left off). Each program owns a well-known name; "is the
// preview running" means "is its name owned". Each side acts only on what comes from
// the peer it expects: the main program on the preview process it started, running as
// the login user; the preview on the owner of the main program's name that is its
// parent process, running as root or as the preview's own user.
//
// The preview's command line holds only the mode word and the language. Whatever else
// the mode needs (paths, token, suffix, bytes) it asks for once it is on the bus, with
// kLaunchArgumentsRequest, and gets as the third argument (as) of kLaunchArguments,
// whose object is the mode word. File bytes are never launch arguments: a preview
// started for bytes ("startprocess") asks for them with kByDataAfterStart and gets them
// in kPreviewFromData, addressed to it alone. Both programs include this header and
// nothing else of each other.
#ifndef FENNICK_RECOVERY_PREVIEWPROTOCOL_H
#define FENNICK_RECOVERY_PREVIEWPROTOCOL_H

namespace previewprotocol {

constexpr const char kFennickName[] = "com.ostrel.Fennick";
constexpr const char kGlimmetName[] = "com.ostrel.Glimmet";
constexpr const char kInterface[] = "com.ostrel.Notification";
constexpr const char kFennickPath[] = "/com/ostrel/Fennick";
constexpr const char kGlimmetPath[] = "/com/ostrel/Glimmet";

// The private bus's address in the preview's environment.
constexpr const char kBusAddressVariable[] = "OSTREL_PREVIEW_BUS";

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
constexpr const char kLaunchArguments[] = "OstrelLaunchArguments";

// Preview application to main program.
constexpr const char kRecoverButtonClick[] = "OstrelRecoverButtonClickNotification";
constexpr const char kByDataAfterStart[] = "GlimmetByDataAfterStart";
constexpr const char kByNoSupport[] = "GlimmetByNoSupport";
constexpr const char kGrayPreviewBtn[] = "OstrelGrayPriviewBtn";
constexpr const char kLaunchArgumentsRequest[] = "GlimmetLaunchArgumentsRequest";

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
constexpr const char kModeLanguage[] = "language";

// The preview application's executable below the main program's folder.
constexpr const char kPreviewExecutable[] = "/Glimmet.app/Contents/MacOS/Glimmet";

}  // namespace previewprotocol

#endif
