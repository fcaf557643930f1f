// The decoding of one found file's bytes into the small picture of a thumbnail tile:
// the one place where it is done. Bytes from a scanned disk are decoded only by the
// thumbnail decoding program (Thumbnailer, main.cpp here), which runs without
// privileges; the main program hands it the bytes and takes back the pixels.
#ifndef FENNICK_THUMBNAILER_THUMBNAILDECODE_H
#define FENNICK_THUMBNAILER_THUMBNAILDECODE_H

#include <QByteArray>
#include <QImage>
#include <QList>

// The largest found file whose picture is decoded, in bytes.
constexpr long long kThumbnailMaxFileBytes = 10485760;
// The largest picture decoded, in pixels, as its header declares it. A small file may
// declare a picture of any size; this keeps a decoding within some hundred megabytes.
constexpr long long kThumbnailMaxSourcePixels = 50000000;
// The picture area of a tile.
constexpr int kThumbnailWidth = 120;
constexpr int kThumbnailHeight = 94;

// Decodes the bytes into a picture no larger than the tile's picture area: a larger
// picture is decoded straight to 120 x 94 (stretched), a smaller one as it is. Null
// when the format is not one of ThumbnailPhotoFormats, the declared size is missing,
// empty or too large, or the data do not decode.
QImage DecodeThumbnail(const QByteArray& bytes);

// The formats whose readers DecodeThumbnail uses, in the order it asks them (Qt's
// format names); no other reader is ever asked.
QList<QByteArray> ThumbnailPhotoFormats();

// Loads the readers of ThumbnailPhotoFormats and has each set up what it sets up on
// its first picture, so that decoding afterwards needs no file.
void PrepareThumbnailReaders();

#endif
