// The thumbnail pane on what the staged engine finds: a FAT32 volume made with mtools
// holding pictures made by ImageMagick in folders, scanned through the controller. The
// tiles show the colours that were put there; a picture whose recorded size runs past
// its data keeps the placeholder, and the size limit holds at 10 MiB.
#include "CController.h"
#include "CGrpaphicViewTile.h"
#include "EngineVolumeSupport.h"
#include "ImageGraphicsItem.h"
#include "ImageListGraphicsView.h"
#include "ListPaneTestSupport.h"
#include "StagedController.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QSignalSpy>

#include <unistd.h>

#include <fstream>
#include <map>

using testsupport::RunQuiet;

namespace {

using controllertest::StagedController;

// Returns an empty string when the volume can be made here, otherwise the reason, which the test
// passes on as its skip message.
std::string ThumbnailVolumeUnusable()
{
    return enginetest::LoopVolumeUnusable({"mkfs.fat", "mcopy", "mmd", "convert"});
}

// Runs the event loop until the condition holds. Each of up to 6000 rounds handles events for
// about 10 ms at most and sleeps 2 ms, so the wait ends after roughly 72 seconds. The condition is
// asked once more at the end, so one that turns true in the last round still counts.
bool PumpUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 6000 && !done(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

// Patches the size of the 8.3 entry `name83` (11 bytes, space padded) in the image.
bool PatchFatSize(const std::string& image, const std::string& name83, uint32_t size)
{
    // The iterators read the stream's buffer directly and leave its state flags alone, so the
    // later seekp and write still work after the whole image has been read.
    std::fstream file(image, std::ios::in | std::ios::out | std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    bool patched = false;
    for (size_t at = data.find(name83); at != std::string::npos; at = data.find(name83, at + 1)) {
        // FAT directory entries are 32 bytes long and aligned to 32. A hit at another offset is
        // the same text inside other data and must not be overwritten.
        if (at % 32 != 0)
            continue;
        // The size field is little-endian at byte 28 of the entry: 3000000 is 0x2DC6C0 and is
        // written as C0 C6 2D 00.
        const char bytes[4] = {char(size), char(size >> 8), char(size >> 16), char(size >> 24)};
        file.seekp(static_cast<std::streamoff>(at + 28));
        file.write(bytes, 4);
        patched = true;
    }
    // False also when no aligned entry was found, so a mistyped name cannot leave the image
    // silently unpatched.
    return patched && file.good();
}

TEST(ThumbEngine, ScannedFatPicturesShowTheirColours)
{
    const std::string why = ThumbnailVolumeUnusable();
    if (!why.empty())
        GTEST_SKIP() << why;
    panetest::RegisterPaneTypes();
    testsupport::TempDir tmp;
    const std::string image = tmp.file("fat32.img");
    // A FAT label holds 11 characters. The modulo leaves at most 8 digits, 10 characters with the
    // prefix. The label is also the root of the paths shown below.
    const std::string label = "TH" + std::to_string(getpid() % 100000000);
    ASSERT_EQ(RunQuiet({"truncate", "-s", "96M", image}), 0);
    ASSERT_EQ(RunQuiet({"mkfs.fat", "-F", "32", "-n", label, image}), 0);
    ASSERT_EQ(RunQuiet({"mmd", "-i", image, "::/DCIM", "::/DCIM/A", "::/DCIM/B", "::/BIG"}), 0);

    // Forty pictures of known colours in two folders, in three formats.
    const char* const colours[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff"};
    const char* const kinds[] = {"png", "jpg", "bmp"};
    std::map<std::string, QColor> expected;   // name -> colour, per folder below
    // Format and colour cycle separately, so each format meets each colour. Picture 7 is a blue
    // 167x107 jpg in folder A.
    for (int i = 0; i < 40; ++i) {
        const std::string folder = i < 20 ? "A" : "B";
        const std::string name = "pic" + std::to_string(i) + "." + kinds[i % 3];
        const std::string local = tmp.file(name);
        ASSERT_EQ(RunQuiet({"convert", "-size", std::to_string(160 + i) + "x" + std::to_string(100 + i),
                            std::string("xc:") + colours[i % 5], local}), 0);
        ASSERT_EQ(RunQuiet({"mcopy", "-i", image, local, "::/DCIM/" + folder + "/" + name}), 0);
        expected[folder + "/" + name] = QColor(colours[i % 5]);
    }
    // A picture whose recorded size runs past its data.
    const std::string shortLocal = tmp.file("short.png");
    ASSERT_EQ(RunQuiet({"convert", "-size", "50x50", "xc:#ff0000", shortLocal}), 0);
    // The upper-case 8.3 name gives the directory entry that the patch below searches for.
    ASSERT_EQ(RunQuiet({"mcopy", "-i", image, shortLocal, "::/DCIM/A/SHORT.PNG"}), 0);
    // PNGs of exactly 10 MiB and of one byte more (a small picture and trailing bytes).
    for (const auto& big : {std::make_pair(std::string("TENMIB.PNG"), 10485760), std::make_pair(std::string("OVER.PNG"), 10485761)}) {
        const std::string local = tmp.file(big.first);
        ASSERT_EQ(RunQuiet({"convert", "-size", "80x60", "xc:#ff00ff", local}), 0);
        ASSERT_EQ(RunQuiet({"truncate", "-s", std::to_string(big.second), local}), 0);
        ASSERT_EQ(RunQuiet({"mcopy", "-i", image, local, "::/BIG/" + big.first}), 0);
    }
    // Patched before the loop device is attached, so the scan reads the changed entry. 3000000 is
    // below the 10 MiB limit, so the load must fail for lack of data and not for size.
    ASSERT_TRUE(PatchFatSize(image, "SHORT   PNG", 3000000));

    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    StagedController staged;
    ASSERT_TRUE(staged.loaded);
    CController& c = staged.controller;
    enginetest::ScanVolumeToEnd(c, label, loop.node());
    // A fatal assertion inside a helper ends just that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    const QString root = QString::fromStdString(label);

    // Declared after the controller it points to, so it is destroyed first.
    CGrpaphicViewTile pane;
    pane.SetController(&c);
    pane.SetScanFinishedStatus(true);
    pane.resize(900, 600);
    pane.show();
    auto show = [&](const QString& folder) {
        // The spy exists before the request, so an answer sent at once is not missed. A true first
        // argument means the folder was not found.
        QSignalSpy found(&pane, &CGrpaphicViewTile::SignalNotFindItem);
        pane.CurrentDirShow(1, folder, true);
        if (!PumpUntil([&] { return !found.isEmpty(); }) || found.last().at(0).toBool())
            return false;
        pane.ShowViewSceneAndItem();
        const QList<ImageGraphicsItem*>& tiles = pane.Grid()->Tiles();
        // The tile list can be longer than the folder, so just the first tiles up to this count
        // are waited for.
        const int count = static_cast<int>(pane.Grid()->GetCurItemNum());
        return PumpUntil([&] {
            for (int i = 0; i < count; ++i)
                if (tiles[i]->WantsLoad())
                    return false;
            return true;
        });
    };
    // Paints the tile over black, so an unpainted tile reads as black. The pixel is the middle of
    // the 120x94 picture area.
    auto centre = [](ImageGraphicsItem* tile) {
        QImage drawn(120, 120, QImage::Format_RGB32);
        drawn.fill(Qt::black);
        QPainter painter(&drawn);
        tile->paint(&painter, nullptr, nullptr);
        painter.end();
        return drawn.pixelColor(60, 47);
    };
    // JPEG is lossy, so each channel may be off by up to 7.
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 && std::abs(a.blue() - b.blue()) < 8;
    };

    int checked = 0;
    bool sawShort = false;
    for (const char* folder : {"A", "B"}) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(show(root + "/DCIM/" + folder));
        const QList<ImageGraphicsItem*>& tiles = pane.Grid()->Tiles();
        for (int i = 0; i < pane.Grid()->GetCurItemNum(); ++i) {
            ImageGraphicsItem* tile = tiles[i];
            const std::string name = tile->Name().toStdString();
            if (QString::fromStdString(name).compare("SHORT.PNG", Qt::CaseInsensitive) == 0) {
                sawShort = true;
                EXPECT_FALSE(tile->HasThumbnail());
                EXPECT_TRUE(tile->LoadFailed());
                continue;
            }
            auto want = expected.find(std::string(folder) + "/" + name);
            if (want == expected.end()) {
                // The scan may report a name in another letter case than the one it was copied
                // with, so the exact lookup is followed by one that ignores case.
                for (auto it = expected.begin(); it != expected.end(); ++it)
                    if (QString::fromStdString(it->first).compare(QString(folder) + "/" + tile->Name(), Qt::CaseInsensitive) == 0)
                        want = it;
            }
            ASSERT_NE(want, expected.end()) << name;
            ASSERT_TRUE(tile->HasThumbnail()) << name;
            EXPECT_TRUE(near(centre(tile), want->second)) << name << " shows " << centre(tile).name().toStdString();
            ++checked;
        }
    }
    // Without the count, tiles missing from the folders would go unnoticed, as the loop checks
    // just those that are there.
    EXPECT_EQ(checked, 40);
    EXPECT_TRUE(sawShort);

    ASSERT_TRUE(show(root + "/BIG"));
    const QList<ImageGraphicsItem*>& tiles = pane.Grid()->Tiles();
    ASSERT_EQ(pane.Grid()->GetCurItemNum(), 2);
    for (int i = 0; i < 2; ++i) {
        // The order of the two tiles is not assumed: the name decides which one must have a
        // picture, 10485760 bytes being accepted and 10485761 refused.
        const bool ten = tiles[i]->Name().compare("TENMIB.PNG", Qt::CaseInsensitive) == 0;
        EXPECT_EQ(tiles[i]->HasThumbnail(), ten) << tiles[i]->Name().toStdString();
        if (ten) {
            EXPECT_TRUE(near(centre(tiles[i]), QColor("#ff00ff")));
        }
    }
}

} // namespace
