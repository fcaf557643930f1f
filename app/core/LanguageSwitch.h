// Announces every switch of the interface language to whoever listens (the preview
// driver follows it), so the core names none of its listeners.
#ifndef FENNICK_APP_LANGUAGESWITCH_H
#define FENNICK_APP_LANGUAGESWITCH_H

#include <QObject>
#include <QString>

class LanguageSwitch : public QObject {
    Q_OBJECT
public:
    // The one announcer of the process, made on first use and kept until it ends.
    static LanguageSwitch* Instance();

    void Announce(const QString& language) { emit Switched(language); }

signals:
    // The language name as the switch was asked for, before its catalogue is loaded.
    void Switched(const QString& language);

private:
    LanguageSwitch() = default;
};

#endif
