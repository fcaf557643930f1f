// The main window's menus: which help entries the menu-URL file enables, where the
// separators go, what each link opens, how the helper applications are started, and
// the menu texts after a change of language.
#include "CAbout.h"
#include "CFennick.h"
#include "CMainViewSlot.h"
#include "DetachedLauncher.h"
#include "ExecutablePath.h"
#include "KpMessageBox.h"
#include "MenuTestSupport.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>

using menutest::MenuTexts;
using menutest::MenuWorld;

namespace {

using Entries = QMap<QString, QPair<int, QString>>;

// Each key gets flag 1, which these tests count as offered, and all keys share one address. Called
// without an address, it makes entries that SetEntries writes with an empty url element.
Entries Flagged(const QStringList& keys, const QString& address = QString())
{
    Entries entries;
    for (const QString& key : keys)
        entries.insert(key, {1, address});
    return entries;
}

// Keeps each program and argument vector in call order and starts no process. Nothing clears the
// list, so an index into it counts from the moment the recorder was installed.
struct LaunchRecorder : platform::app::DetachedLauncher {
    std::vector<std::pair<std::string, std::vector<std::string>>> starts;
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override
    {
        // Reporting success matters: a refused feedback start is answered with a message box, as
        // FeedbackThatCannotStartSaysSo checks below.
        starts.emplace_back(program, arguments);
        return true;
    }
};

// An executable standing in for a helper application's bundle beside the program.
void StageBundle(MenuWorld& world, const QString& bundle)
{
    // Cuts the four characters of ".app", which the caller must have put there: "Ostrel
    // Feedback.app" gives "Ostrel Feedback.app/Contents/MacOS/Ostrel Feedback", the path the
    // launcher is later expected to receive.
    QString name = bundle;
    name.chop(4);
    const QString relative = bundle + "/Contents/MacOS/" + name;
    world.WriteFile(relative, "#!/bin/sh\nexit 0\n");
    // Comes after the write because permissions can only be set on a file that exists. The owner's
    // execute bit makes the script pass for a program.
    QFile::setPermissions(world.appDir() + "/" + relative, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

// Runs one fresh world and window per case and compares whole lists of texts, so a missing entry,
// a wrong order or a misplaced separator all show up as a difference.
TEST(Menus, HelpEntriesFollowTheMenuUrlFile)
{
    // These are the names used in the file, not the texts shown: "Facebook" appears as "Ostrel
    // Facebook" and "CheckNewVersion" as "Check for Updates". Entries is a QMap, so the file lists
    // them sorted, with CheckNewVersion first; the menu order expected below therefore cannot come
    // from the file.
    const QStringList everything = {"User Guide", "Review", "FAQ", "Technical Support", "Facebook", "Twitter",
                                    "CheckNewVersion"};
    const struct {
        const char* name;
        Entries entries;
        // The two menus carry the same entries but may differ in separators. In the tools lists
        // "Check for Updates" has a separator of its own directly before it, even when that puts
        // two in a row; in the help lists it has one with both social links offered, but none
        // after Facebook alone.
        QStringList help, tools;
    } cases[] = {
        {"none offered", {}, {"Feedback", "-", "Language", "About", "Exit"},
         {"Feedback", "-", "Language", "About", "Exit"}},
        {"only the update check",
         Flagged({"CheckNewVersion"}),
         {"Feedback", "-", "Check for Updates", "Language", "About", "Exit"},
         {"Feedback", "-", "-", "Check for Updates", "Language", "About", "Exit"}},
        {"everything",
         Flagged(everything, "https://example.com/x"),
         {"Feedback", "User Guide", "Review", "FAQ", "Technical Support", "-", "Ostrel Facebook", "Ostrel Twitter",
          "-", "Check for Updates", "Language", "About", "Exit"},
         {"Feedback", "User Guide", "Review", "FAQ", "Technical Support", "-", "Ostrel Facebook", "Ostrel Twitter",
          "-", "Check for Updates", "Language", "About", "Exit"}},
        {"Facebook without Twitter",
         Flagged({"Facebook", "CheckNewVersion"}),
         {"Feedback", "-", "Ostrel Facebook", "Check for Updates", "Language", "About", "Exit"},
         {"Feedback", "-", "Ostrel Facebook", "-", "Check for Updates", "Language", "About", "Exit"}},
        {"flags other than 1 offer nothing",
         Entries{{"FAQ", {2, "https://example.com/faq"}}, {"Review", {0, "https://example.com/r"}}},
         {"Feedback", "-", "Language", "About", "Exit"},
         {"Feedback", "-", "Language", "About", "Exit"}},
    };
    for (const auto& c : cases) {
        // The world has to exist before the window, because the menus are built from its file.
        // Being declared first, it is also destroyed last, so the language object outlives the
        // window.
        MenuWorld world(c.entries);
        CFennick window;
        const FennickMenus& menus = window.Menus();
        ASSERT_NE(menus.bar, nullptr);
        QStringList titles;
        for (const QAction* action : menus.bar->actions())
            titles << action->text();
        EXPECT_EQ(titles, QStringList({"Window", "help"})) << c.name;
        // The same in every case: the flags have no influence on this menu.
        EXPECT_EQ(MenuTexts(menus.windowMenu), QStringList{"Minimize"}) << c.name;
        EXPECT_EQ(MenuTexts(menus.helpMenu), c.help) << c.name;
        EXPECT_EQ(MenuTexts(&menus.tools), c.tools) << c.name;
        for (const QAction* action : menus.helpMenu->actions()) {
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
            EXPECT_TRUE(action->icon().isNull()) << action->text().toStdString();
        }
        // The entries are fixed for the run: a later file changes nothing.
        world.SetEntries({});
        // Had the file been read again, the cases with offered entries would now shrink to the
        // five texts of "none offered".
        EXPECT_EQ(MenuTexts(menus.helpMenu), c.help) << c.name;
    }
}

// Only an https address from the file is used as it stands, here for the guide and the support
// page. An empty address, a file: address and a plain http one each lead to the entry's built-in
// page, while the entry itself stays offered.
TEST(Menus, LinksOpenTheFileAddressOrTheBuiltInPage)
{
    MenuWorld world({{"User Guide", {1, "https://guide.example.com/start"}},
                     {"FAQ", {1, ""}},                                  // offered, no address
                     {"Review", {1, "file:///etc/passwd"}},             // refused address
                     {"Technical Support", {1, "https://help.example.com/ask"}},
                     {"Facebook", {1, ""}},
                     {"Twitter", {1, "http://twitter.example.com/plain"}}});
    CFennick window;
    const FennickMenus& menus = window.Menus();
    // The schemes http and file are listed too, so that an address that should have been refused
    // would be recorded and fail the comparison.
    widgettest::UrlRecorder recorder({"https", "http", "file"});

    const struct {
        QAction* action;
        const char* opened;
    } cases[] = {
        {menus.guide, "https://guide.example.com/start"},
        {menus.faq, "https://www.ostrel.com/support/product-faq/"},
        {menus.review, "https://www.ostrel.com/reviews/"},
        {menus.support, "https://help.example.com/ask"},
        {menus.facebook, "https://www.facebook.com/ostrelsoftware"},
        {menus.twitter, "https://twitter.com/ostrelsoftware"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.action, nullptr) << c.opened;
        // Emptied for each case, so the one-element list below also proves that a single trigger
        // opens exactly one page.
        recorder.urls.clear();
        c.action->trigger();
        EXPECT_EQ(recorder.urls, QList<QUrl>{QUrl(c.opened)}) << c.opened;
    }
}

TEST(Menus, HelperApplicationsGetTheirArgumentVector)
{
    MenuWorld world;
    QFile::copy(FENNICK_MACOS_DIR "/report.ini", world.appDir() + "/report.ini");
    LaunchRecorder launcher;
    // The launcher and the executable path are set for the whole process, and the launcher is a
    // local object, so both are put back at the end of the test.
    platform::app::SetDetachedLauncherForTests(&launcher);
    // A folder name with quotes and blanks changes nothing: no shell is involved.
    platform::app::SetExecutablePathForTests("/opt/it's \"here\"/Fennick");

    // Not shipped here: nothing is started (what the person sees then is tested below).
    CMainViewSlot* slots_ = CMainViewSlot::GetInstence();
    // No bundle has been staged yet, so the request must end before it reaches the launcher.
    slots_->CreateCrashReport();
    EXPECT_TRUE(launcher.starts.empty());

    // Both bundles must be in place before the window is made, since making it already starts the
    // crash reporter.
    StageBundle(world, "Ostrel Feedback.app");
    StageBundle(world, "Ostrel Crash Reporter.app");
    {
        CFennick window;  // starts the crash reporter
        ASSERT_EQ(launcher.starts.size(), 1u);
        window.Menus().feedback->trigger();
        // The location page's "Feed back to us" link starts the same helper.
        auto* link = window.LocationView()->findChild<QLabel*>(QStringLiteral("label_feedback"));
        ASSERT_NE(link, nullptr);
        // Emitting the label's signal stands in for a click on the link.
        emit link->linkActivated(QStringLiteral("FeedBack"));
    }
    // One start from the window, one from the menu and one from the link. This is an ASSERT
    // because the indexes below would otherwise run past the end of the vector.
    ASSERT_EQ(launcher.starts.size(), 3u);
    // The four arguments both helpers receive. The program path arrives as a single element, with
    // its quotes and blank unchanged.
    const std::vector<std::string> common = {"support@ostrel.com", "/opt/it's \"here\"/Fennick",
                                             "feedback@ostrel.com", "x#Q!v@s*N~=b"};
    EXPECT_EQ(launcher.starts[0].first,
              (world.appDir() + "/Ostrel Crash Reporter.app/Contents/MacOS/Ostrel Crash Reporter").toStdString());
    EXPECT_EQ(launcher.starts[0].second, common);
    EXPECT_EQ(launcher.starts[1].first,
              (world.appDir() + "/Ostrel Feedback.app/Contents/MacOS/Ostrel Feedback").toStdString());
    std::vector<std::string> feedback = common;
    // Feedback differs from the crash reporter only by this fifth argument.
    feedback.push_back("1");
    EXPECT_EQ(launcher.starts[1].second, feedback);
    // Compares the whole pair, so program and arguments must both match those of the menu's start.
    EXPECT_EQ(launcher.starts[2], launcher.starts[1]);

    platform::app::SetExecutablePathForTests("");
    platform::app::SetDetachedLauncherForTests(nullptr);
}

// Feedback asked for but impossible here (helper missing, or its start refused): the
// person gets a message box that says so, from the menu and from the page's link alike.
TEST(Menus, FeedbackThatCannotStartSaysSo)
{
    struct RefusingLauncher : platform::app::DetachedLauncher {
        int tries = 0;
        // The comma operator counts the attempt first and then returns false.
        bool Start(const std::string&, const std::vector<std::string>&) override { return ++tries, false; }
    };
    const QString expected =
        "Feedback cannot be sent from here: the feedback program is not available on this computer.";
    const struct {
        const char* name;
        bool staged;  // the helper's executable is there, but starting it fails
        bool fromLink;
    } cases[] = {{"missing, menu", false, false}, {"missing, link", false, true}, {"refused, menu", true, false}};
    for (const auto& c : cases) {
        MenuWorld world;
        RefusingLauncher launcher;
        platform::app::SetDetachedLauncherForTests(&launcher);
        if (c.staged)
            StageBundle(world, "Ostrel Feedback.app");
        {
            // The crash reporter's bundle is not staged in any case, so making the window adds
            // nothing to the count of tries.
            CFennick window;  // its crash-reporter start shows nothing
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.name;
            QStringList shown;
            bool isMessageBox = false;
            // Has to be set up before the trigger, which does not return while the box is open:
            // the timer fires inside the box's own event loop, and the locals it fills are read
            // once the trigger is back.
            menutest::WhenModal([&](QWidget* modal) {
                isMessageBox = qobject_cast<KpMessageBox*>(modal) != nullptr;
                // Labels that are hidden or empty are passed over, and the rest are reduced to the
                // text a person would read, whatever their text format.
                for (const QLabel* label : modal->findChildren<QLabel*>())
                    if (label->isVisibleTo(modal) && !label->text().isEmpty())
                        shown << widgettest::ShownText(label->text(), label->textFormat()).trimmed();
                // Ends the box's event loop, which lets the trigger below return.
                modal->close();
            });
            if (c.fromLink) {
                auto* link = window.LocationView()->findChild<QLabel*>(QStringLiteral("label_feedback"));
                ASSERT_NE(link, nullptr);
                emit link->linkActivated(QStringLiteral("FeedBack"));
            } else {
                window.Menus().feedback->trigger();
            }
            EXPECT_TRUE(isMessageBox) << c.name;
            EXPECT_TRUE(shown.contains(expected)) << c.name << ": " << shown.join(" | ").toStdString();
        }
        // A missing helper is noticed without asking the launcher, giving 0 tries; a staged one is
        // tried once and not again after the refusal.
        EXPECT_EQ(launcher.tries, c.staged ? 1 : 0) << c.name;
        platform::app::SetDetachedLauncherForTests(nullptr);
    }
}

// The first round remembers the box and the second compares with it, so closing the box must not
// replace it with a new one.
TEST(Menus, AboutShowsTheSameBoxEveryTime)
{
    MenuWorld world;
    CFennick window;
    CAbout* first = nullptr;
    for (int round = 0; round < 2; ++round) {
        // Starts as null in each round, so a box that fails to appear the second time cannot pass
        // on the first round's pointer.
        CAbout* shown = nullptr;
        menutest::WhenModal([&](QWidget* modal) {
            shown = qobject_cast<CAbout*>(modal);
            modal->close();
        });
        window.Menus().about->trigger();
        ASSERT_NE(shown, nullptr);
        if (round == 0)
            first = shown;
        EXPECT_EQ(shown, first);
        EXPECT_EQ(CMainViewSlot::GetInstence()->AboutBox(), first);
    }
}

TEST(Menus, MenuTextsFollowALanguageChange)
{
    MenuWorld world(Flagged({"User Guide", "Facebook"}));
    // The catalogue must be on disk before SetLanguage asks for German. Its keys are the English
    // texts shown in the menu, such as "Ostrel Facebook", not the names used in the menu-URL file.
    ASSERT_TRUE(world.CompileCatalogue(world.appDir() + "/Language/German.qm",
                                       {{"Window", "Fenster"}, {"help", "Hilfe"}, {"Minimize", "Minimieren"},
                                        {"Feedback", "Rückmeldung"}, {"User Guide", "Anleitung"},
                                        {"Ostrel Facebook", "Ostrel auf Facebook"}, {"Language", "Sprache"},
                                        {"About", "Über"}, {"Exit", "Beenden"}}));
    // Maps each text to itself, for the way back to English at the end.
    ASSERT_TRUE(world.CompileCatalogue(world.appDir() + "/Language/English.qm",
                                       {{"Window", "Window"}, {"help", "help"}, {"Minimize", "Minimize"},
                                        {"Feedback", "Feedback"}, {"User Guide", "User Guide"},
                                        {"Ostrel Facebook", "Ostrel Facebook"}, {"Language", "Language"},
                                        {"About", "About"}, {"Exit", "Exit"}}));
    // Made while English is set, so German texts in its menus can only come from the change that
    // follows.
    CFennick window;
    world.setting().SetLanguage("German");
    QCoreApplication::processEvents();  // the language change reaches the widgets as posted events
    const FennickMenus& menus = window.Menus();
    EXPECT_EQ(menus.windowMenu->title(), QStringLiteral("Fenster"));
    EXPECT_EQ(menus.helpMenu->title(), QStringLiteral("Hilfe"));
    EXPECT_EQ(MenuTexts(menus.windowMenu), QStringList{"Minimieren"});
    // Entries and separator keep their places; only the texts change.
    EXPECT_EQ(MenuTexts(menus.helpMenu),
              QStringList({QString::fromUtf8("Rückmeldung"), "Anleitung", "-", "Ostrel auf Facebook", "Sprache",
                           QString::fromUtf8("Über"), "Beenden"}));
    // Going back shows that a second change also works on entries that are already translated.
    world.setting().SetLanguage("English");
    QCoreApplication::processEvents();
    EXPECT_EQ(MenuTexts(menus.helpMenu),
              QStringList({"Feedback", "User Guide", "-", "Ostrel Facebook", "Language", "About", "Exit"}));
}
