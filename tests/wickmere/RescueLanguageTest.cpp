// The rescue copier's language: the main program's saved choice, else the system's
// preferred language, and the catalogue installed for it.
#include "RescueTestSupport.h"
#include "SystemLanguage.h"
#include "UserFolders.h"
#include "UserSettings.h"
#include "WickmereLanguage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTranslator>

namespace {

// Points the platform layer's console home and application folder at a temporary tree for one
// test. Both overrides are process-wide, so two of these must not be alive at once. `dir` comes
// first because the two paths are built from it, and it is destroyed last.
struct LanguageHome {
    testsupport::TempDir dir;
    QString home = QString::fromStdString(dir.file("home"));
    QString appDir = QString::fromStdString(dir.file("MacOS"));
    LanguageHome()
    {
        QDir().mkpath(home);
        QDir().mkpath(appDir + "/Language");
        platform::SetConsoleHomeForTests(home);
        platform::SetApplicationDirForTests(appDir);
    }
    ~LanguageHome()
    {
        platform::SetConsoleHomeForTests(QString());
        platform::SetApplicationDirForTests(QString());
    }
    void Choose(const QString& language)
    {
        ASSERT_TRUE(platform::WriteUserSetting(platform::PreferencesRelativeDir() + "/com.Ostrel.Fennick.language.plist",
                                               "CurrentLanguage", language));
    }
    // QFile::copy refuses to overwrite, so each `as` name can be staged once per home. A failed
    // ASSERT leaves this helper only; the test itself carries on.
    void Stage(const QString& catalogue, const QString& as)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(WICKMERE_MACOS_DIR "/Language/") + catalogue, appDir + "/Language/" + as));
    }
};

// The setting is a singleton and the application keeps its translator, so a test that installs one
// must remove it or later tests see translated text. Removal does not delete the translator.
void TakeOff(CLanguageSetting* setting)
{
    if (setting->Translator() != nullptr)
        QCoreApplication::removeTranslator(setting->Translator());
}

}  // namespace

TEST(RescueLanguage, PreferredCodesMapToLanguages)
{
    // Region suffixes are dropped (pt-BR gives Portuguese), but zh-Hant-TW is told apart from
    // zh-HK. Matching is case-sensitive: ZH-Hant falls through to English, as do unlisted and
    // empty codes.
    const struct {
        const char* code;
        const char* language;
    } cases[] = {{"zh-Hant-TW", "ChineseTW"}, {"zh-Hans", "Chinese"}, {"zh-HK", "Chinese"}, {"pt-BR", "Portuguese"},
                 {"ko", "English"},           {"ZH-Hant", "English"}, {"de-DE", "German"},  {"", "English"}};
    for (const auto& c : cases)
        EXPECT_EQ(CLanguageSetting::LanguageOfCode(c.code), QString(c.language)) << c.code;
}

TEST(RescueLanguage, MainProgramsChoiceIsInstalled)
{
    LanguageHome env;
    CLanguageSetting* setting = CLanguageSetting::GetInstance();
    env.Choose("German");
    EXPECT_EQ(setting->GetSystemLanguage(), QStringLiteral("German"));

    // A value that is not one of the ten names never becomes part of a path.
    env.Choose("../../German");
    EXPECT_TRUE(CLanguageSetting::LanguageOfCode(platform::PreferredLanguages().value(0)) == setting->GetSystemLanguage());

    // Overwrites the rejected value, since InitLanguage works from the saved choice.
    env.Choose("German");
    env.Stage("Wickmere_German.qm", "Wickmere_German.qm");
    setting->InitLanguage();
    EXPECT_EQ(setting->InstalledCatalogue(), env.appDir + "/Language/Wickmere_German.qm");
    EXPECT_EQ(QObject::tr("Copy"), QStringLiteral("Kopieren"));
    TakeOff(setting);
}

TEST(RescueLanguage, MissingCatalogueFallsBackToEnglishFile)
{
    LanguageHome env;
    CLanguageSetting* setting = CLanguageSetting::GetInstance();
    // May be non-null when an earlier test in this process installed a catalogue, so the check
    // compares with it, not with null.
    QTranslator* before = setting->Translator();
    setting->SetLanguage("French");
    EXPECT_EQ(setting->Translator(), before);   // neither file: nothing installed

    env.Stage("Wickmere_English.qm", "English.qm");
    // Asking for the same language again must retry the files, although the first attempt found
    // none.
    setting->SetLanguage("French");
    EXPECT_EQ(setting->InstalledCatalogue(), env.appDir + "/Language/English.qm");
    TakeOff(setting);
}
