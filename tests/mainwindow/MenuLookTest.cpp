// The title bar's menus as drawn: every entry's text stands out from the menu's own
// background, both when it is plain and when it is highlighted.
#include "CFennick.h"
#include "MenuTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMap>
#include <QMenu>

#include <algorithm>

namespace {

// How many pixels of an entry stand clearly apart (by 100 grey levels or more) from the
// entry's commonest grey, its background. The menu's frame is left out.
int InkPixels(const QImage& image, const QRect& entry)
{
    const QRect inner = entry.adjusted(3, 1, -3, -1);
    QMap<int, int> greys;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            ++greys[qGray(image.pixel(x, y))];
    int background = 0;
    for (auto it = greys.cbegin(); it != greys.cend(); ++it)
        if (it.value() > greys.value(background))
            background = it.key();
    int ink = 0;
    for (auto it = greys.cbegin(); it != greys.cend(); ++it)
        if (std::abs(it.key() - background) >= 100)
            ink += it.value();
    return ink;
}

}  // namespace

TEST(MenuLook, EntriesAreReadablePlainAndHighlighted)
{
    menutest::MenuWorld world;
    CFennick window;
    const FennickMenus& menus = window.Menus();
    const struct {
        const char* name;
        QMenu* menu;
    } cases[] = {{"Window", menus.windowMenu}, {"help", menus.helpMenu}, {"tools", const_cast<QMenu*>(&menus.tools)}};
    for (const auto& c : cases) {
        ASSERT_NE(c.menu, nullptr) << c.name;
        c.menu->ensurePolished();
        c.menu->adjustSize();
        for (QAction* action : c.menu->actions()) {
            if (action->isSeparator())
                continue;
            const QRect entry = c.menu->actionGeometry(action);
            ASSERT_FALSE(entry.isEmpty()) << c.name;
            for (const bool highlighted : {false, true}) {
                c.menu->setActiveAction(highlighted ? action : nullptr);
                const QImage image = c.menu->grab().toImage();
                // Even a short word such as "Exit" has far more; white on white has none.
                EXPECT_GE(InkPixels(image, entry), 20)
                    << c.name << " / " << action->text().toStdString() << (highlighted ? " highlighted" : " plain");
            }
        }
    }
}
