#include "CLanguageSetting.h"

#include "FennickDebug.h"
#include "KpStyleSkin.h"
#include "LanguageSwitch.h"
#include "OwnImages.h"
#include "RootOwnedCheck.h"
#include "SystemLanguage.h"
#include "UserFolders.h"
#include "UserSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMovie>
#include <QPixmap>
#include <QSettings>
#include <QTranslator>

#include <unistd.h>

CLanguageSetting* gLanguageSetting = nullptr;
CLanguageSetting* CLanguageSetting::m_pInstance = nullptr;

namespace {

struct LanguageRow {
    const char* name;
    ENCURLANGUAGE value;
    const char* prefix;
    // The language's part of Qt's catalogue names ("qtbase_de.qm").
    const char* qtCode;
};

// Portuguese is Brazil's, as the program's own catalogue is.
constexpr LanguageRow kLanguages[] = {
    {"Chinese", Lang_Chinese, "cn_", "zh_CN"},     {"English", Lang_English, "en_", "en"},
    {"Japanese", Lang_Japanese, "jpn_", "ja"},     {"French", Lang_French, "fr_", "fr"},
    {"German", Lang_German, "deu_", "de"},         {"ChineseTW", Lang_ChineseTW, "cnt_", "zh_TW"},
    {"Dutch", Lang_Dutch, "nld_", "nl"},           {"Italian", Lang_Italian, "ita_", "it"},
    {"Portuguese", Lang_Portuguese, "ptg_", "pt_BR"}, {"Spanish", Lang_Spanish, "esn_", "es"},
};

QString& QtTranslationsDirForTests()
{
    static QString folder;
    return folder;
}

const char* const kMovieName = "languageMovie";

QString PreferenceKey() { return QStringLiteral("CurrentLanguage"); }

}  // namespace

QString GetSystemLanguage()
{
    const QStringList languages = platform::PreferredLanguages();
    if (languages.isEmpty())
        return QStringLiteral("English");
    const QString first = languages.first();
    if (first.contains(QLatin1String("zh")) && first.contains(QLatin1String("Hant")))
        return QStringLiteral("ChineseTW");
    static const struct {
        const char* code;
        const char* name;
    } kCodes[] = {{"en", "English"}, {"zh", "Chinese"}, {"es", "Spanish"}, {"it", "Italian"},
                  {"fr", "French"},  {"ja", "Japanese"}, {"nl", "Dutch"},  {"pt", "Portuguese"},
                  {"de", "German"}};
    const QString code = first.left(2);
    for (const auto& row : kCodes) {
        if (code == QLatin1String(row.code))
            return QLatin1String(row.name);
    }
    return QStringLiteral("English");
}

CLanguageSetting::CLanguageSetting() { InitData(); }

CLanguageSetting::~CLanguageSetting() = default;

void CLanguageSetting::InitData()
{
    m_languages.clear();
    for (const LanguageRow& row : kLanguages)
        m_languages.insert(QLatin1String(row.name), row.value);
}

bool CLanguageSetting::IsLanguageName(const QString& name)
{
    for (const LanguageRow& row : kLanguages) {
        if (name == QLatin1String(row.name))
            return true;
    }
    return false;
}

QString CLanguageSetting::LanguagePreferenceName()
{
    return platform::PreferencesRelativeDir() + QStringLiteral("/com.Ostrel.Fennick.language.plist");
}

QString CLanguageSetting::LanguagePreferencePath()
{
    return platform::ConsoleHome() + QLatin1Char('/') + LanguagePreferenceName();
}

QString CLanguageSetting::LanguageIniPath() const
{
    return PathCombine(platform::ApplicationDir(), QStringLiteral("Language/main/language.ini"));
}

void CLanguageSetting::InitLanguage()
{
    m_curLanguage.clear();

    QSettings ini(LanguageIniPath(), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    ini.beginGroup(QStringLiteral("Language"));
    const QStringList offered = ini.childKeys();
    ini.endGroup();

    // The preference file is the login user's: read and written as that user would,
    // never through a link in their folders.
    QString choice = platform::ReadUserSetting(LanguagePreferenceName(), PreferenceKey()).toString();
    // The saved value later names a file that the superuser loads; anything but one of
    // the ten language names is treated as no choice at all.
    if (!IsLanguageName(choice))
        choice.clear();
    // Without a choice the system's language (or English) is taken afresh at each start
    // and not written down: the preference is written only when the user picks a
    // language, since the home folder may lie on a disk about to be scanned.
    if (choice.isEmpty()) {
        const QString system = GetSystemLanguage();
        choice = offered.contains(system) ? system : QStringLiteral("English");
    }

    m_curLanguage = choice;
    getLanguageDefaultURL(m_curLanguage);
    SetLanguage(m_curLanguage);
}

QString CLanguageSetting::getLanguageDefaultURL(QString& language)
{
    QSettings ini(LanguageIniPath(), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    ini.beginGroup(QStringLiteral("AppDefaultURL"));
    QMap<QString, QString> files;
    for (const QString& key : ini.childKeys())
        files.insert(key, ini.value(key).toString());
    ini.endGroup();

    const QString appDir = platform::ApplicationDir();
    if (!language.isEmpty() && files.contains(language)) {
        const QString path = PathCombine(appDir, files.value(language));
        if (QFileInfo::exists(path))
            return path;
    }
    language = QStringLiteral("English");
    if (files.contains(language)) {
        const QString path = PathCombine(appDir, files.value(language));
        if (QFileInfo::exists(path))
            return path;
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        language = it.key();
        const QString path = PathCombine(appDir, it.value());
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

void CLanguageSetting::SetLanguage(QString language)
{
    LanguageSwitch::Instance()->Announce(language);
    m_curLanguage = language;

    // Only the ten names ever become part of a path; anything else reads as English.
    const QString folder = PathCombine(platform::ApplicationDir(), QStringLiteral("Language"));
    QString name = IsLanguageName(language) ? language : QStringLiteral("English");
    QString path = folder + QLatin1Char('/') + name + QStringLiteral(".qm");
    if (!QFileInfo::exists(path)) {
        name = QStringLiteral("English");
        path = folder + QStringLiteral("/English.qm");
        if (!QFileInfo::exists(path))
            return;
    }
    // Qt's texts speak the language of the program's catalogue; that one goes in after
    // Qt's, so that it is asked first.
    InstallQtCatalogue(name);

    // One translator per catalogue, kept with the application: switching back to a
    // language moves its translator to the front instead of loading another copy.
    QTranslator* translator = m_translators.value(path).data();
    if (translator == nullptr) {
        translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(path))
            qCWarning(fennickDebug) << "Language: cannot load" << path;
        m_translators.insert(path, translator);
    } else {
        QCoreApplication::removeTranslator(translator);
    }
    QCoreApplication::installTranslator(translator);
    ++m_installCount;
}

void CLanguageSetting::SetQtTranslationsDirForTests(const QString& folder) { QtTranslationsDirForTests() = folder; }

QString CLanguageSetting::QtCatalogue() const
{
    return m_qtTranslator != nullptr ? m_qtTranslator->filePath() : QString();
}

void CLanguageSetting::InstallQtCatalogue(const QString& language)
{
    const char* code = nullptr;
    for (const LanguageRow& row : kLanguages) {
        if (language == QLatin1String(row.name))
            code = row.qtCode;
    }
    QTranslator* translator = nullptr;
    if (code != nullptr) {
        const QString folder = !QtTranslationsDirForTests().isEmpty()
                                   ? QtTranslationsDirForTests()
                                   : QLibraryInfo::location(QLibraryInfo::TranslationsPath);
        const QString path = folder + QStringLiteral("/qtbase_") + QLatin1String(code) + QStringLiteral(".qm");
        translator = m_qtTranslators.value(path).data();
        if (translator == nullptr && QFileInfo::exists(path)) {
            // Root reads only what nobody else could have changed.
            const std::string complaint =
                geteuid() == 0 ? platform::app::RootOwnedComplaint(path.toStdString()) : std::string();
            if (!complaint.empty()) {
                qCWarning(fennickDebug) << "Language: Qt's catalogue is not loaded:" << complaint.c_str();
            } else {
                translator = new QTranslator(QCoreApplication::instance());
                if (translator->load(path)) {
                    m_qtTranslators.insert(path, translator);
                } else {
                    qCWarning(fennickDebug) << "Language: cannot load" << path;
                    delete translator;
                    translator = nullptr;
                }
            }
        }
    }
    if (m_qtTranslator != nullptr)
        QCoreApplication::removeTranslator(m_qtTranslator);
    m_qtTranslator = translator;
    if (translator != nullptr)
        QCoreApplication::installTranslator(translator);
}

ENCURLANGUAGE CLanguageSetting::GetLanguageEnum() const
{
    // A setting that has not chosen yet shows what the program shows then: English.
    return m_languages.value(m_curLanguage, Lang_English);
}

QString CLanguageSetting::PathCombine(const QString& folder, const QString& relative) const
{
    const QChar separator = QLatin1Char('/');
    const bool folderEnds = folder.endsWith(separator);
    const bool relativeBegins = relative.startsWith(separator);
    if (folderEnds && relativeBegins)
        return folder + relative.mid(1);
    if (folderEnds || relativeBegins)
        return folder + relative;
    return folder + separator + relative;
}

QString CLanguageSetting::ImagePath(const QString& image) const
{
    const QString root = gSkin != nullptr ? gSkin->GetImagePath() : QStringLiteral(":/res");
    const int index = static_cast<int>(GetLanguageEnum());
    return root + QStringLiteral("/Multilingual/") + QLatin1String(kLanguages[index].prefix) + image;
}

void CLanguageSetting::SetLabelImage(QLabel* label, const QString& image)
{
    if (label != nullptr)
        label->setPixmap(OwnImages::Pixmap(ImagePath(image)));
}

void CLanguageSetting::SetMovieImage(QLabel* label, const QString& image, QMovie*& movie)
{
    if (label == nullptr)
        return;
    // A label keeps one language movie for its whole life: a later call (a language
    // switch, a page shown again) points it at the new file instead of adding another.
    QMovie* own = label->findChild<QMovie*>(QLatin1String(kMovieName), Qt::FindDirectChildrenOnly);
    if (own == nullptr) {
        own = new QMovie(label);
        own->setObjectName(QLatin1String(kMovieName));
    } else {
        own->stop();
    }
    own->setFileName(ImagePath(image));
    own->setFormat(OwnImages::FormatOf(ImagePath(image)));
    movie = own;
    label->setMovie(own);
}

CLanguageSetting* CLanguageSetting::GetInstance()
{
    // The program's setting, once the main window has made it, is the one that knows the
    // chosen language; the own instance serves tools and tests that run without it.
    if (gLanguageSetting != nullptr)
        return gLanguageSetting;
    if (m_pInstance == nullptr)
        m_pInstance = new CLanguageSetting;
    return m_pInstance;
}
