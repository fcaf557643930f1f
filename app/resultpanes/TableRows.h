// How result-tree nodes become rows of the result lists, and the byte sums of the lists:
// sizes from a disk may be negative (skipped) or huge (sums stop at the largest value).
#ifndef FENNICK_RESULTPANES_TABLEROWS_H
#define FENNICK_RESULTPANES_TABLEROWS_H

#include "CustomStandardItemModel.h"

#include <QString>

struct TREEVIEWTYPE;

namespace tablerows {

// How the rows are formed: a scan-mode listing of a folder or a page of search results.
enum class Mode { Scan, Search };

// `text` without a leading "/Volumes/", then without a leading "/System/Volumes/" (or
// in the other order), compared case-sensitively.
QString WithoutVolumesThenSystem(const QString& text);
QString WithoutSystemThenVolumes(const QString& text);
// The part after the last "/", the whole text when there is none.
QString LastPart(const QString& text);
// The suffix of a file name in upper case; "-" when it has none.
QString FormatOf(const QString& name);

// a + b for sizes: a negative b adds nothing, and the sum stops at the largest value.
qint64 AddSize(qint64 a, qint64 b);

// The row of a folder node (viewType 0 type tree, 1 path tree, 2 deep-scan tree).
customData FolderRow(const TREEVIEWTYPE& node, int viewType, Mode mode);
// The row of a file node.
customData FileRow(const TREEVIEWTYPE& node, int viewType, Mode mode);

} // namespace tablerows

#endif
