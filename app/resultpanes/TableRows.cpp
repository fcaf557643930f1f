/*
 * Builds table rows from tree nodes, with the string and size helpers they need. FolderRow and
 * FileRow copy names and times into the row but keep pointers to the node, and for files to the
 * record, so those pointers must not be used after the tree is freed. The view type and the mode
 * decide which check state and which form of the path a row gets.
 */
#include "TableRows.h"

#include "TarnwellInterface.h"
#include "TreeViewType.h"

#include <limits>

namespace tablerows {

namespace {

const QString kVolumes = QStringLiteral("/Volumes/");
const QString kSystemVolumes = QStringLiteral("/System/Volumes/");

QString Without(const QString& text, const QString& prefix)
{
    return text.startsWith(prefix, Qt::CaseSensitive) ? text.mid(prefix.size()) : text;
}

} // namespace

// The order counts when both prefixes are there: "/Volumes//System/Volumes/X" gives "X" here but
// "/System/Volumes/X" from WithoutSystemThenVolumes.
QString WithoutVolumesThenSystem(const QString& text)
{
    return Without(Without(text, kVolumes), kSystemVolumes);
}

QString WithoutSystemThenVolumes(const QString& text)
{
    return Without(Without(text, kSystemVolumes), kVolumes);
}

QString LastPart(const QString& text)
{
    const int slash = text.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? text : text.mid(slash + 1);
}

QString FormatOf(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts: "a.tar.gz" gives "GZ", while "a." gives a dash.
    if (dot < 0 || dot == name.size() - 1)
        return QStringLiteral("-");
    return name.mid(dot + 1).toUpper();
}

qint64 AddSize(qint64 a, qint64 b)
{
    if (b <= 0)
        return a;
    // Compared by subtraction, as a + b itself could overflow; the sum stops at the largest
    // qint64.
    if (a > std::numeric_limits<qint64>::max() - b)
        return std::numeric_limits<qint64>::max();
    return a + b;
}

customData FolderRow(const TREEVIEWTYPE& node, int viewType, Mode mode)
{
    customData row;
    row.nCheckState = mode == Mode::Search ? (node.bListMark ? 2 : 0) : node.nCheckState;
    row.strName = LastPart(node.strName);
    if (mode == Mode::Search)
        row.strPath = viewType == 1 ? WithoutSystemThenVolumes(node.strName) : Without(node.strName, kSystemVolumes);
    else
        row.strPath = viewType == 1 ? WithoutVolumesThenSystem(node.strName) : node.strName;
    // Passed to AddSize, -1 adds nothing to a total.
    row.nSize = -1;
    row.strFormat = QStringLiteral("--");
    row.nCreateTime = -1;
    row.nModifyTime = -1;
    row.pNode = const_cast<TREEVIEWTYPE*>(&node);
    row.bIsDir = true;
    row.strJudge = QStringLiteral("1");
    // The type and deep-scan trees' categories hang right below their root.
    row.bCategory = viewType != 1 && node.pParent && !node.pParent->pParent;
    row.bTreePath = viewType != 1;
    return row;
}

customData FileRow(const TREEVIEWTYPE& node, int viewType, Mode mode)
{
    // The record is used unchecked, so the node has to be a file node.
    IFileInfo* file = node.pFileInfo;
    customData row;
    row.nCheckState = mode == Mode::Search ? (node.bListMark ? 2 : 0) : node.nCheckState;
    row.strName = QString::fromUtf8(file->GetFileNameA());
    QString path = QString::fromUtf8(file->GetPathA());
    // Only view 0 of a scan shows the parent node's name in place of the file's own path.
    const bool treePath = mode == Mode::Scan && viewType == 0 && node.pParent;
    if (treePath)
        path = node.pParent->strName;
    row.strPath = WithoutVolumesThenSystem(path);
    row.bTreePath = treePath;
    row.nSize = file->GetSize();
    row.strFormat = FormatOf(row.strName);
    row.nCreateTime = file->GetCreateTime();
    row.nModifyTime = file->GetModifyTime();
    row.pNode = const_cast<TREEVIEWTYPE*>(&node);
    row.bIsDir = false;
    row.pFile = file;
    row.strJudge = QStringLiteral("0");
    return row;
}

} // namespace tablerows
