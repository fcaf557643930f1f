// What the thumbnail threads hand to the GUI thread: the children of the shown folder
// that passed a filter, copied out of the result tree while its lock was held; and the
// reading of one found file's bytes, which the thumbnail decoding program turns into a
// small picture (ThumbnailDecode.h).
#ifndef FENNICK_RESULTPANES_THUMBNAILSOURCE_H
#define FENNICK_RESULTPANES_THUMBNAILSOURCE_H

#include "ThumbnailDecode.h"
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

// The most bytes asked of the engine in one read.
constexpr int kThumbnailReadChunk = 8388608;

// Reads the whole file: false (and nothing kept) for a size of 0 or less, a size above
// the limit, a failed read, a read that stops short of the size or claims more than it
// was asked for.
bool ReadThumbnailBytes(IFileInfo* file, QByteArray& bytes);

#endif
