/*
 * Looks up menu links of the current language and opens them, from a menu file that the test
 * writes into a fixture folder. The lookups go through the global gLanguageSetting, so it has to
 * point at a live setting before the first call. A replaced URL opener records addresses in a list
 * instead of launching anything, and the test then breaks, removes and replaces the file to see
 * what the same lookup answers.
 */
#include "CLanguageSetting.h"
#include "CPublicFunction.h"
#include "LanguageFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>

namespace {

// Apart from the plain FAQ entries, an entry departs from the usual form in one way: a fourth
// child, a longer title around the name asked for, an empty address, or "yes" or 0 where the
// others have 1. The capitalised Menu and the empty menu must add nothing.
const char* const kMenus = R"(<?xml version="1.0"?>
<anything>
  <menu>
    <childMenu><a>FAQ</a><b>1</b><c>https://first.example/faq</c></childMenu>
    <childMenu><a>FAQ</a><b>1</b><c>https://second.example/faq</c></childMenu>
    <childMenu><a>Review</a><b>1</b><c>https://x.example/review</c><d/></childMenu>
    <childMenu><a>Open the User Guide online</a><b>1</b><c>https://x.example/guide</c></childMenu>
    <childMenu><a>Facebook</a><b>1</b><c></c></childMenu>
    <childMenu><a>Twitter</a><b>yes</b><c>https://x.example/t</c></childMenu>
    <childMenu><a>CheckNewVersion</a><b>0</b><c>https://x.example/update</c></childMenu>
  </menu>
  <Menu>
    <childMenu><a>Technical Support</a><b>1</b><c>https://x.example/ignored</c></childMenu>
  </Menu>
  <menu/>
  <menu>
    <childMenu><a>FAQ</a><b>1</b><c>https://later.example/faq</c></childMenu>
  </menu>
</anything>
)";

}  // namespace

TEST(MenuLinks, EntriesOfTheCurrentLanguage)
{
    LanguageFixture fixture;
    fixture.WriteLanguageIni({"English", "French"}, {{"English", "Language/main/en.xml"}, {"French", "Language/main/fr.xml"}});
    fixture.WriteFile("Language/main/fr.xml", kMenus);
    CLanguageSetting setting;
    gLanguageSetting = &setting;
    setting.SetLanguage("French");

    QList<QUrl> opened;
    CPublicFunction::SetUrlOpener([&](const QUrl& url) { opened << url; });

    // Both start values differ from the expected ones, so a lookup that wrote nothing would fail.
    int flag = 7;
    QString url = "keep";
    CPublicFunction::ReadXMLGetUrl("FAQ", flag, url);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(url, QStringLiteral("https://later.example/faq"));   // the later menu wins

    const struct {
        const char* name;
        bool inForce, opens;
    } cases[] = {{"FAQ", true, true},        {"Review", false, false},           // four children
                 {"User Guide", true, true}, {"Facebook", true, false},          // empty address
                 {"Twitter", false, false},  {"CheckNewVersion", false, false},
                 {"Technical Support", false, false}, {"faq", false, false}, {"FirstEnter", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(CPublicFunction::IsCustomURLPath(c.name), c.inForce) << c.name;
        // With false the result tells whether the link could open, but the opener stays unused.
        // Facebook shows the difference between the two calls: in force, yet without an address to
        // open.
        EXPECT_EQ(CPublicFunction::OpenCustomURLPath(c.name, false), c.opens) << c.name;
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(CPublicFunction::OpenCustomURLPath("User Guide", true));
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://x.example/guide")});

    // A broken file, or none at all for any language, gives nothing.
    fixture.WriteFile("Language/main/fr.xml", "<anything><menu>");
    // No SetLanguage call comes between, so a result kept from the earlier lookups would fail
    // here.
    EXPECT_FALSE(CPublicFunction::IsCustomURLPath("FAQ"));
    QFile::remove(fixture.appDir() + "/Language/main/fr.xml");
    EXPECT_FALSE(CPublicFunction::IsCustomURLPath("FAQ"));
    fixture.WriteFile("Language/main/en.xml", kMenus);
    EXPECT_TRUE(CPublicFunction::IsCustomURLPath("FAQ"));   // English's file stands in

    CLanguageSetting none;
    gLanguageSetting = &none;
    EXPECT_FALSE(CPublicFunction::IsCustomURLPath("FAQ"));  // no current language
    EXPECT_FALSE(CPublicFunction::OpenCustomURLPath("FAQ", true));
    // The opener holds a reference to the local list, so it must go before the list does.
    CPublicFunction::SetUrlOpener(nullptr);
}
