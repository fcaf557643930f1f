// A staged program folder and a user's home in a temporary folder, for the tests of the
// interface language and the menu links.
#ifndef FENNICK_TESTS_APP_LANGUAGEFIXTURE_H
#define FENNICK_TESTS_APP_LANGUAGEFIXTURE_H

#include "TestSupport.h"

#include <QMap>
#include <QString>
#include <QStringList>

class LanguageFixture {
public:
    LanguageFixture();
    ~LanguageFixture();

    QString appDir() const { return m_appDir; }
    QString home() const { return m_home; }
    // language.ini with the offered languages and their menu-URL files (relative paths).
    void WriteLanguageIni(const QStringList& offered, const QMap<QString, QString>& urlFiles);
    void WriteFile(const QString& relative, const QByteArray& bytes);
    // Copies the catalogues the build compiled.
    void CopyStagedCatalogues();
    // Compiles a catalogue with lrelease from (source, translation) pairs of context QObject.
    bool CompileCatalogue(const QString& qmPath, const QMap<QString, QString>& texts);
    void SetSystemLanguages(const QStringList& codes);
    QString SavedLanguage() const;
    void SaveLanguage(const QString& value);

private:
    testsupport::TempDir m_dir;
    QString m_appDir;
    QString m_home;
};

#endif
