// A staged program folder for the menu, dialog and language tests: language.ini with the
// ten languages, an English menu-URL file whose entries the test chooses, and the
// language system set to English; plus small helpers to read menus and to act on a
// modal dialog once it runs.
#ifndef FENNICK_TESTS_MAINWINDOW_MENUTESTSUPPORT_H
#define FENNICK_TESTS_MAINWINDOW_MENUTESTSUPPORT_H

#include "CLanguageSetting.h"
#include "LanguageFixture.h"

#include <QApplication>
#include <QList>
#include <QMap>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace menutest {

inline const QMap<QString, QString>& DisplayNames()
{
    static const QMap<QString, QString> names = {
        {"Chinese", QString::fromUtf8("简体中文")}, {"ChineseTW", QString::fromUtf8("繁體中文")},
        {"Dutch", "Nederlands"},                  {"English", "English"},
        {"French", QString::fromUtf8("Français")}, {"German", "Deutsch"},
        {"Italian", "Italiano"},                  {"Japanese", QString::fromUtf8("日本語")},
        {"Portuguese", QString::fromUtf8("Português")}, {"Spanish", QString::fromUtf8("Español")}};
    return names;
}

class MenuWorld : public LanguageFixture {
public:
    // `entries`: menu-URL entries of the English file, name to (flag, address).
    explicit MenuWorld(const QMap<QString, QPair<int, QString>>& entries = {})
    {
        QByteArray ini = "[Language]\n";
        for (auto it = DisplayNames().cbegin(); it != DisplayNames().cend(); ++it)
            ini += it.key().toUtf8() + "=" + it.value().toUtf8() + "\n";
        ini += "\n[AppDefaultURL]\nEnglish=Language/main/menuurl_English.xml\n";
        WriteFile("Language/main/language.ini", ini);
        SetEntries(entries);
        // Language objects that main windows made for themselves belong to the process;
        // the fixture's end clears the global, so every one is kept here, still reachable.
        static auto* parked = new QList<CLanguageSetting*>;  // never destroyed: still reachable at exit
        if (gLanguageSetting != nullptr && !parked->contains(gLanguageSetting))
            parked->append(gLanguageSetting);
        m_setting.reset(new CLanguageSetting);
        gLanguageSetting = m_setting.get();
        m_setting->SetLanguage("English");
    }

    void SetEntries(const QMap<QString, QPair<int, QString>>& entries)
    {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<menuurl>\n  <menu>\n";
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            xml += "    <childMenu><name>" + it.key().toUtf8() + "</name><flag>" +
                   QByteArray::number(it.value().first) + "</flag><url>" + it.value().second.toHtmlEscaped().toUtf8() +
                   "</url></childMenu>\n";
        xml += "  </menu>\n</menuurl>\n";
        WriteFile("Language/main/menuurl_English.xml", xml);
    }

    CLanguageSetting& setting() { return *m_setting; }

private:
    std::unique_ptr<CLanguageSetting> m_setting;
};

// The entries of a menu as shown, a separator as "-".
inline QStringList MenuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Runs `act` on the modal dialog once one is shown (checked from the event loop), then
// leaves it to `act` to end it.
inline void WhenModal(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, ticks] {
        if (++*ticks > 1000) {  // never shown: give up instead of acting on a later one
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

}  // namespace menutest

#endif
