// The thumbnail pane's tests share these: found-file records that serve bytes from
// memory, a made-up path tree of them, waiting for the pane, and what a tile draws.
#ifndef FENNICK_TESTS_RESULTPANES_THUMBNAILTESTSUPPORT_H
#define FENNICK_TESTS_RESULTPANES_THUMBNAILTESTSUPPORT_H

#include "CGrpaphicViewTile.h"
#include "ImageGraphicsItem.h"
#include "ListPaneTestSupport.h"
#include "PngBytes.h"
#include "StubFileInfo.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace thumbtest {

// A record that serves its bytes; `served` caps what it delivers (a size that runs past
// the data), and every read is logged.
class PictureFile : public testsupport::StubFileInfo {
public:
    PictureFile(std::string folder, std::string fileName, QByteArray content, long modified = 1000)
        : StubFileInfo(std::move(folder), std::move(fileName), content.size()), data(std::move(content))
    {
        mtime = modified;
    }
    QByteArray data;
    long long served = -1;
    std::vector<std::pair<long long, int>> reads;
    int ReadFile(void* buffer, int want, long long offset, int* got) override
    {
        reads.emplace_back(offset, want);
        const long long limit = served >= 0 ? served : data.size();
        if (offset >= limit) {
            *got = 0;
            return offset >= size ? -1 : 0;
        }
        const int n = static_cast<int>(std::min<long long>(want, limit - offset));
        std::memcpy(buffer, data.constData() + offset, static_cast<size_t>(n));
        *got = n;
        return 0;
    }
};

// A PNG written by Qt in this process (PNG is built into Qt: no reader is loaded).
inline QByteArray Png(int w, int h, QColor colour) { return testsupport::PngBytes(w, h, colour); }

struct PictureTree {
    panetest::MadeTree tree{QStringLiteral("Vol")};
    std::vector<std::unique_ptr<PictureFile>> files;

    TREEVIEWTYPE* Add(TREEVIEWTYPE* parent, const std::string& name, QByteArray data, long modified = 1000)
    {
        return Add(parent, std::make_unique<PictureFile>(parent->strName.toStdString(), name, std::move(data), modified));
    }
    TREEVIEWTYPE* Add(TREEVIEWTYPE* parent, std::unique_ptr<PictureFile> file)
    {
        files.push_back(std::move(file));
        return tabletest::AddFileNode(parent, files.back().get());
    }
};

// Runs the event loop until done() holds; false after a minute.
inline bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

// Shows the folder as the result screen does: a pass, then the layout and the loads.
inline bool Show(CGrpaphicViewTile& pane, const QString& folder)
{
    QSignalSpy found(&pane, &CGrpaphicViewTile::SignalNotFindItem);
    pane.CurrentDirShow(1, folder, true);
    if (!WaitFor([&] { return !found.isEmpty(); }))
        return false;
    if (!found.last().at(0).toBool())
        pane.ShowViewSceneAndItem();
    return true;
}

// Whether every picture of the first `count` tiles has been tried.
inline bool AllTried(const QList<ImageGraphicsItem*>& tiles, int count)
{
    return std::none_of(tiles.begin(), tiles.begin() + std::min(count, tiles.size()),
                        [](ImageGraphicsItem* tile) { return tile->WantsLoad(); });
}

// What the tile draws.
inline QImage Drawn(ImageGraphicsItem* tile)
{
    QImage drawn(120, 120, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    tile->paint(&painter, nullptr, nullptr);
    painter.end();
    return drawn;
}

}  // namespace thumbtest

#endif
