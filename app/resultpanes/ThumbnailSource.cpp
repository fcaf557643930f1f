/*
 * Turns a result-tree node into a tile's entry and loads a found file's bytes into memory. Entries
 * borrow the node and its record by pointer; the bytes are handed over complete or not at all.
 */
#include "ThumbnailSource.h"

#include "CPublicFunction.h"
#include "TarnwellInterface.h"

#include <algorithm>

QString LastPathComponent(const QString& text)
{
    const int slash = text.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? text : text.mid(slash + 1);
}

ThumbnailEntry MakeThumbnailEntry(TREEVIEWTYPE* node)
{
    ThumbnailEntry entry;
    if (!node)
        return entry;
    entry.node = node;
    entry.folder = !node->IsFileNode();
    entry.file = node->pFileInfo;
    entry.checkState = node->nCheckState;
    if (entry.folder) {
        entry.fullName = node->strName;
        // "/a/b" becomes "b", while fullName keeps the whole text.
        entry.name = LastPathComponent(node->strName);
    } else {
        const char* name = entry.file->GetFileNameA();
        entry.name = LastPathComponent(QString::fromUtf8(name ? name : ""));
    }
    const int dot = entry.name.lastIndexOf(QLatin1Char('.'));
    // "a.tar.gz" gives "gz" and "a." an empty suffix; only a name without a dot gets the fixed
    // one.
    entry.suffix = dot < 0 ? QStringLiteral("INDD") : entry.name.mid(dot + 1);
    // A folder named "x.jpg" is no photo.
    entry.photo = !entry.folder && CPublicFunction::IsPhotoType(entry.suffix);
    return entry;
}

bool ReadThumbnailBytes(IFileInfo* file, QByteArray& bytes)
{
    bytes.clear();
    if (!file)
        return false;
    const long long size = file->GetSize();
    if (size <= 0 || size > kThumbnailMaxFileBytes)
        return false;
    QByteArray buffer(static_cast<int>(size), Qt::Uninitialized);
    long long offset = 0;
    // A short read only advances the offset, so the uninitialized buffer is full before it is
    // handed over.
    while (offset < size) {
        const int want = static_cast<int>(std::min<long long>(size - offset, kThumbnailReadChunk));
        int got = 0;
        if (file->ReadFile(buffer.data() + offset, want, offset, &got) != 0)
            return false;
        // No progress, or more than was asked for: the count cannot be trusted.
        if (got <= 0 || got > want)
            return false;
        offset += got;
    }
    // Reached only after the last byte, so a failed read leaves the caller's array empty.
    bytes = std::move(buffer);
    return true;
}
