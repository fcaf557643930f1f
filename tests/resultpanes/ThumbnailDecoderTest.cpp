// Found pictures are decoded by the thumbnail decoding program, never by this process,
// which stands in for the main program (root): what the two say to each other, a
// decoder that breaks on a hostile picture, whom the decoder runs as, which picture
// readers this process loads, and the stops of the thumbnail threads, which join them.
#include "CGrpaphicViewTile.h"
#include "ImageGraphicsItem.h"
#include "ImageListGraphicsView.h"
#include "ItermIndexManager.h"
#include "OwnImages.h"
#include "TestSupport.h"
#include "TestUser.h"
#include "ThumbnailDecoderProcess.h"
#include "ThumbnailFrames.h"
#include "ThumbnailTestSupport.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace {

using thumbtest::AllTried;
using thumbtest::Drawn;
using thumbtest::PictureFile;
using thumbtest::PictureTree;
using thumbtest::Png;
using thumbtest::Show;
using thumbtest::WaitFor;

// Every test of this binary decodes with the staged program unless it chooses another.
class StagedDecoder : public ::testing::Environment {
public:
    void SetUp() override { ThumbnailDecoderProcess::SetProgram(QStringLiteral(THUMBNAILER_PATH)); }
};
::testing::Environment* const kStagedDecoder = ::testing::AddGlobalTestEnvironment(new StagedDecoder);

// The test variant of the decoding program (with a tile bound of its own) while it lives.
struct TestVariantDecoders {
    explicit TestVariantDecoders(int tileBoundMs = 0)
    {
        ThumbnailDecoderProcess::SetProgram(QStringLiteral(THUMBNAILER_TEST_VARIANT_PATH));
        ThumbnailDecoderProcess::SetTileBoundForTests(tileBoundMs);
    }
    ~TestVariantDecoders()
    {
        ThumbnailDecoderProcess::SetProgram(QStringLiteral(THUMBNAILER_PATH));
        ThumbnailDecoderProcess::SetTileBoundForTests(0);
    }
};

QByteArray Numbers(std::initializer_list<quint32> values)
{
    QByteArray out;
    for (quint32 value : values) {
        char bytes[4];
        qToLittleEndian<quint32>(value, bytes);
        out.append(bytes, 4);
    }
    return out;
}

// The fields of one "Name:" line of /proc/PID/status, one space between two.
std::string StatusLine(pid_t pid, const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return "(no process)";
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).simplified().toStdString();
    return "(no line)";
}

// What a link of /proc/PID/fd names: a path, or "socket:[N]" and the like.
std::string LinkOf(const QString& path)
{
    char target[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return length < 0 ? std::string() : std::string(target, static_cast<size_t>(length));
}

TEST(ThumbFrames, RepliesThatDoNotFitATileAreRefused)
{
    struct Case { quint32 width, height, bytes; bool ok; };
    const Case cases[] = {
        {0, 0, 0, true},          {120, 94, 120 * 94 * 4, true}, {1, 1, 4, true},
        {121, 94, 121 * 94 * 4, false}, {120, 95, 120 * 95 * 4, false},
        {10, 10, 399, false},     {10, 10, 401, false},          {10, 0, 0, false}, {0, 10, 0, false},
        {0, 0, 4, false},
        // 65536 x 65536 x 4 wraps to 0 in 32 bits.
        {65536, 65536, 0, false},
    };
    for (const Case& c : cases) {
        thumbnailframes::ReplyHeader header;
        EXPECT_EQ(thumbnailframes::ParseReplyHeader(Numbers({c.width, c.height, c.bytes}).constData(), &header), c.ok)
            << c.width << " x " << c.height << ", " << c.bytes << " bytes";
    }
    uint32_t length = 0;
    EXPECT_FALSE(thumbnailframes::ParseRequestHeader(Numbers({0}).constData(), &length));
    EXPECT_TRUE(thumbnailframes::ParseRequestHeader(Numbers({10485760}).constData(), &length));
    EXPECT_FALSE(thumbnailframes::ParseRequestHeader(Numbers({10485761}).constData(), &length));

    // Pixels keep their colour and transparency on the way; a picture larger than the
    // tile has no reply at all.
    QImage picture(3, 2, QImage::Format_ARGB32);
    const QRgb pixels[] = {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 128), qRgba(0, 0, 255, 0),
                           qRgba(1, 2, 3, 4),     qRgba(250, 251, 252, 253), qRgba(9, 8, 7, 255)};
    for (int i = 0; i < 6; ++i)
        picture.setPixel(i % 3, i / 3, pixels[i]);
    const QByteArray reply = thumbnailframes::Reply(picture);
    thumbnailframes::ReplyHeader header;
    ASSERT_TRUE(thumbnailframes::ParseReplyHeader(reply.constData(), &header));
    ASSERT_EQ(reply.size(), thumbnailframes::kReplyHeaderBytes + 24);
    EXPECT_EQ(thumbnailframes::ReplyPicture(header, reply.constData() + thumbnailframes::kReplyHeaderBytes), picture);
    EXPECT_TRUE(thumbnailframes::Reply(QImage(121, 1, QImage::Format_ARGB32)).isEmpty());
}

// A decoder that breaks on a crafted picture costs that tile, which shows its file
// type's icon as an undecodable picture's does; the program goes on, and the next
// picture gets its thumbnail from a new decoder.
TEST(ThumbDecoderFaults, ABrokenDecoderCostsOneTile)
{
    panetest::RegisterPaneTypes();
    TestVariantDecoders broken(1500);
    const char* const faults[] = {"abort", "hang", "silent-exit", "huge", "wrong-count", "short-then-exit",
                                  "extra-bytes"};
    PictureTree t;
    for (const char* fault : faults) {
        TREEVIEWTYPE* folder = t.tree.Folder(t.tree.root, QStringLiteral("Vol/") + QLatin1String(fault));
        t.Add(folder, "a.png", Png(160, 120, Qt::red));
        t.Add(folder, "b.png", QByteArray("FAULT:") + fault);
        t.Add(folder, "c.png", "not a picture at all");
        t.Add(folder, "d.png", Png(30, 20, Qt::blue));
    }
    CGrpaphicViewTile pane;
    pane.SetController(&t.tree.controller);
    pane.resize(900, 600);
    pane.show();
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(Show(pane, QStringLiteral("Vol/") + QLatin1String(fault)));
        const QList<ImageGraphicsItem*>& tiles = pane.Grid()->Tiles();
        ASSERT_TRUE(WaitFor([&] { return AllTried(tiles, 4); }));
        EXPECT_TRUE(tiles[0]->HasThumbnail());
        EXPECT_EQ(Drawn(tiles[0]).pixelColor(60, 47), QColor(Qt::red));
        EXPECT_FALSE(tiles[1]->HasThumbnail());
        EXPECT_TRUE(tiles[1]->LoadFailed());
        EXPECT_TRUE(tiles[2]->LoadFailed());
        // The picture areas; the names below them differ.
        EXPECT_EQ(Drawn(tiles[1]).copy(0, 0, 120, 94), Drawn(tiles[2]).copy(0, 0, 120, 94));
        ASSERT_TRUE(tiles[3]->HasThumbnail());
        EXPECT_EQ(Drawn(tiles[3]).pixelColor(50, 40), QColor(Qt::blue));
    }
}

// The fields of the "Max ..." line of /proc/PID/limits: soft, hard and unit.
std::string LimitLine(pid_t pid, const QByteArray& name)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return "(no process)";
    for (const QByteArray& line : limits.readAll().split('\n'))
        if (line.startsWith(name + ' '))
            return line.mid(name.size()).simplified().toStdString();
    return "(no line)";
}

// The picture is decoded as "nobody" with no groups, whether or not a login user is known
// (a decoder gone wrong reaches none of that user's files), with no new privileges and no
// capability, within limits of its own, and with nothing of this process open but the
// socket it talks over. (The test variant answers "FAULT:identity" with a picture of its
// user and group ids.)
TEST(ThumbDecoderUser, DecodesAsNobodyWithNoGroupsWithinLimits)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "starting the decoder as another user needs root";
    testsupport::TestUser user;
    if (!user.Made())
        GTEST_SKIP() << user.Reason();
    const struct passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr)
        GTEST_SKIP() << "the account database has no \"nobody\"";
    panetest::RegisterPaneTypes();
    // A file this process holds open without closing it for the programs it starts, as
    // it might hold a raw disk.
    testsupport::TempDir tmp;
    const std::string held = tmp.file("held");
    ASSERT_EQ(testsupport::RunQuiet({"touch", held}), 0);
    const int open = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(open, 0);
    // Whatever happens below, the file is closed and the login user is the real one again.
    struct Restore {
        int fd;
        ~Restore()
        {
            ::close(fd);
            platform::ClearConsoleUserForTests();
        }
    } restore{open};

    struct Case { const char* what; uid_t loginUid; gid_t loginGid; };
    const Case cases[] = {
        {"a login user", user.Uid(), user.Gid()},
        {"root as the login user", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::SetConsoleUserForTests(c.loginUid, c.loginGid);
        TestVariantDecoders variant;
        PictureTree t;
        t.Add(t.tree.Folder(t.tree.root, "Vol/DCIM"), "a.png", "FAULT:identity");
        CGrpaphicViewTile pane;
        pane.SetController(&t.tree.controller);
        pane.resize(900, 600);
        pane.show();
        ASSERT_TRUE(Show(pane, QStringLiteral("Vol/DCIM")));
        const QList<ImageGraphicsItem*>& tiles = pane.Grid()->Tiles();
        ASSERT_TRUE(WaitFor([&] { return AllTried(tiles, 1); }));
        ASSERT_TRUE(tiles[0]->HasThumbnail());
        const QImage drawn = Drawn(tiles[0]);
        EXPECT_EQ(drawn.pixel(30, 47) & 0xffffffu, nobody->pw_uid);
        EXPECT_EQ(drawn.pixel(90, 47) & 0xffffffu, nobody->pw_gid);
        const pid_t pid = pane.Grid()->Manager()->Worker()->DecoderProcessId();
        ASSERT_GT(pid, 0);
        const std::string uid = std::to_string(nobody->pw_uid), gid = std::to_string(nobody->pw_gid);
        EXPECT_EQ(StatusLine(pid, "Uid"), uid + " " + uid + " " + uid + " " + uid);
        EXPECT_EQ(StatusLine(pid, "Gid"), gid + " " + gid + " " + gid + " " + gid);
        EXPECT_EQ(StatusLine(pid, "Groups"), "");
        EXPECT_EQ(StatusLine(pid, "NoNewPrivs"), "1");
        EXPECT_EQ(StatusLine(pid, "CapEff"), "0000000000000000");
        EXPECT_EQ(StatusLine(pid, "CapPrm"), "0000000000000000");
        EXPECT_EQ(StatusLine(pid, "CapBnd"), "0000000000000000");
        // Soft limit, hard limit, unit. Processor time: the soft limit follows the
        // decodings (each gets 5 seconds more than was used before it), the hard one
        // caps the decoder's life.
        EXPECT_EQ(LimitLine(pid, "Max open files"), "32 32 files");
        EXPECT_EQ(LimitLine(pid, "Max processes"), "64 64 processes");
        EXPECT_EQ(LimitLine(pid, "Max core file size"), "0 0 bytes");
        const QList<QByteArray> cpu = QByteArray::fromStdString(LimitLine(pid, "Max cpu time")).split(' ');
        ASSERT_EQ(cpu.size(), 3);
        EXPECT_GE(cpu[0].toInt(), 5);
        EXPECT_LE(cpu[0].toInt(), 10);   // what start-up and one picture used, rounded up, + 5
        EXPECT_EQ(cpu[1], "60");
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        EXPECT_EQ(LimitLine(pid, "Max address space"), "3221225472 3221225472 bytes");
#endif
        const QString fds = QStringLiteral("/proc/%1/fd/").arg(pid);
        EXPECT_EQ(LinkOf(fds + "0").rfind("socket:", 0), 0u) << LinkOf(fds + "0");
        EXPECT_EQ(LinkOf(fds + "2"), "/dev/null");
        for (const QString& fd : QDir(fds).entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
            EXPECT_NE(LinkOf(fds + fd), held) << fd.toStdString();
    }
}

// A picture that keeps the decoder busy past its processor time is ended by that limit,
// not by the tile's bound (here longer than the wait): it costs its tile, and the next
// tile gets a new decoder.
TEST(ThumbDecoderLimits, APictureThatSpinsCostsOneTile)
{
    panetest::RegisterPaneTypes();
    TestVariantDecoders variant(10 * 60 * 1000);
    PictureTree t;
    TREEVIEWTYPE* folder = t.tree.Folder(t.tree.root, "Vol/spin");
    t.Add(folder, "a.png", Png(160, 120, Qt::red));
    t.Add(folder, "b.png", "FAULT:spin");
    t.Add(folder, "c.png", Png(30, 20, Qt::blue));
    CGrpaphicViewTile pane;
    pane.SetController(&t.tree.controller);
    pane.resize(900, 600);
    pane.show();
    ASSERT_TRUE(Show(pane, QStringLiteral("Vol/spin")));
    const QList<ImageGraphicsItem*>& tiles = pane.Grid()->Tiles();
    ASSERT_TRUE(WaitFor([&] { return AllTried(tiles, 3); }));
    EXPECT_EQ(Drawn(tiles[0]).pixelColor(60, 47), QColor(Qt::red));
    EXPECT_FALSE(tiles[1]->HasThumbnail());
    EXPECT_TRUE(tiles[1]->LoadFailed());
    ASSERT_TRUE(tiles[2]->HasThumbnail());
    EXPECT_EQ(Drawn(tiles[2]).pixelColor(50, 40), QColor(Qt::blue));
}

// The picture readers mapped into this process.
QStringList LoadedReaders()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no maps)")};
    QStringList readers;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int at = line.indexOf("/imageformats/");
        const QString name = QString::fromLocal8Bit(line.mid(at + 14));
        if (at >= 0 && !readers.contains(name))
            readers << name;
    }
    return readers;
}

// After thumbnails of JPEG, TIFF, PSD and WebP pictures are shown, this process has
// loaded no reader but those of the program's own pictures (GIF and SVG, from the
// bundle's plugin folder): the found pictures went to the decoder, and the pane's own
// pictures, from its code or its style sheets, never made Qt load any other.
TEST(ThumbDecoderPlugins, NoReaderOfAFoundPictureComesIntoThisProcess)
{
    if (!testsupport::HaveTool("convert"))
        GTEST_SKIP() << "ImageMagick's convert is missing";
    if (!LoadedReaders().isEmpty())
        GTEST_SKIP() << "an earlier test in this process loaded picture readers (ctest runs each test alone): "
                     << LoadedReaders().join(QStringLiteral(", ")).toStdString();
    panetest::RegisterPaneTypes();
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    ASSERT_TRUE(OwnImages::KeepToPluginFolder(QStringLiteral(FENNICK_PLUGINS_DIR)));

    // Made by ImageMagick in a child process: writing them here would load the readers.
    testsupport::TempDir tmp;
    PictureTree t;
    TREEVIEWTYPE* dcim = t.tree.Folder(t.tree.root, "Vol/DCIM");
    // WebP is no picture type by its name; under a JPEG name (a renamed or a carved
    // file) its bytes still go to a decoder, which tells the format by the contents.
    const struct { const char* format; const char* name; } pictures[] = {
        {"jpg", "a.jpg"}, {"tiff", "b.tif"}, {"psd", "c.psd"}, {"webp", "d.jpg"}};
    for (const auto& p : pictures) {
        const std::string made = tmp.file(std::string("made.") + p.format);
        ASSERT_EQ(testsupport::RunQuiet({"convert", "-size", "200x150", "xc:#2080c0", made}), 0) << p.format;
        QFile file(QString::fromStdString(made));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        t.Add(dcim, p.name, file.readAll());
    }
    CGrpaphicViewTile pane;
    pane.SetController(&t.tree.controller);
    pane.SetScanFinishedStatus(true);
    pane.resize(900, 600);
    pane.show();
    ASSERT_TRUE(Show(pane, QStringLiteral("Vol/DCIM")));
    const QList<ImageGraphicsItem*>& tiles = pane.Grid()->Tiles();
    ASSERT_TRUE(WaitFor([&] { return AllTried(tiles, 4); }));
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(tiles[i]->HasThumbnail()) << pictures[i].format;
        const QColor centre = Drawn(tiles[i]).pixelColor(60, 47);
        EXPECT_NEAR(centre.red(), 0x20, 8) << pictures[i].format;
        EXPECT_NEAR(centre.green(), 0x80, 8) << pictures[i].format;
        EXPECT_NEAR(centre.blue(), 0xc0, 8) << pictures[i].format;
    }
    // The whole pane drawn, with its style sheets' pictures.
    EXPECT_FALSE(pane.grab().isNull());

    QStringList foreign = LoadedReaders();
    foreign.removeAll(QStringLiteral("libqgif.so"));
    foreign.removeAll(QStringLiteral("libqsvg.so"));
    EXPECT_TRUE(foreign.isEmpty()) << foreign.join(QStringLiteral(", ")).toStdString();
    QCoreApplication::setLibraryPaths(libraryPaths);
}

// A record whose every read takes a while, as on a slow disk, and tells whether one is
// under way.
class SlowPicture : public PictureFile {
public:
    using PictureFile::PictureFile;
    std::atomic<int> inRead{0};
    std::atomic<int> count{0};
    int ReadFile(void* buffer, int want, long long offset, int* got) override
    {
        ++inRead;
        ++count;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        const int result = PictureFile::ReadFile(buffer, want, offset, got);
        --inRead;
        return result;
    }
};

// When a stop returns, neither thread reads a record any more, so that the trees may be
// freed at once; StopThread keeps the pass, and StartThread loads the rest of it.
TEST(ThumbThreads, StopsJoinBeforeTheyReturn)
{
    panetest::RegisterPaneTypes();
    for (const bool keepPass : {false, true}) {
        SCOPED_TRACE(keepPass ? "StopThread" : "StopManager");
        PictureTree t;
        TREEVIEWTYPE* dcim = t.tree.Folder(t.tree.root, "Vol/DCIM");
        std::vector<SlowPicture*> files;
        for (int i = 0; i < 30; ++i) {
            auto file = std::make_unique<SlowPicture>("Vol/DCIM", "p" + std::to_string(i) + ".png", Png(64, 48, Qt::red));
            files.push_back(file.get());
            t.Add(dcim, std::move(file));
        }
        auto reading = [&] { return std::any_of(files.begin(), files.end(), [](SlowPicture* f) { return f->inRead > 0; }); };
        auto reads = [&] {
            int n = 0;
            for (SlowPicture* f : files)
                n += f->count;
            return n;
        };
        CGrpaphicViewTile pane;
        pane.SetController(&t.tree.controller);
        pane.resize(900, 600);
        pane.show();
        ASSERT_TRUE(Show(pane, QStringLiteral("Vol/DCIM")));
        ASSERT_TRUE(WaitFor(reading));
        ItermIndexManager* manager = pane.Grid()->Manager();
        if (keepPass)
            manager->StopThread();
        else
            manager->StopManager();
        EXPECT_FALSE(reading());
        const int done = reads();
        QTest::qWait(200);
        EXPECT_EQ(reads(), done);
        if (keepPass) {
            manager->StartThread();
            manager->StartRefreshThreadData();
            EXPECT_TRUE(WaitFor([&] { return AllTried(pane.Grid()->Tiles(), 30); }));
        }
    }
}

}  // namespace
