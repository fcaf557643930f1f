/*
 * Takes the language list from the user's preference file and, when that is empty, builds one from
 * the environment: the entries of LANGUAGE first, then at most one code from the locale variables.
 * The result may be empty, and duplicates are kept.
 */
#include "SystemLanguage.h"

#include "UserFolders.h"
#include "UserSettings.h"

#include <QRegExp>

#include <cstdlib>

namespace platform {

namespace {

// "pt_BR.UTF-8@euro" -> "pt-BR"; the C and POSIX locales name no language.
QString CodeFromLocale(QString locale)
{
    const int cut = locale.indexOf(QRegExp(QStringLiteral("[.@]")));
    if (cut >= 0)
        locale.truncate(cut);
    // Tested after the cut, so that "C.UTF-8" is dropped as well as "C".
    if (locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX"))
        return QString();
    locale.replace(QLatin1Char('_'), QLatin1Char('-'));
    return locale;
}

}  // namespace

QString GlobalPreferencesPath() { return PreferencesDir() + QStringLiteral("/.GlobalPreferences.plist"); }

QStringList PreferredLanguages()
{
    // The user's file, read as they would: no link followed, nobody else's file taken.
    const QStringList list =
        ReadUserSetting(PreferencesRelativeDir() + QStringLiteral("/.GlobalPreferences.plist"),
                        QStringLiteral("AppleLanguages"))
            .toStringList();
    if (!list.isEmpty())
        return list;

    QStringList codes;
    if (const char* language = getenv("LANGUAGE")) {
        for (const QString& item : QString::fromLocal8Bit(language).split(QLatin1Char(':'))) {
            const QString code = CodeFromLocale(item);
            if (!code.isEmpty())
                codes << code;
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value == nullptr || *value == '\0')
            continue;
        const QString code = CodeFromLocale(QString::fromLocal8Bit(value));
        if (!code.isEmpty())
            codes << code;
        // The first of the three that is set decides, even when it names no language: with
        // LC_ALL=C, LANG=de_DE.UTF-8 adds nothing.
        break;
    }
    return codes;
}

}  // namespace platform
