// A small picture of one colour as PNG bytes, written by Qt in the test's own process
// (PNG is built into Qt: no image reader plugin is loaded for it).
#ifndef FENNICK_TESTS_SUPPORT_PNGBYTES_H
#define FENNICK_TESTS_SUPPORT_PNGBYTES_H

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace testsupport {

inline QByteArray PngBytes(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return bytes;
}

}  // namespace testsupport

#endif
