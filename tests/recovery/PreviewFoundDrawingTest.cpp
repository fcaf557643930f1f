// A found file never makes the preview open another file of the machine: a drawing whose
// picture names a file of this machine (one anybody may read, or a FIFO) is shown from
// where it lies, under its own name or a photo's, and from its bytes, and a playlist
// naming it under a sound's name is shown from where it lies; the named file is never
// opened. The real preview (its test variant) on the driver's private bus.
#include "CMacPreviewControl.h"
#include "CMacPreviewObj.h"
#include "PreviewTestSupport.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using previewtest::WaitFor;

namespace {

// A drawing over a green ground whose one picture, covering it, is the file at `path`.
QByteArray DrawingNaming(const QString& path)
{
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                      "width=\"400\" height=\"300\"><rect width=\"400\" height=\"300\" fill=\"#00ff00\"/>"
                      "<image x=\"0\" y=\"0\" width=\"400\" height=\"300\" xlink:href=\"") +
           QFile::encodeName(path) + "\"/></svg>";
}

// A playlist of streamed media (HLS) whose two pieces are the file at `path`.
QByteArray PlaylistNaming(const QString& path)
{
    const QByteArray piece = "#EXTINF:10,\nfile://" + QFile::encodeName(path) + "\n";
    return "#EXTM3U\n#EXT-X-TARGETDURATION:10\n" + piece + piece + "#EXT-X-ENDLIST\n";
}

// Counts the openings of one file by any process while it lives (inotify).
class OpenWatch {
public:
    explicit OpenWatch(const QString& path)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_watch(m_fd < 0 ? -1 : ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS))
    {
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool Watching() const { return m_watch >= 0; }
    // The events that came since the last call.
    int Events()
    {
        alignas(struct inotify_event) char buffer[4096];
        int count = 0;
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                return count;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
                count += (event->mask & (IN_OPEN | IN_ACCESS)) != 0 ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd;
    int m_watch;
};

// Whether anybody opens the FIFO for reading while it lives: a reader that opens it
// waits for a writer, and this object's non-blocking opening for writing succeeds only
// then (and ends the reader's wait with an empty FIFO).
class FifoReaderWatch {
public:
    explicit FifoReaderWatch(const QString& path) : m_path(QFile::encodeName(path))
    {
        m_thread = std::thread([this] {
            while (!m_stop) {
                const int writer = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0) {
                    m_opened = true;
                    ::close(writer);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~FifoReaderWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    // Whether it was opened since the last call.
    bool Opened() { return m_opened.exchange(false); }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_thread;
};

// The content area in the window's coordinates.
const QRect kShownArea(10, 36, 580, 400);

bool RedPixel(QRgb pixel) { return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }

class PreviewFoundDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetConsoleUserForTests(::geteuid(), ::getegid());
        bridge = std::make_unique<previewtest::Bridge>(GLIMMET_TEST_VARIANT_DIR);
        if (!bridge->Ready())
            GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
        bus = bridge->Bus();
    }
    void TearDown() override
    {
        bridge.reset();
        platform::ClearConsoleUserForTests();
        driver->ReleaseTempData();
        driver->SetOriginFilePath(QString());
    }

    // Shows the file from where it lies; true once the preview shows it.
    bool ShowFile(const QString& path)
    {
        driver->SetRecoverSencesAndSourcePartition(static_cast<ENRecoverySences>(0), nullptr);
        driver->SetOriginFilePath(path);
        driver->SetFileNameAndSize(QFileInfo(path).fileName(), QFileInfo(path).size());
        driver->SetFileSuffix(QFileInfo(path).suffix());
        driver->ShowFilePath(path, path);
        return WaitFor([&] { return Shown().value("file") == path && Shown().value("visible") == "1"; }, 30000);
    }
    // Shows the bytes as those of a found file no longer on its volume, named `name`.
    bool ShowBytes(const QByteArray& bytes, const QString& name)
    {
        const QString origin = "/Vol/found/" + name;
        driver->SetRecoverSencesAndSourcePartition(static_cast<ENRecoverySences>(0), nullptr);
        driver->SetOriginFilePath(origin);
        driver->SetFileNameAndSize(name, bytes.size());
        driver->SetFileSuffix(QFileInfo(name).suffix());
        char* region = driver->NewTempDataRegion(bytes.size());
        std::copy(bytes.begin(), bytes.end(), region);
        driver->SetTempDataPointer(reinterpret_cast<unsigned char*>(region));
        driver->ShowFromMemory(origin);
        const QByteArray sha1 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
        return WaitFor([&] { return Shown().value("origin") == origin && Shown().value("sha1") == sha1; }, 30000);
    }

    QMap<QString, QString> Shown() { return previewtest::Shown(bus); }

    testsupport::TempDir dir;
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    std::unique_ptr<previewtest::Bridge> bridge;
    QDBusConnection bus{QString()};
};

TEST_F(PreviewFoundDrawing, OpensNoFileAFoundFileNames)
{
    const QString folder = QString::fromStdString(dir.path());
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const QString picture = folder + "/host.png";
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture, "PNG"));
    ASSERT_TRUE(QFile(picture).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QString fifo = folder + "/host-fifo.png";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);

    enum Way { FromFile, FromBytes };
    const struct {
        const char* name;
        Way way;
        QByteArray (*naming)(const QString&);
        const char* view;
    } cases[] = {{"drawing.svg", FromFile, DrawingNaming, "quickLookView"},
                 {"drawing.jpg", FromFile, DrawingNaming, "quickLookView"},
                 {"drawing.jpg", FromBytes, DrawingNaming, "pictureView"},
                 {"drawing.png", FromBytes, DrawingNaming, "pictureView"},
                 {"song.aif", FromFile, PlaylistNaming, "quickLookView"}};
    // Watched from before the first show until after the last, so that an opening the
    // preview makes later (a player readies its media on a thread of its own) is seen.
    OpenWatch opens(picture);
    ASSERT_TRUE(opens.Watching());
    FifoReaderWatch fifoReader(fifo);
    int round = 0;
    for (const QString& named : {picture, fifo}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(named.toStdString() + " from " + c.name + (c.way == FromFile ? " (file)" : " (bytes)"));
            const QByteArray content = c.naming(named);
            // A name of its own each round: the preview shows every file anew.
            const QString path = folder + "/" + QString::number(++round) + "-" + QLatin1String(c.name);
            testsupport::WriteFile(path.toStdString(), content.toStdString());
            ASSERT_TRUE(c.way == FromFile ? ShowFile(path) : ShowBytes(content, QLatin1String(c.name)));
            EXPECT_FALSE(fifoReader.Opened()) << "the preview opened the FIFO the file names";
            EXPECT_EQ(opens.Events(), 0) << "the preview opened the picture the file names";
            EXPECT_EQ(Shown().value("view"), c.view);
            const QImage shot = previewtest::Grab(bus);
            ASSERT_FALSE(shot.isNull());
            int red = 0;
            for (int y = kShownArea.top(); y <= kShownArea.bottom(); y += 4)
                for (int x = kShownArea.left(); x <= kShownArea.right(); x += 4)
                    red += RedPixel(shot.pixel(x, y)) ? 1 : 0;
            EXPECT_EQ(red, 0) << "the named picture was drawn";
        }
    }
    WaitFor([] { return false; }, 2000);
    EXPECT_FALSE(fifoReader.Opened()) << "the preview opened the FIFO later";
    EXPECT_EQ(opens.Events(), 0) << "the preview opened the picture later";
}

}  // namespace
