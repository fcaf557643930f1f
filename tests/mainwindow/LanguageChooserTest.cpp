// The language chooser: the list in key order, the preselected entry, what OK and Cancel
// store and report, and a switch that re-translates the windows already open.
#include "CAbout.h"
#include "CFennick.h"
#include "CLanguageSelectView.h"
#include "MenuTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>

using menutest::DisplayNames;
using menutest::MenuWorld;

namespace {

QStringList Items(const CLanguageSelectView& view)
{
    QStringList items;
    const auto* box = view.findChild<QComboBox*>("comboBox");
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QString Selected(const CLanguageSelectView& view) { return view.findChild<QComboBox*>("comboBox")->currentText(); }

void Choose(CLanguageSelectView& view, const QString& text)
{
    auto* box = view.findChild<QComboBox*>("comboBox");
    box->setCurrentIndex(box->findText(text));
}

void Press(CLanguageSelectView& view, const char* button) { view.findChild<QPushButton*>(button)->click(); }

QByteArray PreferenceBytes()
{
    QFile file(CLanguageSetting::LanguagePreferencePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The session's language settings, with only LANG telling the language.
struct SessionLanguage {
    explicit SessionLanguage(const char* lang) : lang("LANG", lang) {}
    testsupport::ScopedEnv language{"LANGUAGE", nullptr}, all{"LC_ALL", nullptr}, messages{"LC_MESSAGES", nullptr};
    testsupport::ScopedEnv lang;
};

// One catalogue with texts of several translation contexts.
bool CompileCatalogue(const QString& qmPath, const QMap<QString, QList<QPair<QString, QString>>>& contexts)
{
    QByteArray ts = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\">\n";
    for (auto it = contexts.cbegin(); it != contexts.cend(); ++it) {
        ts += "<context><name>" + it.key().toUtf8() + "</name>\n";
        for (const auto& text : it.value())
            ts += "<message><source>" + text.first.toHtmlEscaped().toUtf8() + "</source><translation>" +
                  text.second.toHtmlEscaped().toUtf8() + "</translation></message>\n";
        ts += "</context>\n";
    }
    ts += "</TS>\n";
    QFile file(qmPath + ".ts");
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(ts);
    file.close();
    int status = -1;
    testsupport::Run({"lrelease", "-silent", (qmPath + ".ts").toStdString(), "-qm", qmPath.toStdString()}, &status);
    return status == 0;
}

// A catalogue from the staged English one with every translation marked "FR:", standing in
// for a complete French catalogue whatever the translators have done so far.
bool MarkedCatalogue(const QString& english, const QString& qmPath)
{
    int status = -1;
    const QString ts = qmPath + ".ts";
    testsupport::Run({"lconvert", "-i", english.toStdString(), "-o", ts.toStdString()}, &status);
    QFile file(ts);
    if (status != 0 || !file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    text.replace(QRegularExpression("<translation>(?!\\s*<numerusform)"), "<translation>FR:");
    text.replace("<numerusform>", "<numerusform>FR:");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    file.close();
    testsupport::Run({"lrelease", "-silent", ts.toStdString(), "-qm", qmPath.toStdString()}, &status);
    return status == 0;
}

// Every text the open windows show: window titles, tool tips, labels, buttons, menus and
// their entries.
QStringList OpenWindowTexts()
{
    QStringList texts;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->window()->isVisible() && qobject_cast<QMenu*>(widget->window()) == nullptr)
            continue;
        texts << widget->windowTitle() << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (auto* menu = qobject_cast<QMenu*>(widget))
            texts << menu->title();
        for (QAction* action : widget->actions())
            texts << action->text() << action->toolTip();
    }
    return texts;
}

}  // namespace

TEST(LanguageChooser, ListsTheLanguagesInKeyOrderWhateverTheFileOrder)
{
    MenuWorld world;
    // The same ten languages, written in reverse.
    QByteArray ini = "[Language]\n";
    for (auto it = DisplayNames().cend(); it != DisplayNames().cbegin();) {
        --it;
        ini += it.key().toUtf8() + "=" + it.value().toUtf8() + "\n";
    }
    world.WriteFile("Language/main/language.ini", ini);
    world.SaveLanguage("English");
    CLanguageSelectView view;
    const QStringList expected = DisplayNames().values();  // a QMap's values come in key order
    EXPECT_EQ(Items(view), expected);
    EXPECT_EQ(Items(view).first(), QString::fromUtf8("简体中文"));
    EXPECT_EQ(Items(view).last(), QString::fromUtf8("Español"));
    EXPECT_EQ(view.size(), QSize(450, 210));
}

TEST(LanguageChooser, PreselectsTheStoredTheSystemOrTheEnglishLanguage)
{
    const struct {
        const char* stored;
        const char* lang;
        const char* selected;
        const char* current;
    } cases[] = {
        {"French", "de_DE.UTF-8", "Français", "French"},
        {"Klingon", "de_DE.UTF-8", "简体中文", "Klingon"},  // not listed: the first item
        {"", "de_DE.UTF-8", "Deutsch", "German"},
        {"", "ja_JP.UTF-8", "日本語", "Japanese"},
        {"", "zh_TW.UTF-8", "繁體中文", "ChineseTW"},
        // Qt spells the native name "français"; the system language still leads to French.
        {"", "fr_FR.UTF-8", "Français", "French"},
        {"", "ru_RU.UTF-8", "English", "English"},
        {"", "C", "English", "English"},
    };
    for (const auto& c : cases) {
        MenuWorld world;
        SessionLanguage session(c.lang);
        if (*c.stored)
            world.SaveLanguage(c.stored);
        CLanguageSelectView view;
        EXPECT_EQ(Selected(view), QString::fromUtf8(c.selected)) << c.stored << " " << c.lang;
        EXPECT_EQ(view.CurrentLanguage(), QString::fromUtf8(c.current)) << c.stored << " " << c.lang;
    }

    // Without an English entry and no match, nothing is current and the first item shows.
    MenuWorld world;
    SessionLanguage session("ru_RU.UTF-8");
    world.WriteFile("Language/main/language.ini", "[Language]\nGerman=Deutsch\nDutch=Nederlands\n");
    CLanguageSelectView view;
    EXPECT_EQ(Selected(view), QStringLiteral("Nederlands"));
    EXPECT_EQ(view.CurrentLanguage(), QString());
}

TEST(LanguageChooser, OkStoresAndReportsOnlyAChange)
{
    MenuWorld world;
    world.SaveLanguage("English");
    const QByteArray before = PreferenceBytes();
    {
        // The language in use again: closed, nothing written, nothing reported.
        CLanguageSelectView view;
        QSignalSpy changes(&view, &CLanguageSelectView::SignalLanguageChange);
        view.show();
        Press(view, "pushButtonOk");
        EXPECT_FALSE(view.isVisible());
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(PreferenceBytes(), before);
    }
    {
        // Cancel writes nothing either, whatever is chosen.
        CLanguageSelectView view;
        QSignalSpy changes(&view, &CLanguageSelectView::SignalLanguageChange);
        view.show();
        Choose(view, "Deutsch");
        Press(view, "pushButtonCancel");
        EXPECT_FALSE(view.isVisible());
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(PreferenceBytes(), before);
    }
    {
        CLanguageSelectView view;
        QSignalSpy changes(&view, &CLanguageSelectView::SignalLanguageChange);
        Choose(view, "Deutsch");
        Press(view, "pushButtonOk");
        ASSERT_EQ(changes.count(), 1);
        EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("German"));
        EXPECT_EQ(world.SavedLanguage(), QStringLiteral("German"));
    }
    {
        // A stored name the list lacks: OK on the untouched list switches to its first entry.
        world.SaveLanguage("../../../tmp/evil");
        CLanguageSelectView view;
        QSignalSpy changes(&view, &CLanguageSelectView::SignalLanguageChange);
        Press(view, "pushButtonOk");
        ASSERT_EQ(changes.count(), 1);
        EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("Chinese"));
        EXPECT_EQ(world.SavedLanguage(), QStringLiteral("Chinese"));
    }
    {
        // Two keys with one display name: the smaller key is the one written.
        world.WriteFile("Language/main/language.ini", "[Language]\nDutch=Same\nDanish=Same\nEnglish=English\n");
        CLanguageSelectView view;
        QSignalSpy changes(&view, &CLanguageSelectView::SignalLanguageChange);
        Choose(view, "Same");
        Press(view, "pushButtonOk");
        ASSERT_EQ(changes.count(), 1);
        EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("Danish"));
    }
    {
        // No list at all: OK stores and reports the empty name once something was in use.
        QFile::remove(world.appDir() + "/Language/main/language.ini");
        world.SaveLanguage("German");
        CLanguageSelectView view;
        EXPECT_TRUE(Items(view).isEmpty());
        QSignalSpy changes(&view, &CLanguageSelectView::SignalLanguageChange);
        Press(view, "pushButtonOk");
        ASSERT_EQ(changes.count(), 1);
        EXPECT_EQ(changes.at(0).at(0).toString(), QString());
        EXPECT_EQ(world.SavedLanguage(), QString());
    }
}

TEST(LanguageChooser, ChoosingALanguageRetranslatesTheOpenWindows)
{
    MenuWorld world;
    world.SaveLanguage("English");
    ASSERT_TRUE(CompileCatalogue(
        world.appDir() + "/Language/German.qm",
        {{"QObject", {{"Language", "Sprache"}, {"About", "Über"}, {"help", "Hilfe"}}},
         {"CAbout", {{"About", "Über"}, {"Version: ", "Version "}, {"Support: ", "Hilfe: "}}},
         {"CLanguageSelectView",
          {{"Please select a language", "Bitte eine Sprache wählen"}, {"OK", "OK"}, {"Cancel", "Abbrechen"}}}}));
    CFennick window;
    window.show();
    CAbout about;  // a small window that stays open during the switch
    about.show();
    ASSERT_EQ(about.findChild<QLabel*>("label_title")->text(), QStringLiteral("About"));

    menutest::WhenModal([](QWidget* modal) {
        auto* chooser = qobject_cast<CLanguageSelectView*>(modal);
        ASSERT_NE(chooser, nullptr);
        Choose(*chooser, "Deutsch");
        Press(*chooser, "pushButtonOk");
    });
    window.Menus().language->trigger();
    QCoreApplication::processEvents();  // the language change reaches the widgets as posted events

    EXPECT_EQ(gLanguageSetting->GetCurLanguage(), QStringLiteral("German"));
    EXPECT_EQ(world.SavedLanguage(), QStringLiteral("German"));
    EXPECT_EQ(about.findChild<QLabel*>("label_title")->text(), QString::fromUtf8("Über"));
    EXPECT_EQ(about.findChild<QLabel*>("labelVersion")->text(), QStringLiteral("Version 4.0.0"));
    EXPECT_EQ(about.findChild<QLabel*>("labelSupport")->text(), QStringLiteral("Hilfe: "));
    EXPECT_EQ(window.Menus().helpMenu->title(), QStringLiteral("Hilfe"));
    EXPECT_EQ(window.Menus().language->text(), QStringLiteral("Sprache"));

    // A chooser opened afterwards shows its texts in the new language.
    CLanguageSelectView again(&window);
    EXPECT_EQ(again.findChild<QLabel*>("label")->text(), QString::fromUtf8("Bitte eine Sprache wählen"));
    EXPECT_EQ(again.findChild<QPushButton*>("pushButtonCancel")->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(Selected(again), QStringLiteral("Deutsch"));

    // From French back to English with the shipped English catalogue: the translators of
    // earlier switches stay installed, so English must hold every text or French shows through.
    ASSERT_TRUE(MarkedCatalogue(FENNICK_MACOS_DIR "/Language/English.qm", world.appDir() + "/Language/French.qm"));
    ASSERT_TRUE(QFile::copy(FENNICK_MACOS_DIR "/Language/English.qm", world.appDir() + "/Language/English.qm"));
    gLanguageSetting->SetLanguage("French");
    QCoreApplication::processEvents();
    ASSERT_TRUE(OpenWindowTexts().filter("FR:").size() > 10) << "the windows did not take the French texts";
    menutest::WhenModal([](QWidget* modal) {
        auto* chooser = qobject_cast<CLanguageSelectView*>(modal);
        ASSERT_NE(chooser, nullptr);
        Choose(*chooser, "English");
        Press(*chooser, "pushButtonOk");
    });
    window.Menus().language->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(gLanguageSetting->GetCurLanguage(), QStringLiteral("English"));
    EXPECT_EQ(OpenWindowTexts().filter("FR:"), QStringList());
    EXPECT_EQ(about.findChild<QLabel*>("label_title")->text(), QStringLiteral("About"));
    EXPECT_EQ(window.Menus().language->text(), QStringLiteral("Language"));
}
