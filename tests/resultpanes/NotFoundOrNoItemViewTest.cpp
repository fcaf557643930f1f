#include "CNotFoundOrNoItemView.h"

#include "WidgetTestSupport.h"

#ifdef FENNICK_HAVE_IMAGES
#include "CResourceMgr.h"
#include "FennickImages.h"
#endif

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>

using widgettest::Catalogue;

namespace {

QString Text(const CNotFoundOrNoItemView& view)
{
    return view.findChild<QLabel*>("TextLabel")->text();
}

QImage Picture(const CNotFoundOrNoItemView& view)
{
    return view.findChild<QLabel*>("PicLabel")->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
}

#ifdef FENNICK_HAVE_IMAGES
QImage Resource(const QString& name)
{
    return QImage(CResourceMgr::GetPicResource(name, 0)).convertToFormat(QImage::Format_ARGB32);
}
#endif

const char* const kNoItems = "No Items!";
const char* const kNotFound = "No matching items found! Please reset the filter.";

}  // namespace

// The panel says what its last set-up call chose and says it again in the new language,
// also while hidden; before any set-up call a language change leaves it as it is.
TEST(EmptyListPlaceholder, ShowsItsStateAndFollowsTheLanguage)
{
    const QList<QPair<QString, QString>> german = {
        {kNoItems, "Keine Elemente!"},
        {kNotFound, "Keine passenden Elemente gefunden! Bitte setzen Sie den Filter zurück."}};
    CNotFoundOrNoItemView view;
    EXPECT_EQ(view.GetShown(), CNotFoundOrNoItemView::None);
    EXPECT_EQ(Text(view), "TextLabel");
    {
        Catalogue catalogue("QObject", german);
        ASSERT_TRUE(catalogue.ok());
        EXPECT_EQ(Text(view), "TextLabel");
    }

    view.SetNoItemView();
    EXPECT_EQ(view.GetShown(), CNotFoundOrNoItemView::NoItems);
    EXPECT_EQ(Text(view), kNoItems);
    view.SetNotFoundView();
    EXPECT_EQ(view.GetShown(), CNotFoundOrNoItemView::NotFound);
    EXPECT_EQ(Text(view), kNotFound);
#ifdef FENNICK_HAVE_IMAGES
    FennickImages::init();
    view.SetNoItemView();
    view.SetNotFoundView();
    EXPECT_EQ(Picture(view), Resource("/files_view/no_found"));
    view.SetNoItemView();
    EXPECT_EQ(Picture(view), Resource("/files_view/no_items"));
    EXPECT_FALSE(Picture(view).isNull());
    view.SetNotFoundView();
#endif

    view.hide();
    {
        Catalogue catalogue("QObject", german);
        ASSERT_TRUE(catalogue.ok());
        EXPECT_EQ(Text(view), german[1].second);
        view.SetNoItemView();
        EXPECT_EQ(Text(view), german[0].second);
    }
    EXPECT_EQ(Text(view), kNoItems);
}

// Laid over a pane at the pane's size it covers it white from edge to edge, the gap
// between picture and text included.
TEST(EmptyListPlaceholder, CoversThePaneItIsLaidOver)
{
    QWidget pane;
    pane.setStyleSheet("background-color: rgb(200, 0, 0);");
    pane.resize(600, 400);
    auto* view = new CNotFoundOrNoItemView(&pane);
    view->hide();
    view->resize(pane.size());
    view->SetNotFoundView();
    view->show();
    pane.show();
    const QImage shown = pane.grab().toImage();
    int notWhite = 0;
    for (int y = 2; y < shown.height(); y += 7)
        for (int x = 0; x < shown.width(); x += 7)
            notWhite += shown.pixelColor(x, y) == QColor(200, 0, 0) ? 1 : 0;
    EXPECT_EQ(notWhite, 0);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 600, 400));

    // Over a narrow pane a text wider than the pane wraps inside it instead of being cut.
    pane.resize(220, 400);
    view->resize(pane.size());
    auto* text = view->findChild<QLabel*>("TextLabel");
    ASSERT_GT(text->fontMetrics().horizontalAdvance(text->text()), 220);
    EXPECT_LE(text->minimumSizeHint().width(), 220);
    EXPECT_LT(text->heightForWidth(220), 400 / 2);
}
