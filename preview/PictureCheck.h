// The size check every picture passes before it is decoded: a small file may declare a
// picture of any size, and decoding allocates what it declares. The size comes from the
// format's header (QImageReader::size) without decoding the pixels.
#ifndef FENNICK_PREVIEW_PICTURECHECK_H
#define FENNICK_PREVIEW_PICTURECHECK_H

#include <QSize>

class QImageReader;

namespace picturecheck {

// The largest picture shown: 100 megapixels.
constexpr long long kMaxPixels = 100LL * 1000 * 1000;

// True for a positive size of at most kMaxPixels pixels.
bool SizeAllowed(const QSize& size);
// Whether the reader's picture may be decoded: its format is known and the size its
// header declares is allowed. A format that cannot tell its size before decoding is
// refused.
bool MayDecode(QImageReader& reader);

}  // namespace picturecheck

#endif
