// Hand-made result trees for the table tests: folders and found files with chosen
// names, sizes and times, kept as the controller keeps them (file counts on every
// ancestor), and a way to run one load of the table loader to its end.
#ifndef FENNICK_TESTS_RESULTPANES_TABLETESTSUPPORT_H
#define FENNICK_TESTS_RESULTPANES_TABLETESTSUPPORT_H

#include "CTableDataLoadThread.h"
#include "CustomStandardItemModel.h"
#include "TarnwellInterface.h"
#include "TreeViewType.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace tabletest {

class TestFile final : public IFileInfo {
public:
    TestFile(std::string path, std::string name, long long size, long created, long modified)
        : m_path(std::move(path)), m_name(std::move(name)), m_size(size), m_created(created), m_modified(modified)
    {
    }
    long long GetSize() override { return m_size; }
    long GetCreateTime() override { return m_created; }
    long GetModifyTime() override { return m_modified; }
    int GetAttribute() override { return 0; }
    int GetValidityLevel() override { return 0; }
    bool IsDelete() override { return false; }
    bool IsDir() override { return false; }
    bool IsTrash() override { return false; }
    const char* GetPathA() override { return m_path.c_str(); }
    const wchar_t* GetPathW() override { return L""; }
    const wchar_t* GetFileNameW() override { return L""; }
    const char* GetFileNameA() override { return m_name.c_str(); }
    IFileInfo* GetParent() override { return nullptr; }
    int ReadFile(void*, int, long long, int* read) override { if (read) *read = 0; return -1; }
    int SaveFile(FILE*) override { return -1; }
    void Release() override {}
    long long GetFileID() override { return 0; }
    void SetSize(long long size) override { m_size = size; }
    void SetCreateTime(long) override {}
    void SetModifyTime(long) override {}
    void SetFileStautus(int) override {}
    void SetValidityLevel(int) override {}
    void SetAttribute(int) override {}
    void SetParent(IFileInfo*) override {}
    void SetFileNameW(const wchar_t*) override {}
    void SetFileNameA(const char*) override {}

private:
    std::string m_path, m_name;
    long long m_size;
    long m_created, m_modified;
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
        TREEVIEWTYPE node;
        node.pFileInfo = files.back().get();
        node.pParent = parent;
        for (TREEVIEWTYPE* up = parent; up; up = up->pParent)
            ++up->nFileCount;
        return parent->listChild.append(node);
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
