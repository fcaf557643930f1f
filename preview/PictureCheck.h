// What a found picture passes before the preview decodes it: its format must be one
// whose reader reads the picture's bytes and nothing else, told by asking those readers
// alone; and its size must be allowed, since a small file may declare a picture of any
// size and decoding allocates what it declares. The size comes from the format's header
// (QImageReader::size) without decoding the pixels.
#ifndef FENNICK_PREVIEW_PICTURECHECK_H
#define FENNICK_PREVIEW_PICTURECHECK_H

#include <QByteArray>
#include <QList>
#include <QSize>

class QIODevice;
class QImageReader;

namespace picturecheck {

// The largest picture shown: 100 megapixels.
constexpr long long kMaxPixels = 100LL * 1000 * 1000;

// The formats found pictures are shown in (Qt's format names), in the order their
// readers are asked. A drawing (SVG), whose pictures may name any file of the machine,
// and a page description (EPS), which its reader hands to a program, are not among them:
// no reader is ever asked that could open another file or start a program.
QList<QByteArray> ShownFormats();
// The one of ShownFormats whose reader takes the device's bytes, whatever the file is
// called; empty when none does. The device is left at its start.
QByteArray FormatOf(QIODevice* device);

// True for a positive size of at most kMaxPixels pixels.
bool SizeAllowed(const QSize& size);
// Whether the reader's picture may be decoded: its format is known and the size its
// header declares is allowed. A format that cannot tell its size before decoding is
// refused.
bool MayDecode(QImageReader& reader);

}  // namespace picturecheck

#endif
