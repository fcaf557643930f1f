// Hand-made result trees for the table tests: folders and found files with chosen
// names, sizes and times, kept as the controller keeps them (file counts on every
// ancestor), and a way to run one load of the table loader to its end.
#ifndef FENNICK_TESTS_RESULTPANES_TABLETESTSUPPORT_H
#define FENNICK_TESTS_RESULTPANES_TABLETESTSUPPORT_H

#include "CTableDataLoadThread.h"
#include "CustomStandardItemModel.h"
#include "StubFileInfo.h"
#include "TarnwellInterface.h"
#include "TreeViewType.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tabletest {

// The largest size a found file can claim.
constexpr qint64 kMaxSize = std::numeric_limits<qint64>::max();

// Hangs a file node for `record` below `parent` and counts it on every folder above, as
// the controller files a found file.
inline TREEVIEWTYPE* AddFileNode(TREEVIEWTYPE* parent, IFileInfo* record)
{
    TREEVIEWTYPE node;
    node.pFileInfo = record;
    node.pParent = parent;
    for (TREEVIEWTYPE* up = parent; up; up = up->pParent)
        ++up->nFileCount;
    return parent->listChild.append(node);
}

class TestFile final : public testsupport::StubFileInfo {
public:
    TestFile(std::string folder, std::string fileName, long long bytes, long created, long modified)
        : StubFileInfo(std::move(folder), std::move(fileName), bytes)
    {
        ctime = created;
        mtime = modified;
    }
    void SetFileNameA(const char*) override {}
};

struct Tree {
    TREEVIEWTYPE root;
    std::vector<std::unique_ptr<TestFile>> files;

    explicit Tree(const QString& name) { root.strName = name; root.bIsDir = true; }

    TREEVIEWTYPE* Folder(TREEVIEWTYPE* parent, const QString& name)
    {
        TREEVIEWTYPE node;
        node.strName = name;
        node.bIsDir = true;
        node.pParent = parent;
        return parent->listChild.append(node);
    }
    TREEVIEWTYPE* File(TREEVIEWTYPE* parent, const std::string& path, const std::string& name, long long size = 1,
                       long modified = 1000, long created = 500)
    {
        files.push_back(std::make_unique<TestFile>(path, name, size, created, modified));
        return AddFileNode(parent, files.back().get());
    }
};

// The column's display value of every row, as text.
inline QStringList Column(const CustomStandardItemModel& model, int column)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row, column)).toString();
    return out;
}

// Runs one load to its end and delivers what it sent to the GUI thread; the kinds of the
// finish signals that arrived.
inline QList<int> RunLoad(CTableDataLoadThread& loader, CustomStandardItemModel& model, ENThreadLoadType kind,
                          int viewType, TREEVIEWTYPE* start, QList<TREEVIEWTYPE*>* list = nullptr,
                          const QString& key = QString(), const STFilterDate& range = STFilterDate())
{
    QSignalSpy finished(&loader, &CTableDataLoadThread::SignalLoadFinish);
    loader.StopLoad();
    loader.SetSearchFilter(key, range, start);
    loader.SetListDataAndModel(list, &model, kind, viewType);
    loader.start();
    loader.WaitLoad();
    QCoreApplication::processEvents();
    QList<int> kinds;
    for (const QList<QVariant>& args : finished)
        kinds << args.at(0).toInt();
    return kinds;
}

} // namespace tabletest

#endif
