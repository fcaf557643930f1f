// The page shown while a lost-partition search runs: its form, the animation switch and
// the re-translation of its text.
#include "WidgetTestSupport.h"

#include "CScanLostPartitionProcess.h"
#include "KpStyleSkin.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// The whole look is read from a page that is neither shown nor given events, so the values checked
// here must be in place when the constructor returns.
TEST(ScanLostPartitionProcess, ShowsItsTextAboveARunningAnimation)
{
    CScanLostPartitionProcess page;
    EXPECT_EQ(page.size(), QSize(1060, 580));
    auto* text = page.findChild<QLabel*>(QStringLiteral("label_text"));
    auto* gif = page.findChild<QLabel*>(QStringLiteral("label_gif"));
    ASSERT_TRUE(text && gif);
    EXPECT_EQ(text->text(), QStringLiteral("Scanning partition..."));
    EXPECT_EQ(text->font().family(), gSkin->GetFontStyle(27).family());
    EXPECT_EQ(text->font().pixelSize(), 20);
    EXPECT_EQ(text->styleSheet(), QStringLiteral("color:rgb(72, 72, 72);"));
    EXPECT_EQ(gif->minimumSize(), QSize(140, 140));
    EXPECT_EQ(gif->maximumSize(), QSize(140, 140));
    // The movie is a child of the label that plays it, so it is destroyed along with that label.
    QMovie* movie = page.Animation();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(gif->movie(), movie);
    EXPECT_EQ(movie->parent(), gif);
    EXPECT_EQ(movie->fileName(), QStringLiteral(":/res/gif/scanning.gif"));
#ifdef FENNICK_HAVE_IMAGES
    // Validity and the running state need the picture itself, so they are checked only in builds
    // that have the images; the file name above holds in both.
    EXPECT_TRUE(movie->isValid());
    EXPECT_EQ(movie->state(), QMovie::Running);
#endif
}

#ifdef FENNICK_HAVE_IMAGES
TEST(ScanLostPartitionProcess, StartingARunningAnimationKeepsItsFrameAndARestartBeginsAgain)
{
    CScanLostPartitionProcess page;
    QMovie* movie = page.Animation();
    // Two jumps from frame 0 lead to frame 2, which exists only if there are more than two frames.
    ASSERT_GT(movie->frameCount(), 2);
    ASSERT_TRUE(movie->jumpToNextFrame() && movie->jumpToNextFrame());
    const int frame = movie->currentFrameNumber();
    // Frame 0 would prove nothing, since a restarted movie shows that number too.
    ASSERT_GT(frame, 0);
    page.GifStatus(true);
    EXPECT_EQ(movie->state(), QMovie::Running);
    // No events are processed in this test, so the movie's timer cannot move the frame between the
    // two readings.
    EXPECT_EQ(movie->currentFrameNumber(), frame) << "a running animation is not restarted";

    page.GifStatus(false);
    EXPECT_EQ(movie->state(), QMovie::NotRunning);
    page.GifStatus(true);
    EXPECT_EQ(movie->state(), QMovie::Running);
    EXPECT_EQ(movie->currentFrameNumber(), 0);
}
#endif

TEST(ScanLostPartitionProcess, LanguageChangeTranslatesTheTextAtOnce)
{
    testsupport::TempDir dir;
    const QString qm = QString::fromStdString(dir.file("page_de.qm"));
    ASSERT_TRUE(widgettest::CompileCatalogue(qm, {{"Scanning partition...", "Partition wird gesucht..."}}));
    // Built before the translator is installed, the page starts with the source text and can
    // change only through the language-change event.
    CScanLostPartitionProcess page;
    page.show();
    QTranslator translator;
    ASSERT_TRUE(translator.load(qm));
    QApplication::installTranslator(&translator);
    // Installing a translator posts the language change to top-level widgets; this delivers it
    // before the label is read.
    QApplication::processEvents();
    auto* text = page.findChild<QLabel*>(QStringLiteral("label_text"));
    EXPECT_EQ(text->text(), QStringLiteral("Partition wird gesucht..."));
    QApplication::removeTranslator(&translator);
    QApplication::processEvents();
    EXPECT_EQ(text->text(), QStringLiteral("Scanning partition..."));
}

}  // namespace
