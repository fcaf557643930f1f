// The program's built-in images: every image of the list loads from ":/res" at its size
// and shows something, the animations play, each interface language finds its own
// animated caption, and the resource holds nothing the list does not name.
#include "CLanguageSetting.h"
#include "FennickImages.h"
#include "LanguageFixture.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QSet>
#include <QTextStream>

namespace {

// An entry whose size is QSize(), that is -1 by -1, stands for a line that did not split into
// three fields.
struct Listed {
    QString path;  // below ":/res"
    QSize size;
};

// An unreadable file gives an empty list instead of a failure here, so a loop over the result
// would pass without checking anything. The minimum count in the first test reports that case.
QVector<Listed> ReadNames()
{
    QVector<Listed> names;
    QFile file(QStringLiteral(FENNICK_SOURCE_DIR "/app/resources/art/names.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // "/button/a.png 16 24" gives the path and a size of 16 by 24. A path with a space in it
        // yields four fields and counts as malformed, and a size that is no number becomes 0,
        // which no loaded image matches.
        if (fields.size() == 3)
            names.append({fields[0], QSize(fields[1].toInt(), fields[2].toInt())});
        else
            names.append({line, QSize()});  // a malformed line fails the size check below
    }
    return names;
}

QString DoubleSizeTwin(const QString& path)
{
    return path.left(path.size() - 4) + QStringLiteral("@2x.png");
}

int VisiblePixels(const QImage& image)
{
    // An image without an alpha channel converts to fully opaque pixels, so all of them count as
    // visible, even if they share one colour. Only images with transparency can come out as 0.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int visible = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            visible += qAlpha(argb.pixel(x, y)) > 0 ? 1 : 0;
    return visible;
}

class ImageSet : public ::testing::Test {
protected:
    // Runs before each test of this class, so init() must bear being called several times in one
    // process.
    void SetUp() override { FennickImages::init(); }
};

TEST_F(ImageSet, EveryListedImageLoadsAtItsSizeAndShowsSomething)
{
    const QVector<Listed> names = ReadNames();
    ASSERT_GT(names.size(), 150) << "names.txt is missing or nearly empty";
    QSet<QString> seen;
    for (const Listed& entry : names) {
        SCOPED_TRACE(entry.path.toStdString());
        EXPECT_FALSE(seen.contains(entry.path)) << "listed twice";
        seen.insert(entry.path);
        const QString resource = QStringLiteral(":/res") + entry.path;
        ASSERT_TRUE(QFile::exists(resource)) << "missing from the resource";
        QImageReader reader(resource);
        // This is the size the format handler announces before decoding; the decoded image is
        // compared on its own below.
        EXPECT_EQ(reader.size(), entry.size);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), entry.size);
        // A drawing the renderer could not follow comes out blank.
        EXPECT_GT(VisiblePixels(image), 0) << "blank image";

        const QString twin = QStringLiteral(":/res") + DoubleSizeTwin(entry.path);
        // A missing twin is accepted here, since the next test decides which images must have one.
        // A 16 by 16 image needs a twin of 32 by 32.
        if (entry.path.endsWith(QLatin1String(".png")) && QFile::exists(twin)) {
            EXPECT_EQ(QImage(twin).size(), entry.size * 2) << "double-size twin";
        }
    }
}

// Small glyphs have their double-size twin; nothing else lies below ":/res".
TEST_F(ImageSet, ResourceHoldsTheListedImagesAndNothingElse)
{
    QSet<QString> allowed;
    QSet<QString> folders;
    for (const Listed& entry : ReadNames()) {
        allowed.insert(entry.path);
        // The path starts with a slash, so field 0 is empty and field 1 is the folder:
        // "/button/a.png" gives "button".
        folders.insert(entry.path.section(QLatin1Char('/'), 1, 1));
        // The longer side decides and 64 is included: 64 by 20 needs a twin, 20 by 65 does not.
        if (entry.path.endsWith(QLatin1String(".png")) && qMax(entry.size.width(), entry.size.height()) <= 64) {
            allowed.insert(DoubleSizeTwin(entry.path));
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/res") + DoubleSizeTwin(entry.path))) << entry.path.toStdString();
        }
    }
    QDirIterator it(QStringLiteral(":/res"), QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        // Drops the five characters of ":/res", which leaves paths in the same form as the entries
        // of the allowed set.
        const QString path = it.next().mid(5);
        ++files;
        EXPECT_TRUE(allowed.contains(path)) << "not in names.txt: " << path.toStdString();
    }
    // The loop shows that each file found is allowed; equal counts then show that no allowed file
    // is missing.
    EXPECT_EQ(files, allowed.size());
    // The image folders of the resource root, each with something in it.
    for (const char* folder : {"Application", "button", "checkbox", "radio", "home", "files_view", "tree_view",
                               "gif", "Multilingual", "create_WinPE"})
        EXPECT_TRUE(folders.contains(QLatin1String(folder))) << folder;
}

TEST_F(ImageSet, AnimationsLoopThroughFramesOfTheirSize)
{
    int animations = 0;
    for (const Listed& entry : ReadNames()) {
        if (!entry.path.endsWith(QLatin1String(".gif")))
            continue;
        ++animations;
        SCOPED_TRACE(entry.path.toStdString());
        QMovie movie(QStringLiteral(":/res") + entry.path);
        ASSERT_TRUE(movie.isValid());
        EXPECT_GT(movie.frameCount(), 1);
        // QMovie reports -1 for endless looping and 0 for a single pass, so a finite number of
        // repeats is accepted too.
        EXPECT_NE(movie.loopCount(), 0) << "plays once only";
        for (int frame = 0; frame < movie.frameCount(); ++frame) {
            // The jump decodes the frame that currentImage() then returns, so a damaged frame late
            // in the file is found as well.
            ASSERT_TRUE(movie.jumpToFrame(frame)) << frame;
            EXPECT_EQ(movie.currentImage().size(), entry.size) << frame;
        }
    }
    EXPECT_GE(animations, 5);
}

// The language system picks the caption of the current language by its own prefixes.
TEST_F(ImageSet, EveryInterfaceLanguageFindsItsScanningCaption)
{
    // Declared first so that it is destroyed last, after the label and the setting that work with
    // its folders.
    LanguageFixture fixture;
    CLanguageSetting setting;
    QLabel label;
    QSet<QString> files;
    for (const char* language : {"Chinese", "English", "Japanese", "French", "German", "ChineseTW", "Dutch",
                                 "Italian", "Portuguese", "Spanish"}) {
        SCOPED_TRACE(language);
        setting.SetLanguage(QLatin1String(language));
        // Cleared on each turn, so the null check proves that this call set the pointer and not an
        // earlier one.
        QMovie* movie = nullptr;
        setting.SetMovieImage(&label, QStringLiteral("scanning_text.gif"), movie);
        ASSERT_NE(movie, nullptr);
        EXPECT_TRUE(movie->isValid()) << movie->fileName().toStdString();
        EXPECT_GT(movie->frameCount(), 1);
        files.insert(movie->fileName());
    }
    EXPECT_EQ(files.size(), 10) << "two languages share one caption";
}

}  // namespace
