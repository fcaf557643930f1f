// The result list with a folder of 100,000 found files in the path tree: the loader
// lists it, then the sort thread sorts it by name, both ways, while a table view shows
// the model. Prints the time of each step from its start to the moment the GUI thread
// has the result, the peak resident memory, and the longest gap between two ticks of a
// 1 ms timer on the GUI thread (its longest stall).
//
// Usage: table_list [files]
#include "CTableDataLoadThread.h"
#include "CustomStandardItemModel.h"
#include "FakeEngine.h"
#include "SoftwareDrawing.h"
#include "StallMeter.h"
#include "TreeViewType.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableView>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the event loop until `signal` of `sender` arrives.
template <class Sender, class Signal>
double Until(Sender* sender, Signal signal, const std::function<void()>& start)
{
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    start();
    loop.exec();
    return clock.nsecsElapsed() / 1e9;
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::app::DrawInSoftwareOnly();   // as the programs draw
    QApplication app(argc, argv);
    const int files = argc > 1 ? std::atoi(argv[1]) : 100000;

    TREEVIEWTYPE root;
    root.strName = QStringLiteral("Volume");
    root.bIsDir = true;
    TREEVIEWTYPE folder;
    folder.strName = QStringLiteral("Volume/Found");
    folder.bIsDir = true;
    folder.pParent = &root;
    TREEVIEWTYPE* found = root.listChild.append(folder);
    std::vector<std::unique_ptr<fake::File>> records;
    records.reserve(files);
    for (int i = 0; i < files; ++i) {
        // Names in no order: a scrambled number with a suffix.
        const unsigned key = static_cast<unsigned>(i) * 2654435761u;
        records.push_back(std::make_unique<fake::File>("/Volumes/Volume/Found",
                                                       "IMG_" + std::to_string(key) + (i % 3 ? ".jpg" : ".png"),
                                                       i * 37 % 5000000, false));
        TREEVIEWTYPE node;
        node.pFileInfo = records.back().get();
        node.pParent = found;
        found->listChild.append(node);
        ++found->nFileCount;
        ++root.nFileCount;
    }
    const long before = PeakKilobytes();

    CustomStandardItemModel model;
    QTableView view;
    view.setModel(&model);
    view.resize(1000, 700);
    view.show();
    CTableDataLoadThread loader;
    StallMeter meter;

    meter.Start();
    const double load = Until(&loader, &CTableDataLoadThread::SignalLoadFinish, [&]() {
        loader.SetSearchFilter(QString(), STFilterDate(), found);
        loader.SetListDataAndModel(nullptr, &model, LOAD_DIR_SHOW, 1);
        loader.start();
    });
    QCoreApplication::processEvents();
    const double loadStall = meter.StopMs();
    loader.WaitLoad();

    double sorts[2] = {0, 0}, sortStalls[2] = {0, 0};
    for (int order = 0; order < 2; ++order) {
        meter.Start();
        sorts[order] = Until(&model, &CustomStandardItemModel::SignalRefreshSortData,
                             [&]() { model.sort(COLUMN_NAME, order ? Qt::DescendingOrder : Qt::AscendingOrder); });
        QCoreApplication::processEvents();
        sortStalls[order] = meter.StopMs();
    }

    std::printf("rows                 %d\n", model.rowCount());
    std::printf("list folder          %.3f s   longest GUI stall %.1f ms\n", load, loadStall);
    std::printf("sort by name, up     %.3f s   longest GUI stall %.1f ms\n", sorts[0], sortStalls[0]);
    std::printf("sort by name, down   %.3f s   longest GUI stall %.1f ms\n", sorts[1], sortStalls[1]);
    std::printf("peak memory          %.1f MB (tree and records %.1f MB)\n", PeakKilobytes() / 1024.0,
                before / 1024.0);
    return 0;
}
