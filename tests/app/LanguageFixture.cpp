/*
 * Builds a temporary program folder and home and points the platform lookups at them. This has to
 * happen before the code under test asks for those folders. The helpers then fill them with
 * language.ini, catalogues and preference files, which the language code reads as it would an
 * installed program's. The destructor takes the redirection back and clears what language switches
 * leave in the process, so that one test does not colour the next.
 */
#include "LanguageFixture.h"

#include "CLanguageSetting.h"
#include "SystemLanguage.h"
#include "UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSettings>
#include <QTranslator>

LanguageFixture::LanguageFixture()
{
    m_appDir = QString::fromStdString(m_dir.file("MacOS"));
    m_home = QString::fromStdString(m_dir.file("home"));
    QDir().mkpath(m_appDir + "/Language/main");
    QDir().mkpath(m_home);
    platform::SetApplicationDirForTests(m_appDir);
    platform::SetConsoleHomeForTests(m_home);
}

LanguageFixture::~LanguageFixture()
{
    platform::SetApplicationDirForTests(QString());
    platform::SetConsoleHomeForTests(QString());
    // A language object that a main window made for itself belongs to the process (the
    // program never frees it); the global is cleared here, so it is kept reachable.
    // (The list itself is never destroyed, so it still holds them when the leak checker
    // looks, after static destructors have run.)
    static auto* processOwned = new QList<CLanguageSetting*>;
    if (gLanguageSetting != nullptr && !processOwned->contains(gLanguageSetting))
        processOwned->append(gLanguageSetting);
    gLanguageSetting = nullptr;
    // The language switches leave their translators with the application; a test's own
    // go with it.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
        delete translator;
}

// The sections are filled independently, so a test can give a URL file to a language that is not
// offered. For German they hold "German=German" and "German=Language/main/url_German.xml".
void LanguageFixture::WriteLanguageIni(const QStringList& offered, const QMap<QString, QString>& urlFiles)
{
    QByteArray text = "[Language]\n";
    for (const QString& name : offered)
        text += name.toUtf8() + "=" + name.toUtf8() + "\n";
    text += "\n[AppDefaultURL]\n";
    for (auto it = urlFiles.cbegin(); it != urlFiles.cend(); ++it)
        text += it.key().toUtf8() + "=" + it.value().toUtf8() + "\n";
    WriteFile("Language/main/language.ini", text);
}

void LanguageFixture::WriteFile(const QString& relative, const QByteArray& bytes)
{
    const QString path = m_appDir + "/" + relative;
    // QFile creates no missing folders, and the relative path may lead to a new one, even beside
    // the program folder, as "../Resources/help.html" does.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void LanguageFixture::CopyStagedCatalogues()
{
    const QDir staged(FENNICK_MACOS_DIR "/Language");
    // QFile::copy does not overwrite, so a catalogue that a test put there earlier stays.
    for (const QString& name : staged.entryList({"*.qm"}, QDir::Files))
        QFile::copy(staged.filePath(name), m_appDir + "/Language/" + name);
}

bool LanguageFixture::CompileCatalogue(const QString& qmPath, const QMap<QString, QString>& texts)
{
    QByteArray ts = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\">\n"
                    "<context><name>QObject</name>\n";
    // Texts are escaped because a bare "&" or "<" in them would make the file invalid XML.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        ts += "<message><source>" + it.key().toHtmlEscaped().toUtf8() + "</source><translation>" +
              it.value().toHtmlEscaped().toUtf8() + "</translation></message>\n";
    ts += "</context>\n</TS>\n";
    const QString tsPath = qmPath + ".ts";
    QDir().mkpath(QFileInfo(qmPath).path());
    QFile file(tsPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(ts);
    // Closing flushes the text to disk before lrelease, a separate process, reads it.
    file.close();
    // Starts as a failure, so success needs a status of 0 actually reported, and the .qm file must
    // exist too.
    int status = -1;
    testsupport::Run({"lrelease", "-silent", tsPath.toStdString(), "-qm", qmPath.toStdString()}, &status);
    QFile::remove(tsPath);
    return status == 0 && QFileInfo::exists(qmPath);
}

void LanguageFixture::SetSystemLanguages(const QStringList& codes)
{
    QDir().mkpath(platform::PreferencesDir());
    QSettings settings(platform::GlobalPreferencesPath(), QSettings::NativeFormat);
    // The first code is the most preferred one. QSettings writes its changes when it is destroyed
    // on return, so the caller finds the file complete.
    settings.setValue("AppleLanguages", codes);
}

// Gives an empty string when no choice was saved, which tests use to show that starting up wrote
// nothing.
QString LanguageFixture::SavedLanguage() const
{
    QSettings settings(CLanguageSetting::LanguagePreferencePath(), QSettings::NativeFormat);
    return settings.value("CurrentLanguage").toString();
}

// Stores the value unchecked, so tests can also save one that names no language, such as a path.
void LanguageFixture::SaveLanguage(const QString& value)
{
    QDir().mkpath(platform::PreferencesDir());
    QSettings settings(CLanguageSetting::LanguagePreferencePath(), QSettings::NativeFormat);
    settings.setValue("CurrentLanguage", value);
}
