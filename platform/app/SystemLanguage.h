// The user's preferred interface languages as language codes ("de-DE", "zh-Hant-TW"),
// most wanted first. The target keeps them in its global preference file; here that
// file is ".GlobalPreferences.plist" in the preference folder, key "AppleLanguages"
// (a list), and when it has no such list the session's locale variables stand in
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG: "pt_BR.UTF-8" becomes "pt-BR").
#ifndef FENNICK_PLATFORM_APP_SYSTEMLANGUAGE_H
#define FENNICK_PLATFORM_APP_SYSTEMLANGUAGE_H

#include <QStringList>

namespace platform {

QString GlobalPreferencesPath();
QStringList PreferredLanguages();

}  // namespace platform

#endif
