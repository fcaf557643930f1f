#include "CategoryNames.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

using widgettest::Catalogue;

// The seven names the type tree is made with are translated when shown, and only an exact
// match: a file or folder that a disk calls "audio" or "Audio " keeps its own name.
TEST(CategoryNames, OnlyExactCategoryNamesAreTranslatedAndFollowTheLanguage)
{
    const struct {
        const char *text, *german;
    } cases[] = {
        {"All Files", "Alle Dateien"}, {"Photo", "Fotos"}, {"Document", "Dokumente"}, {"Video", "Videos"},
        {"Audio", "Audiodateien"},     {"Archive", "Archivdateien"}, {"Other", "Sonstige"},
        {"audio", "audio"},            {"Audio ", "Audio "},         {"Photos", "Photos"},
        {"", ""},                      {"Lost Location", "Lost Location"},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        TranslateCategoryName(text);
        EXPECT_EQ(text, c.text);
    }
    Catalogue german("QObject", {{"All Files", "Alle Dateien"}, {"Photo", "Fotos"}, {"Document", "Dokumente"},
                                 {"Video", "Videos"}, {"Audio", "Audiodateien"}, {"Archive", "Archivdateien"},
                                 {"Other", "Sonstige"}, {"audio", "falsch"}, {"Photos", "falsch"},
                                 {"Lost Location", "falsch"}});
    ASSERT_TRUE(german.ok());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = c.text;
        TranslateCategoryName(text);
        EXPECT_EQ(text, c.german);
        EXPECT_EQ(IsCategoryName(c.text), QString(c.text) != c.german);
    }
}
