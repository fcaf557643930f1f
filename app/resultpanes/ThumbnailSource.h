// What the thumbnail threads hand to the GUI thread: the children of the shown folder
// that passed a filter, copied out of the result tree while its lock was held, and the
// decoding of one found file's bytes into a small picture.
#ifndef FENNICK_RESULTPANES_THUMBNAILSOURCE_H
#define FENNICK_RESULTPANES_THUMBNAILSOURCE_H

#include "TreeViewType.h"

#include <QImage>
#include <QMetaType>
#include <QString>

#include <memory>
#include <vector>

class IFileInfo;

// One tile's binding. The node is only a handle for check writes and lookups, which
// read it under the tree lock; everything a tile draws is copied here.
struct ThumbnailEntry {
    TREEVIEWTYPE* node = nullptr;
    IFileInfo* file = nullptr;   // null for a folder
    QString fullName;            // a folder's name as the tree keeps it (its path)
    QString name;                // last component of the folder's name or the file name
    QString suffix;              // after the last "." of the name; "INDD" without one
    bool folder = false;
    int checkState = 0;
    bool photo = false;          // a file of a picture type: its thumbnail is loaded
    bool failedBefore = false;   // its load failed earlier in the same folder
};

using ThumbnailMatches = std::shared_ptr<const std::vector<ThumbnailEntry>>;
Q_DECLARE_METATYPE(ThumbnailMatches)

// The entry of a node; the caller holds the tree lock.
ThumbnailEntry MakeThumbnailEntry(TREEVIEWTYPE* node);
// The text after the last "/" (the whole text without one).
QString LastPathComponent(const QString& text);

// The largest found file whose picture is decoded, in bytes.
constexpr long long kThumbnailMaxFileBytes = 10485760;
// The most bytes asked of the engine in one read.
constexpr int kThumbnailReadChunk = 8388608;
// The largest picture decoded, in pixels, as its header declares it. A small file may
// declare a picture of any size; this keeps a decoding within some hundred megabytes.
constexpr long long kThumbnailMaxSourcePixels = 50000000;
// The picture area of a tile.
constexpr int kThumbnailWidth = 120;
constexpr int kThumbnailHeight = 94;

// Reads the whole file: false (and nothing kept) for a size of 0 or less, a size above
// the limit, a failed read, a read that stops short of the size or claims more than it
// was asked for.
bool ReadThumbnailBytes(IFileInfo* file, QByteArray& bytes);
// Decodes the bytes into a picture no larger than the tile's picture area: a larger
// picture is decoded straight to 120 x 94 (stretched), a smaller one as it is. Null
// when the format is unknown, the declared size is missing, empty or too large, or the
// data do not decode.
QImage DecodeThumbnail(const QByteArray& bytes);

#endif
