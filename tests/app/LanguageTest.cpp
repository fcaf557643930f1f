#include "CLanguageSetting.h"
#include "LanguageFixture.h"
#include "LanguageSwitch.h"
#include "SystemLanguage.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMovie>

#include <sys/stat.h>
#include <unistd.h>

using testsupport::ScopedEnv;

namespace {

const QStringList kAll = {"Chinese", "ChineseTW", "Dutch", "English", "French", "German",
                          "Italian", "Japanese", "Portuguese", "Spanish"};

QMap<QString, QString> UrlFiles(const QStringList& names)
{
    QMap<QString, QString> files;
    for (const QString& name : names)
        files.insert(name, "Language/main/url_" + name + ".xml");
    return files;
}

QString Tr(const char* text) { return QCoreApplication::translate("QObject", text); }

// Keeps the session's locale variables out of the system-language answer.
struct NoLocaleEnv {
    ScopedEnv language{"LANGUAGE", nullptr};
    ScopedEnv all{"LC_ALL", nullptr};
    ScopedEnv messages{"LC_MESSAGES", nullptr};
    ScopedEnv lang{"LANG", nullptr};
};

}  // namespace

TEST(Language, SystemLanguageFromPreferredCodes)
{
    LanguageFixture fixture;
    NoLocaleEnv noLocale;
    EXPECT_EQ(GetSystemLanguage(), QStringLiteral("English"));   // no list at all

    const struct {
        const char *code, *name;
    } cases[] = {{"zh-Hant-TW", "ChineseTW"}, {"zh-Hant-HK", "ChineseTW"}, {"zh-Hans-CN", "Chinese"},
                 {"zh-TW", "Chinese"},        {"pt-BR", "Portuguese"},     {"ko-KR", "English"},
                 {"EN-us", "English"},        {"de-CH", "German"},         {"ja", "Japanese"}};
    for (const auto& c : cases) {
        fixture.SetSystemLanguages({c.code, "fr-FR"});
        EXPECT_EQ(GetSystemLanguage(), QString(c.name)) << c.code;
    }

    // Without the preference file the session's locale stands in.
    QFile::remove(platform::GlobalPreferencesPath());
    ScopedEnv lang("LANG", "nl_NL.UTF-8");
    EXPECT_EQ(GetSystemLanguage(), QStringLiteral("Dutch"));
    ScopedEnv posix("LANG", "C.UTF-8");
    EXPECT_EQ(GetSystemLanguage(), QStringLiteral("English"));
}

TEST(Language, StartLanguageIsChosenAndNothingSaved)
{
    NoLocaleEnv noLocale;
    {
        // Offered system language: chosen and its catalogue (built by lrelease) used; the
        // preference is written only by the user's own choice.
        LanguageFixture fixture;
        fixture.WriteLanguageIni({"English", "German"}, UrlFiles({"English", "German"}));
        fixture.WriteFile("Language/main/url_English.xml", "<m/>");
        fixture.WriteFile("Language/main/url_German.xml", "<m/>");
        fixture.CopyStagedCatalogues();
        fixture.SetSystemLanguages({"de-DE"});
        CLanguageSetting setting;
        setting.InitLanguage();
        EXPECT_EQ(setting.GetCurLanguage(), QStringLiteral("German"));
        EXPECT_EQ(fixture.SavedLanguage(), QString());
        EXPECT_EQ(setting.GetLanguageEnum(), Lang_German);
        EXPECT_EQ(Tr("Container(%1)"), QStringLiteral("APFS-Container(%1)"));
    }
    {
        // A system language that is not offered gives English.
        LanguageFixture fixture;
        fixture.WriteLanguageIni({"English", "German"}, UrlFiles({"English", "German"}));
        fixture.WriteFile("Language/main/url_English.xml", "<m/>");
        fixture.SetSystemLanguages({"ja-JP"});
        CLanguageSetting setting;
        setting.InitLanguage();
        EXPECT_EQ(setting.GetCurLanguage(), QStringLiteral("English"));
        EXPECT_EQ(fixture.SavedLanguage(), QString());
    }
    {
        // A saved choice whose menu-URL file is missing falls back for this run only.
        LanguageFixture fixture;
        fixture.WriteLanguageIni({"English", "French"}, UrlFiles({"English", "French"}));
        fixture.WriteFile("Language/main/url_English.xml", "<m/>");
        fixture.SaveLanguage("French");
        CLanguageSetting setting;
        setting.InitLanguage();
        EXPECT_EQ(setting.GetCurLanguage(), QStringLiteral("English"));
        EXPECT_EQ(fixture.SavedLanguage(), QStringLiteral("French"));
    }
    {
        // Neither French's nor English's file: the first name in order whose file exists.
        LanguageFixture fixture;
        fixture.WriteLanguageIni({"English", "French"}, UrlFiles({"English", "French", "Italian", "Dutch"}));
        fixture.WriteFile("Language/main/url_Italian.xml", "<m/>");
        fixture.WriteFile("Language/main/url_Dutch.xml", "<m/>");
        fixture.SaveLanguage("French");
        CLanguageSetting setting;
        setting.InitLanguage();
        EXPECT_EQ(setting.GetCurLanguage(), QStringLiteral("Dutch"));
        QString none = "Spanish";
        EXPECT_TRUE(setting.getLanguageDefaultURL(none).endsWith("url_Dutch.xml"));
        EXPECT_EQ(none, QStringLiteral("Dutch"));
    }
}

// The saved choice only ever selects one of the shipped catalogues: a value that is a
// path loads nothing from there.
TEST(Language, HostileSavedLanguageLoadsNothing)
{
    NoLocaleEnv noLocale;
    LanguageFixture fixture;
    fixture.WriteLanguageIni({"English", "German"}, UrlFiles({"English", "German"}));
    fixture.WriteFile("Language/main/url_English.xml", "<m/>");
    fixture.WriteFile("Language/main/url_German.xml", "<m/>");
    fixture.SetSystemLanguages({"de-AT"});
    const QString planted = fixture.home() + "/evil";
    ASSERT_TRUE(fixture.CompileCatalogue(planted + ".qm", {{"No Items!", "PLANTED"}}));
    ASSERT_TRUE(fixture.CompileCatalogue(fixture.appDir() + "/Language/German.qm", {{"No Items!", "Keine"}}));
    ASSERT_TRUE(fixture.CompileCatalogue(fixture.appDir() + "/Language/English.qm", {{"No Items!", "None"}}));

    for (const QString& hostile : {QString("../../home/evil"), planted, QString("German/../../../home/evil")}) {
        fixture.SaveLanguage(hostile);
        CLanguageSetting setting;
        setting.InitLanguage();
        EXPECT_EQ(setting.GetCurLanguage(), QStringLiteral("German")) << hostile.toStdString();
        EXPECT_EQ(fixture.SavedLanguage(), hostile);   // ignored, not written over at start
        EXPECT_EQ(Tr("No Items!"), QStringLiteral("Keine"));

        // A switch to such a name records it but loads the English catalogue, and its
        // images are the English ones too.
        setting.SetLanguage(hostile);
        EXPECT_EQ(setting.GetCurLanguage(), hostile);
        EXPECT_EQ(Tr("No Items!"), QStringLiteral("None"));
        EXPECT_EQ(setting.GetLanguageEnum(), Lang_English);
    }
}

// French -> German -> French: three switches, each installing a translator; the newest
// decides, and a text French lacks still comes from German. Switching back reuses
// French's translator instead of loading another copy.
TEST(Language, SwitchesInstallTranslatorsNewestFirst)
{
    LanguageFixture fixture;
    ASSERT_TRUE(fixture.CompileCatalogue(fixture.appDir() + "/Language/French.qm", {{"Both", "Les deux"}}));
    ASSERT_TRUE(fixture.CompileCatalogue(fixture.appDir() + "/Language/German.qm",
                                         {{"Both", "Beide"}, {"German only", "Nur Deutsch"}}));
    ASSERT_TRUE(fixture.CompileCatalogue(fixture.appDir() + "/Language/English.qm", {{"Both", "Both"}}));
    CLanguageSetting setting;
    setting.SetLanguage("French");
    EXPECT_EQ(Tr("Both"), QStringLiteral("Les deux"));
    setting.SetLanguage("German");
    EXPECT_EQ(Tr("Both"), QStringLiteral("Beide"));
    setting.SetLanguage("French");
    EXPECT_EQ(Tr("Both"), QStringLiteral("Les deux"));
    EXPECT_EQ(Tr("German only"), QStringLiteral("Nur Deutsch"));
    EXPECT_EQ(setting.TranslatorInstallCount(), 3);
    EXPECT_EQ(setting.TranslatorCount(), 2);

    // A language without a catalogue gets English's but keeps its name.
    setting.SetLanguage("Italian");
    EXPECT_EQ(setting.GetCurLanguage(), QStringLiteral("Italian"));
    EXPECT_EQ(Tr("Both"), QStringLiteral("Both"));
    EXPECT_EQ(setting.GetLanguageEnum(), Lang_Italian);

    // With no catalogue at all nothing is installed.
    QDir(fixture.appDir() + "/Language").removeRecursively();
    setting.SetLanguage("Spanish");
    EXPECT_EQ(setting.TranslatorInstallCount(), 4);
}

namespace {

QString QtChoose() { return QCoreApplication::translate("QFileDialog", "&Choose"); }

// A folder of Qt catalogues of the test's own with copies of Qt's for the codes given;
// empty when Qt's are not installed.
QString QtCatalogues(const QString& where, const QStringList& codes)
{
    const QString folder = QDir::cleanPath(where);
    const QString qt = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    QDir().mkpath(folder);
    for (const QString& code : codes) {
        const QString name = "qtbase_" + code + ".qm";
        if (!QFile::copy(qt + "/" + name, folder + "/" + name))
            return QString();
    }
    return folder;
}

}  // namespace

// Qt's own texts follow every switch, one Qt catalogue at a time: the one of the language
// the program's catalogue speaks (English's, where the language has no catalogue of the
// program), and none where Qt has none, so that the last language's does not linger.
TEST(Language, QtsOwnCatalogueFollowsEachSwitch)
{
    LanguageFixture fixture;
    for (const char* name : {"English", "German", "Japanese", "French"})
        ASSERT_TRUE(fixture.CompileCatalogue(fixture.appDir() + "/Language/" + name + ".qm", {{"Both", name}}));
    const QString folder = QtCatalogues(fixture.appDir() + "/../qt", {"en", "de", "ja"});
    if (folder.isEmpty())
        GTEST_SKIP() << "Qt's catalogues are not installed (qttranslations5-l10n)";
    CLanguageSetting::SetQtTranslationsDirForTests(folder);
    const struct {
        const char* language;
        const char* qtFile;  // the Qt catalogue installed after the switch
        QString choose;      // Qt's folder dialog button
        const char* own;     // a text of the program's catalogue
    } cases[] = {
        {"German", "qtbase_de.qm", QStringLiteral("&Auswählen"), "German"},
        {"Japanese", "qtbase_ja.qm", QStringLiteral("選択(&C)"), "Japanese"},
        {"French", "", QStringLiteral("&Choose"), "French"},
        {"German", "qtbase_de.qm", QStringLiteral("&Auswählen"), "German"},
        {"Italian", "qtbase_en.qm", QStringLiteral("&Choose"), "English"},
    };
    CLanguageSetting setting;
    for (const auto& c : cases) {
        setting.SetLanguage(c.language);
        EXPECT_EQ(QFileInfo(setting.QtCatalogue()).fileName(), QString(c.qtFile)) << c.language;
        EXPECT_EQ(QtChoose().toStdString(), c.choose.toStdString()) << c.language;
        EXPECT_EQ(Tr("Both"), QString(c.own)) << c.language;
    }
    CLanguageSetting::SetQtTranslationsDirForTests(QString());
}

// Root loads Qt's catalogue only where nobody else could have changed it.
TEST(Language, RootLoadsQtsCatalogueOnlyFromFilesOfRootsAlone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the ownership check is made for root";
    const struct {
        const char* name;
        mode_t folderMode;
        uid_t fileOwner;
        bool loaded;
    } cases[] = {
        {"root's folder and file", 0755, 0, true},
        {"a folder anyone may write to", 0777, 0, false},
        {"a file of another user", 0755, 4242, false},
    };
    for (const auto& c : cases) {
        LanguageFixture fixture;
        ASSERT_TRUE(fixture.CompileCatalogue(fixture.appDir() + "/Language/German.qm", {{"Both", "Beide"}}));
        const QString folder = QtCatalogues(fixture.appDir() + "/../qt", {"de"});
        if (folder.isEmpty())
            GTEST_SKIP() << "Qt's catalogues are not installed (qttranslations5-l10n)";
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        ASSERT_EQ(chown(QFile::encodeName(folder + "/qtbase_de.qm").constData(), c.fileOwner, 0), 0);
        CLanguageSetting::SetQtTranslationsDirForTests(folder);
        CLanguageSetting setting;
        setting.SetLanguage("German");
        CLanguageSetting::SetQtTranslationsDirForTests(QString());
        EXPECT_EQ(!setting.QtCatalogue().isEmpty(), c.loaded) << c.name;
        EXPECT_EQ(QtChoose().toStdString(), c.loaded ? "&Auswählen" : "&Choose") << c.name;
        EXPECT_EQ(Tr("Both"), QStringLiteral("Beide")) << c.name;
    }
}

// Every switch is announced to the listeners (the preview follows it) with the name asked
// for, also one without a catalogue and one that is no language.
TEST(Language, EverySwitchIsAnnounced)
{
    LanguageFixture fixture;
    QStringList heard;
    const QMetaObject::Connection listening = QObject::connect(
        LanguageSwitch::Instance(), &LanguageSwitch::Switched, [&heard](const QString& language) { heard << language; });
    CLanguageSetting setting;
    for (const char* language : {"German", "German", "Italian", "../x"})
        setting.SetLanguage(language);
    QObject::disconnect(listening);
    EXPECT_EQ(heard, QStringList({"German", "German", "Italian", "../x"}));
}

// Each switch of an animated caption reuses the label's one movie.
TEST(Language, MovieImageIsReusedPerLabel)
{
    LanguageFixture fixture;
    CLanguageSetting setting;
    setting.SetLanguage("French");
    QLabel label;
    QMovie* movie = nullptr;
    setting.SetMovieImage(&label, "scanning_text.gif", movie);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->fileName(), QStringLiteral(":/res/Multilingual/fr_scanning_text.gif"));
    QMovie* first = movie;
    setting.SetLanguage("German");
    setting.SetMovieImage(&label, "scanning_text.gif", movie);
    EXPECT_EQ(movie, first);
    EXPECT_EQ(movie->fileName(), QStringLiteral(":/res/Multilingual/deu_scanning_text.gif"));
    EXPECT_EQ(label.movie(), movie);
    EXPECT_EQ(label.findChildren<QMovie*>().size(), 1);

    const struct {
        const char *a, *b, *joined;
    } paths[] = {{"/a/", "/b", "/a/b"}, {"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"}, {"/a", "", "/a/"}};
    for (const auto& p : paths)
        EXPECT_EQ(setting.PathCombine(p.a, p.b), QString(p.joined));
}

// The shipped language.ini offers the ten languages, each with a menu-URL file that exists.
TEST(Language, ShippedLanguageListIsComplete)
{
    platform::SetApplicationDirForTests(FENNICK_MACOS_DIR);
    CLanguageSetting setting;
    for (const QString& language : kAll) {
        QString name = language;
        const QString path = setting.getLanguageDefaultURL(name);
        EXPECT_EQ(name, language);
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
    platform::SetApplicationDirForTests(QString());
}
