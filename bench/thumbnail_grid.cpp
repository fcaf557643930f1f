// The thumbnail pane with a folder of 10,000 pictures (1024 x 768 JPEGs served from
// memory by made-up records, decoded by the staged decoding program as in the main
// program): the filter pass and the layout of the tiles, the time to the first
// screenful of thumbnails (the decoder's start included), the time until every picture
// is loaded, and the longest gap between two ticks of a 1 ms timer on the GUI thread
// (its longest stall).
//
// Usage: thumbnail_grid [pictures]
#include "CController.h"
#include "CGrpaphicViewTile.h"
#include "ImageGraphicsItem.h"
#include "ImageListGraphicsView.h"
#include "SoftwareDrawing.h"
#include "StallMeter.h"
#include "StubFileInfo.h"
#include "ThumbnailDecoderProcess.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

class Picture : public testsupport::StubFileInfo {
public:
    Picture(const std::string& name, const QByteArray* bytes) : StubFileInfo("Vol/DCIM", name, bytes->size()), data(bytes) {}
    const QByteArray* data;
    int ReadFile(void* buffer, int want, long long offset, int* got) override
    {
        if (offset >= data->size()) {
            *got = 0;
            return -1;
        }
        const int n = static_cast<int>(std::min<long long>(want, data->size() - offset));
        std::memcpy(buffer, data->constData() + offset, static_cast<size_t>(n));
        *got = n;
        return 0;
    }
};

// Runs the event loop until done() holds; false after a minute.
bool Until(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

QByteArray Jpeg(QColor colour)
{
    QImage image(1024, 768, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), colour);
    painter.setPen(Qt::white);
    for (int i = 0; i < 768; i += 16)
        painter.drawLine(0, i, 1023, 767 - i);
    painter.end();
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "JPG", 85);
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    // Off screen unless told otherwise, as the other benches of the panes.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::app::DrawInSoftwareOnly();   // as the programs draw
    QApplication app(argc, argv);
    ThumbnailDecoderProcess::SetProgram(QStringLiteral(THUMBNAILER_PATH));
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    std::vector<QByteArray> pictures;
    for (QColor colour : {QColor(Qt::red), QColor(Qt::darkGreen), QColor(Qt::blue), QColor(Qt::darkCyan)})
        pictures.push_back(Jpeg(colour));

    std::vector<std::unique_ptr<Picture>> records;
    auto controller = std::make_unique<CController>();
    TREEVIEWTYPE* root = &controller->m_stPathRoot;
    root->strName = QStringLiteral("Vol");
    root->bIsDir = true;
    TREEVIEWTYPE folderNode;
    folderNode.strName = QStringLiteral("Vol/DCIM");
    folderNode.bIsDir = true;
    folderNode.pParent = root;
    TREEVIEWTYPE* folder = root->listChild.append(folderNode);
    for (int i = 0; i < count; ++i) {
        records.push_back(std::make_unique<Picture>("IMG_" + std::to_string(i) + ".JPG", &pictures[i % pictures.size()]));
        TREEVIEWTYPE node;
        node.pFileInfo = records.back().get();
        node.pParent = folder;
        folder->listChild.append(node);
        ++folder->nFileCount;
        ++root->nFileCount;
    }

    auto pane = std::make_unique<CGrpaphicViewTile>();
    pane->SetController(controller.get());
    pane->resize(900, 640);
    pane->show();
    ImageListGraphicsView* grid = pane->Grid();
    QCoreApplication::processEvents();

    StallMeter stall;
    stall.Start();
    QElapsedTimer clock;
    clock.start();
    bool answered = false;
    QObject::connect(pane.get(), &CGrpaphicViewTile::SignalNotFindItem, [&](bool) { answered = true; });
    pane->CurrentDirShow(1, QStringLiteral("Vol/DCIM"), true);
    Until([&] { return answered; });
    const double filtered = clock.nsecsElapsed() / 1e9;
    QElapsedTimer layoutClock;
    layoutClock.start();
    pane->ShowViewSceneAndItem();
    const double layout = layoutClock.nsecsElapsed() / 1e9;

    // The first screenful: the tiles the viewport shows.
    const QList<ImageGraphicsItem*>& tiles = grid->Tiles();
    const QRectF seen = grid->mapToScene(grid->viewport()->rect()).boundingRect();
    std::vector<ImageGraphicsItem*> visible;
    for (int i = 0; i < count; ++i)
        if (seen.intersects(tiles[i]->sceneBoundingRect()))
            visible.push_back(tiles[i]);
    const bool first = Until([&] {
        for (ImageGraphicsItem* tile : visible)
            if (!tile->HasThumbnail())
                return false;
        return true;
    });
    const double screenful = clock.nsecsElapsed() / 1e9;
    const bool all = Until([&] {
        for (int i = 0; i < count; ++i)
            if (tiles[i]->WantsLoad())
                return false;
        return true;
    });
    const double everything = clock.nsecsElapsed() / 1e9;
    const double longest = stall.StopMs();

    std::printf("pictures                 %d\n", count);
    std::printf("filter pass              %.3f s\n", filtered);
    std::printf("layout of the tiles      %.3f s\n", layout);
    std::printf("first screenful (%zu)     %.3f s%s\n", visible.size(), screenful, first ? "" : " (not reached)");
    std::printf("all thumbnails           %.3f s%s\n", everything, all ? "" : " (not reached)");
    std::printf("longest GUI stall        %.1f ms\n", longest);
    pane.reset();
    folder->listChild.clear();
    root->listChild.clear();
    return 0;
}
