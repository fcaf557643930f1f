// The rescue copier's interface language, chosen once at start-up: the language the main
// program keeps as the user's choice (its preference file below the login user's
// ~/.config/Ostrel), else the system's first preferred language, else English. The
// matching catalogue "Language/Wickmere_<name>.qm" beside the executable is installed.
#ifndef WICKMERE_LANGUAGE_H
#define WICKMERE_LANGUAGE_H

#include <QObject>
#include <QString>

class CLanguageSetting : public QObject {
    Q_OBJECT
public:
    static CLanguageSetting* GetInstance();

    void InitLanguage();
    // One of the ten language names.
    QString GetSystemLanguage();
    void SetLanguage(QString language);

    // The language name a preferred-language code maps to ("zh-Hant-TW" ChineseTW,
    // "pt-BR" Portuguese, "ko" English).
    static QString LanguageOfCode(const QString& code);
    // The catalogue installed, empty when none was.
    QString InstalledCatalogue() const { return m_installed; }
    // The translator installed last (it stays installed; tests take it off again).
    class QTranslator* Translator() const { return m_translator; }

private:
    CLanguageSetting();
    QString m_installed;
    class QTranslator* m_translator = nullptr;
};

#endif
