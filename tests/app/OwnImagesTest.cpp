// The main program reads its own pictures in the format their names give, by that
// format's reader alone: bytes of another format under the name do not read, whatever
// reader would have taken them.
#include "OwnImages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

namespace {

QByteArray Encoded(const char* format)
{
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    picture.save(&out, format);
    return bytes;
}

}  // namespace

TEST(OwnImages, APictureReadsOnlyInTheFormatItsNameGives)
{
    testsupport::TempDir dir;
    struct Case { const char* name; const char* format; bool reads; };
    const Case cases[] = {
        {"a.png", "PNG", true},  {"b.PNG", "PNG", true},  {"c", "PNG", true},   // no suffix: PNG
        {"d.png", "BMP", false}, {"e.gif", "PNG", false}, {"f.bmp", "BMP", true},
        {"g.svg", "PNG", false},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        const QByteArray bytes = Encoded(c.format);
        testsupport::WriteFile(path, std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
        const QImage picture = OwnImages::Image(QString::fromStdString(path));
        EXPECT_EQ(!picture.isNull(), c.reads) << c.name << " holding " << c.format;
        EXPECT_EQ(OwnImages::PixmapFromData(bytes, "png").isNull(), std::string(c.format) != "PNG") << c.format;
        if (c.reads) {
            EXPECT_EQ(picture.size(), QSize(6, 4)) << c.name;
        }
    }
    EXPECT_TRUE(OwnImages::Image(QString::fromStdString(dir.file("missing.png"))).isNull());
}
