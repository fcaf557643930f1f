// Addresses from the menu-URL file are opened only when they are https or lie inside
// the program's own bundle: the program runs as the superuser, and the file must not be
// able to make it open a local file elsewhere or hand an address to another handler.
#include "CLanguageSetting.h"
#include "CPublicFunction.h"
#include "LanguageFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>

TEST(MenuLinks, OnlyHttpsOrOwnPagesAreOpened)
{
    LanguageFixture fixture;
    fixture.WriteLanguageIni({"English"}, {{"English", "Language/main/en.xml"}});
    fixture.WriteFile("../Resources/help.html", "<p>help</p>");
    QFile::link("/etc/passwd", fixture.appDir() + "/../Resources/escape.html");

    const struct {
        const char* key;
        QString address;
        bool opened;
    } cases[] = {
        {"A", "https://www.example.com/guide/", true},
        {"B", "HTTPS://www.example.com/faq", true},
        {"C", "http://www.example.com/guide/", false},
        {"D", "file:///etc/passwd", false},
        {"E", "/etc/passwd", false},
        {"F", "javascript:alert(1)", false},
        {"G", "https:///nohost", false},
        {"H", "www.example.com/guide", false},
        {"I", "smb://server/share", false},
        {"J", "file://" + fixture.appDir() + "/../Resources/help.html", true},
        {"K", "file://" + fixture.appDir() + "/../Resources/../../../../../../../../etc/passwd", false},
        {"L", "file://" + fixture.appDir() + "/../Resources/escape.html", false},
        {"M", "file://" + fixture.appDir() + "/../Resources/missing.html", false},
    };
    QByteArray xml = "<menuurl><menu>\n";
    for (const auto& c : cases)
        xml += QByteArray("<childMenu><name>Entry ") + c.key + "</name><flag>1</flag><url>" +
               c.address.toHtmlEscaped().toUtf8() + "</url></childMenu>\n";
    xml += "</menu></menuurl>\n";
    fixture.WriteFile("Language/main/en.xml", xml);

    CLanguageSetting setting;
    gLanguageSetting = &setting;
    setting.SetLanguage("English");
    QList<QUrl> opened;
    CPublicFunction::SetUrlOpener([&](const QUrl& url) { opened << url; });

    for (const auto& c : cases) {
        const QString key = QStringLiteral("Entry ") + c.key;
        opened.clear();
        // The entry is offered either way; only the address decides what is opened.
        EXPECT_TRUE(CPublicFunction::IsCustomURLPath(key)) << c.key;
        EXPECT_EQ(CPublicFunction::OpenCustomURLPath(key, true), c.opened) << c.key << " " << c.address.toStdString();
        EXPECT_EQ(opened.size(), c.opened ? 1 : 0) << c.key;
    }
    CPublicFunction::SetUrlOpener(nullptr);
}
