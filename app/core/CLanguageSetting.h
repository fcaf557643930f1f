// The interface language: chosen at start-up (the user's saved choice, else the
// system's language when offered, else English), switched at run time by installing the
// translator of the "Language" folder, and the per-language variants of images.
//
// Qt's own texts (the folder dialog's labels and buttons, the standard buttons, the
// file-system model's "Computer") come from Qt's catalogue of the same language, taken
// from Qt's translations folder and switched with the program's own: each switch
// removes the one before. When the program runs as root that folder and the file must be
// root's alone, or Qt's texts stay as Qt has them (English).
#ifndef FENNICK_APP_CLANGUAGESETTING_H
#define FENNICK_APP_CLANGUAGESETTING_H

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTranslator>
#include <QString>

class QLabel;
class QMovie;

// The interface languages in the order of their images and menu files.
enum ENCURLANGUAGE {
    Lang_Chinese = 0,
    Lang_English = 1,
    Lang_Japanese = 2,
    Lang_French = 3,
    Lang_German = 4,
    Lang_ChineseTW = 5,
    Lang_Dutch = 6,
    Lang_Italian = 7,
    Lang_Portuguese = 8,
    Lang_Spanish = 9,
};

// The system's preferred language as one of the ten language names.
QString GetSystemLanguage();

class CLanguageSetting : public QObject {
    Q_OBJECT
public:
    CLanguageSetting();
    ~CLanguageSetting() override;

    void InitData();
    // The saved choice, else the system's language when offered, else English; writes
    // nothing (the preference is written only when the user picks a language).
    void InitLanguage();
    // The absolute path of the language's menu-URL file, or empty; replaces the name by
    // the language whose file was found.
    QString getLanguageDefaultURL(QString& language);
    void SetLanguage(QString language);
    QString GetCurLanguage() const { return m_curLanguage; }
    ENCURLANGUAGE GetLanguageEnum() const;
    QString PathCombine(const QString& folder, const QString& relative) const;
    void SetLabelImage(QLabel* label, const QString& image);
    void SetMovieImage(QLabel* label, const QString& image, QMovie*& movie);

    static CLanguageSetting* GetInstance();

    // Whether the text names one of the ten languages.
    static bool IsLanguageName(const QString& name);
    // The preference file that holds "CurrentLanguage": below the login user's home
    // (read and written through UserSettings.h), and its full path.
    static QString LanguagePreferenceName();
    static QString LanguagePreferencePath();
    // How many times a translator was installed, and how many distinct ones exist.
    int TranslatorInstallCount() const { return m_installCount; }
    int TranslatorCount() const { return m_translators.size(); }
    // The file of Qt's own catalogue installed now, or empty.
    QString QtCatalogue() const;
    // Qt's translations folder, for the switches made after this call (empty: Qt's own
    // folder again).
    static void SetQtTranslationsDirForTests(const QString& folder);

private:
    QString LanguageIniPath() const;
    QString ImagePath(const QString& image) const;
    // Installs Qt's catalogue of the language in place of the one before (none when Qt
    // has none, or when it may not be loaded).
    void InstallQtCatalogue(const QString& language);

    QString m_curLanguage;
    QMap<QString, ENCURLANGUAGE> m_languages;
    // By catalogue path, reused on every switch; they belong to the application, which
    // keeps them installed after this object is gone.
    QMap<QString, QPointer<QTranslator>> m_translators;
    int m_installCount = 0;
    // Qt's catalogues by path, kept the same way; the one installed now.
    QMap<QString, QPointer<QTranslator>> m_qtTranslators;
    QPointer<QTranslator> m_qtTranslator;

    static CLanguageSetting* m_pInstance;
};

extern CLanguageSetting* gLanguageSetting;

#endif
