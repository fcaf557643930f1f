// Found pictures are decoded by the thumbnail decoding program, never by this process,
// which stands in for the main program (root): what the two say to each other, a
// decoder that breaks on a hostile picture, whom the decoder runs as, what a confined
// decoder can still reach, which picture readers this process loads, and the stops of
// the thumbnail threads, which join them.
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
#include <QProcess>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <thread>

#include <fcntl.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// A folder every user may enter and read, on a memory file system, made and removed by
// the test: where files lie that the decoder, running as "nobody", could open were it
// not confined.
class OpenFolder {
public:
    OpenFolder()
    {
        char name[] = "/dev/shm/fennick-test-XXXXXX";
        if (::mkdtemp(name) != nullptr && ::chmod(name, 0755) == 0)
            m_path = name;
    }
    ~OpenFolder()
    {
        if (!m_path.empty())
            QDir(QString::fromStdString(m_path)).removeRecursively();
    }
    bool Made() const { return !m_path.empty(); }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

bool WriteWorldReadable(const std::string& path, const QByteArray& bytes)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
           file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                               QFileDevice::ReadOther);
}

// A drawing whose one picture is the file at `path`, over a green ground.
QByteArray DrawingOf(const std::string& path)
{
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                      "width=\"100\" height=\"80\"><rect width=\"100\" height=\"80\" fill=\"#00ff00\"/>"
                      "<image x=\"0\" y=\"0\" width=\"100\" height=\"80\" xlink:href=\"") +
           QByteArray::fromStdString(path) + "\"/></svg>";
}

// A found drawing that names a picture of this machine gets no tile picture made of it:
// the decoder opens no file but its input, even one that any user may read. (The named
// file is, once, a FIFO: opening it for reading would let this test's non-blocking
// opening for writing succeed; and, once, a red picture, which must not show.)
TEST(ThumbDecoderConfinement, AFoundDrawingReachesNoFileOfTheMachine)
{
    OpenFolder open;
    ASSERT_TRUE(open.Made());
    const std::string picture = open.File("host.png");
    ASSERT_TRUE(WriteWorldReadable(picture, Png(100, 80, Qt::red)));
    const std::string fifo = open.File("host-fifo.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(fifo.c_str(), 0666), 0);

    for (const std::string& named : {fifo, picture}) {
        SCOPED_TRACE(named);
        ThumbnailDecoderProcess decoder;
        std::atomic<bool> done{false};
        QImage tile;
        std::thread decoding([&] {
            bool cancelled = false;
            tile = decoder.Decode(DrawingOf(named), &cancelled);
            done = true;
        });
        bool fifoOpened = false;
        while (!done) {
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                fifoOpened = true;
                ::close(writer);   // the reader sees the end at once
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        decoding.join();
        EXPECT_FALSE(fifoOpened) << "the decoder opened the FIFO the drawing names";
        if (!tile.isNull()) {
            EXPECT_NE(tile.pixelColor(tile.width() / 2, tile.height() / 2), QColor(Qt::red));
        }
    }
}

// The error number a test variant's "FAULT:try-..." answer carries; -1 without an answer.
int TriedError(ThumbnailDecoderProcess& decoder, const QByteArray& fault)
{
    bool cancelled = false;
    const QImage answer = decoder.Decode("FAULT:" + fault, &cancelled);
    if (answer.size() != QSize(1, 1))
        return -1;
    return static_cast<int>(answer.pixel(0, 0) & 0xffffffu);
}

// Whether this kernel knows the call: asked with arguments it refuses, it answers with
// an error of its own rather than ENOSYS.
bool KernelKnows(long nr)
{
    errno = 0;
    const long result = ::syscall(nr, -1L, 0L, 0L, 0L, 0L, 0L);
    return !(result < 0 && errno == ENOSYS);
}

// Once it reads found files, the decoder opens no file (not even one anybody may read),
// makes no name on disk, has no socket, starts no process, executes no program and does
// not become dumpable again; nor does it set attributes, open trees of mounts, make
// shared memory, watch files or make memory executable, which only a filter that names
// what it lets through refuses (Landlock governs none of these). Each refusal is an
// error the reader sees, not the end of the decoder. It still starts threads, which
// codecs need. It tells the main program which confinements the kernel had: seccomp on
// every kernel of ours, Landlock wherever the kernel offers it.
TEST(ThumbDecoderConfinement, RefusesFilesSocketsAndProcessesButNotThreads)
{
    OpenFolder open;
    ASSERT_TRUE(open.Made());
    const std::string readable = open.File("readable");
    ASSERT_TRUE(WriteWorldReadable(readable, "anybody may read this"));
    ASSERT_EQ(::chmod(open.File("").c_str(), 0777), 0);   // and anybody may make a name here
    const std::string writable = open.File("writable");
    ASSERT_TRUE(WriteWorldReadable(writable, "anybody may change this"));
    ASSERT_EQ(::chmod(writable.c_str(), 0666), 0);
    const std::string made = open.File("made-by-the-decoder");

    TestVariantDecoders variant;
    ThumbnailDecoderProcess decoder;
    // The calls newer than the installed headers, by their numbers (the same on every
    // architecture); 0: a call every kernel of ours knows.
    constexpr long kSetxattrat = 463, kOpenTreeAttr = 467;
    struct Case { QByteArray fault; int error; long call; };
    const Case cases[] = {
        {"try-open " + QByteArray::fromStdString(readable), EACCES, 0},
        {"try-open /dev/null", EACCES, 0},
        {"try-mkfifo " + QByteArray::fromStdString(made), EPERM, 0},
        {"try-socket", EPERM, 0},
        {"try-fork", EPERM, 0},
        {"try-exec", EPERM, 0},
        {"try-dumpable", EPERM, 0},
        {"try-setxattrat " + QByteArray::fromStdString(writable), EPERM, kSetxattrat},
        {"try-open-tree-attr " + QByteArray::fromStdString(readable), EACCES, kOpenTreeAttr},
        {"try-shmget", EPERM, SYS_shmget},
        {"try-inotify " + QByteArray::fromStdString(readable), EPERM, SYS_inotify_add_watch},
        {"try-exec-memory", EPERM, 0},
        {"try-thread", 0, 0},
    };
    for (const Case& c : cases) {
        if (c.call != 0 && !KernelKnows(c.call)) {
            std::cout << "[   SKIP   ] this kernel has no call " << c.call << ": " << c.fault.toStdString() << "\n";
            continue;
        }
        EXPECT_EQ(TriedError(decoder, c.fault), c.error) << c.fault.toStdString();
    }
    struct stat st;
    EXPECT_NE(::lstat(made.c_str(), &st), 0);
    char value[16];
    EXPECT_LT(::getxattr(writable.c_str(), "user.fennick", value, sizeof value), 0) << "an attribute was set";
    // The same decoder answered every request.
    EXPECT_GT(decoder.ProcessId(), 0);

    EXPECT_NE(decoder.Confinement() & ThumbnailDecoderProcess::kConfinedBySeccomp, 0);
    const long landlockAbi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, 1u);
    EXPECT_EQ((decoder.Confinement() & ThumbnailDecoderProcess::kConfinedByLandlock) != 0, landlockAbi >= 1)
        << "Landlock ABI " << landlockAbi;
}

// The formats of the photo types are drawn by the confined decoder (HEIF too, whose
// codec starts threads), each told by its contents whatever the name, small and large
// (a large one's pixels take memory of their own, mapped and given back); a drawing, a
// page description and the other picture formats the machine could read are not drawn
// at all, so a reader that fetches other files or runs a program is never asked.
TEST(ThumbDecoderConfinement, DrawsPhotoFormatsAndNothingElse)
{
    if (!testsupport::HaveTool("convert"))
        GTEST_SKIP() << "ImageMagick's convert is missing";
    testsupport::TempDir tmp;
    auto made = [&](const std::string& format, const std::string& size = "200x150") {
        const std::string path = tmp.file("made-" + size + "." + format);
        if (testsupport::RunQuiet({"convert", "-size", size, "xc:#2080c0", path}) != 0)
            return QByteArray();
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ThumbnailDecoderProcess decoder;
    const struct { const char* format; const char* size; } photos[] = {
        {"jpg", "200x150"}, {"png", "200x150"}, {"gif", "200x150"}, {"bmp", "200x150"}, {"tif", "200x150"},
        {"psd", "200x150"}, {"webp", "200x150"}, {"heic", "200x150"},
        {"jpg", "2400x1800"}, {"png", "2400x1800"}, {"webp", "2400x1800"}, {"heic", "2400x1800"},
    };
    for (const auto& photo : photos) {
        const char* format = photo.format;
        SCOPED_TRACE(std::string(format) + " " + photo.size);
        const QByteArray bytes = made(format, photo.size);
        if (bytes.isEmpty() && std::string(format) == "heic")
            continue;   // an ImageMagick without a HEIF writer
        ASSERT_FALSE(bytes.isEmpty());
        bool cancelled = false;
        const QImage tile = decoder.Decode(bytes, &cancelled);
        EXPECT_EQ(tile.size(), QSize(120, 94));
        if (tile.size() != QSize(120, 94))
            continue;
        const QColor centre = tile.pixelColor(60, 47);
        EXPECT_NEAR(centre.red(), 0x20, 8);
        EXPECT_NEAR(centre.green(), 0x80, 8);
        EXPECT_NEAR(centre.blue(), 0xc0, 8);
    }
    const QByteArray drawing = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"150\">"
                               "<rect width=\"200\" height=\"150\" fill=\"#2080c0\"/></svg>";
    const QByteArray page = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 20\n"
                            "0 0 1 setrgbcolor 0 0 20 20 rectfill\nshowpage\n";
    const struct { const char* what; QByteArray bytes; } others[] = {
        {"svg", drawing}, {"eps", page}, {"tga", made("tga")}, {"pcx", made("pcx")}, {"ico", made("ico")},
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.what);
        ASSERT_FALSE(other.bytes.isEmpty());
        bool cancelled = false;
        EXPECT_TRUE(decoder.Decode(other.bytes, &cancelled).isNull());
    }
}

// A decoder of a sanitized build ends as cleanly as a release one at the end of its
// input: the checks at its end need nothing its confinement refuses.
TEST(ThumbDecoderConfinement, EndsCleanlyAtTheEndOfItsInput)
{
    QProcess decoder;
    decoder.setProgram(QStringLiteral(THUMBNAILER_PATH));
    decoder.setStandardErrorFile(QProcess::nullDevice());
    decoder.start();
    ASSERT_TRUE(decoder.waitForStarted());
    QByteArray greeting;
    while (greeting.size() < thumbnailframes::kGreetingBytes && decoder.waitForReadyRead(30000))
        greeting += decoder.readAllStandardOutput();
    ASSERT_EQ(greeting.left(4), QByteArray("THM1"));
    const QByteArray picture = Png(30, 20, Qt::blue);
    decoder.write(thumbnailframes::RequestHeader(static_cast<uint32_t>(picture.size())) + picture);
    decoder.closeWriteChannel();
    ASSERT_TRUE(decoder.waitForFinished(60000));
    EXPECT_EQ(decoder.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(decoder.exitCode(), 0);
    // The one answer: 30 x 20 pixels.
    const QByteArray answer = greeting.mid(thumbnailframes::kGreetingBytes) + decoder.readAllStandardOutput();
    EXPECT_EQ(answer.size(), thumbnailframes::kReplyHeaderBytes + 30 * 20 * 4);
}

// The ids of the processes whose name (/proc/PID/comm) is `name`.
std::vector<pid_t> ProcessesNamed(const QByteArray& name)
{
    std::vector<pid_t> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        QFile comm(QStringLiteral("/proc/%1/comm").arg(entry));
        if (number && comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            found.push_back(pid);
    }
    return found;
}

// The decoder is not dumpable (its /proc entries belong to root while it runs as
// "nobody"), has process and IPC namespaces of its own, and a process started by the
// decoder before it was confined, which then left the decoder's session and parent,
// ends when the decoder is ended. (The test variant starts such a process, under a name
// of this test's choosing, when asked.)
TEST(ThumbDecoderConfinement, NotDumpableAndItsWholeTreeEndsWithIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the decoder runs as another user, in a process namespace, only for root";
    const struct passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr)
        GTEST_SKIP() << "the account database has no \"nobody\"";
    static int round = 0;
    const QByteArray name = "esc" + QByteArray::number(::getpid()) + "-" + QByteArray::number(++round);
    ASSERT_LE(name.size(), 15);
    TestVariantDecoders variant;
    ThumbnailDecoderProcess::SetArgumentsForTests({QStringLiteral("--escaping-child=") + QString::fromLatin1(name)});
    // Whatever happens below, the arguments are gone and no process of ours is left.
    struct Cleanup {
        QByteArray name;
        ~Cleanup()
        {
            ThumbnailDecoderProcess::SetArgumentsForTests({});
            for (const pid_t pid : ProcessesNamed(name))
                ::kill(pid, SIGKILL);
        }
    } cleanup{name};

    auto decoder = std::make_unique<ThumbnailDecoderProcess>();
    bool cancelled = false;
    ASSERT_EQ(decoder->Decode(Png(30, 20, Qt::blue), &cancelled).size(), QSize(30, 20));
    const pid_t pid = decoder->ProcessId();
    ASSERT_GT(pid, 0);
    const std::string uid = std::to_string(nobody->pw_uid);
    EXPECT_EQ(StatusLine(pid, "Uid"), uid + " " + uid + " " + uid + " " + uid);
    struct stat mem;
    ASSERT_EQ(::stat(QStringLiteral("/proc/%1/mem").arg(pid).toLocal8Bit().constData(), &mem), 0);
    EXPECT_EQ(mem.st_uid, 0u);
    for (const QString space : {"pid", "ipc"}) {
        const std::string decoders = LinkOf(QStringLiteral("/proc/%1/ns/").arg(pid) + space);
        const std::string ours = LinkOf(QStringLiteral("/proc/self/ns/") + space);
        EXPECT_NE(decoders, ours) << space.toStdString() << " namespace";
    }

    const std::vector<pid_t> escaped = ProcessesNamed(name);
    ASSERT_EQ(escaped.size(), 1u) << "the test variant started no process named " << name.toStdString();

    decoder.reset();   // ends the decoder
    EXPECT_TRUE(WaitFor([&] { return ProcessesNamed(name).empty(); }))
        << "the process the decoder started outlived it";
}

// A decoder that another process traces (one that attached in the moment before the
// decoder made itself not dumpable could steer it), or that is dumpable, gets no
// picture: it is ended after its greeting, the tile keeps its icon, and a decoder that
// nobody reaches draws the next one. (Root attaches here, as any process of the
// decoder's user could have in that moment.)
TEST(ThumbDecoderConfinement, ATracedOrDumpableDecoderIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "attaching to a decoder that is not dumpable needs root";
    struct Case { const char* what; bool traced; QStringList arguments; };
    const Case cases[] = {
        {"traced", true, {}},
        {"dumpable", false, {QStringLiteral("--dumpable")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestVariantDecoders variant;
        ThumbnailDecoderProcess::SetArgumentsForTests(c.arguments);
        struct ClearArguments {
            ~ClearArguments() { ThumbnailDecoderProcess::SetArgumentsForTests({}); }
        } clear;
        ThumbnailDecoderProcess decoder;
        decoder.Prepare();
        const pid_t pid = decoder.ProcessId();
        ASSERT_GT(pid, 0);
        if (c.traced) {
            // This thread stays the tracer until the decoder is ended.
            ASSERT_EQ(::ptrace(PTRACE_SEIZE, pid, nullptr, nullptr), 0) << std::strerror(errno);
        }
        bool cancelled = false;
        EXPECT_TRUE(decoder.Decode(Png(30, 20, Qt::blue), &cancelled).isNull());
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(decoder.ProcessId(), 0) << "the decoder was not ended";
        EXPECT_NE(::kill(pid, 0), 0) << "the decoder still runs";

        ThumbnailDecoderProcess::SetArgumentsForTests({});
        EXPECT_EQ(decoder.Decode(Png(30, 20, Qt::blue), &cancelled).size(), QSize(30, 20));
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
