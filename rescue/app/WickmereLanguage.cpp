/*
 * Settles the interface language and installs its translation catalogue. The first GetInstance()
 * builds the one object, whose constructor runs InitLanguage: GetSystemLanguage takes a name from
 * the stored preference or the system's list, and SetLanguage turns that name into a catalogue
 * path and installs the file. Both check names against the same list.
 */
#include "WickmereLanguage.h"

#include "DebugCategories.h"
#include "SystemLanguage.h"
#include "UserFolders.h"
#include "UserSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QTranslator>

namespace {

// These spellings are matched against the stored preference and become part of the catalogue's
// file name, so a new language needs the same name here, in LanguageOfCode and in its file.
const char* const kLanguageNames[] = {"Chinese", "ChineseTW", "Dutch", "English", "French",
                                      "German", "Italian", "Japanese", "Portuguese", "Spanish"};

// The comparison is exact: "french" or an empty string is no language name.
bool IsLanguageName(const QString& name)
{
    for (const char* known : kLanguageNames) {
        if (name == QLatin1String(known))
            return true;
    }
    return false;
}

// The main program's language preference: the same file and key it writes.
QString PreferenceFile() { return platform::PreferencesRelativeDir() + QStringLiteral("/com.Ostrel.Fennick.language.plist"); }

}  // namespace

CLanguageSetting* CLanguageSetting::GetInstance()
{
    static CLanguageSetting instance;
    return &instance;
}

CLanguageSetting::CLanguageSetting() { InitLanguage(); }

void CLanguageSetting::InitLanguage() { SetLanguage(GetSystemLanguage()); }

QString CLanguageSetting::LanguageOfCode(const QString& code)
{
    // Tested before the table, whose "zh" row would turn "zh-Hant-TW" into Chinese.
    if (code.contains(QLatin1String("zh")) && code.contains(QLatin1String("Hant")))
        return QStringLiteral("ChineseTW");
    static const struct {
        const char* code;
        const char* name;
    } kCodes[] = {{"zh", "Chinese"}, {"es", "Spanish"}, {"it", "Italian"}, {"fr", "French"},
                  {"ja", "Japanese"}, {"nl", "Dutch"},  {"pt", "Portuguese"}, {"de", "German"}};
    // Script and region are dropped: "fr-CA" gives "fr". English has no row; "en", an unlisted
    // code and an empty one reach the end.
    const QString prefix = code.left(2);
    for (const auto& row : kCodes) {
        if (prefix == QLatin1String(row.code))
            return QLatin1String(row.name);
    }
    return QStringLiteral("English");
}

QString CLanguageSetting::GetSystemLanguage()
{
    const QString chosen = platform::ReadUserSetting(PreferenceFile(), QStringLiteral("CurrentLanguage")).toString();
    if (IsLanguageName(chosen)) {
        qCDebug(wickmereDebug) << "Language chosen" << chosen;
        return chosen;
    }
    const QStringList preferred = platform::PreferredLanguages();
    const QString first = preferred.isEmpty() ? QString() : preferred.first();
    qCDebug(wickmereDebug) << "System language" << first;
    return LanguageOfCode(first);
}

void CLanguageSetting::SetLanguage(QString language)
{
    // Only the ten names ever become part of a path.
    if (!IsLanguageName(language))
        language = QStringLiteral("English");
    const QString folder = platform::ApplicationDir() + QStringLiteral("/Language/");
    QString path = folder + QStringLiteral("Wickmere_") + language + QStringLiteral(".qm");
    qCDebug(wickmereDebug) << "Language catalogue" << path;
    // Without a catalogue for the language, English.qm is tried; without that too, nothing is
    // installed and m_installed stays as it was.
    if (!QFileInfo::exists(path)) {
        path = folder + QStringLiteral("English.qm");
        if (!QFileInfo::exists(path))
            return;
    }
    auto* translator = new QTranslator();
    if (!translator->load(path))
        qCWarning(wickmereDebug) << "Language: cannot load" << path;
    QCoreApplication::installTranslator(translator);
    m_installed = path;
    m_translator = translator;
}
