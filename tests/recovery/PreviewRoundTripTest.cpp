// The preview round trip on the driver's private bus with the test variant of the
// preview application: the first preview starts it with the mode's arguments, later ones
// only notify it (exactly once, no second process), a small image reaches it as bytes
// after it asks, its Recover click saves the file, and requests from anybody else are
// ignored. A bus monitor counts what went over the bus. And what the preview shows of a
// found file never opens another file the found file names.
#include "CMacPreviewControl.h"
#include "CMacPreviewObj.h"
#include "PreviewProtocol.h"
#include "PreviewTestSupport.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using previewtest::FakeFileInfo;
using previewtest::WaitFor;

namespace {

const QString kRoundTripDated = "Fennick 2024-01-02 at 03.04.05";

// dbus-monitor over the notifications' interface for the life of the object.
class Monitor {
public:
    explicit Monitor(const QString& address)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start("dbus-monitor",
                        {"--address", address, QString("type='signal',interface='%1'").arg(previewprotocol::kInterface)});
        m_process.waitForStarted();
        // Its first lines tell that its match rules are in place.
        WaitFor([this] { return Text().contains("NameAcquired") || Text().contains("NameLost"); }, 5000);
    }
    ~Monitor()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // Everything the monitor has printed until it has been quiet for a moment.
    QString Text()
    {
        while (m_process.waitForReadyRead(200))
            m_text += QString::fromUtf8(m_process.readAll());
        m_text += QString::fromUtf8(m_process.readAll());
        return m_text;
    }
    int Count(const char* member) { return Text().count(QString("member=%1").arg(member)); }

private:
    QProcess m_process;
    QString m_text;
};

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

class PreviewRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetConsoleUserForTests(::geteuid(), ::getegid());
        bridge = std::make_unique<previewtest::Bridge>(GLIMMET_TEST_VARIANT_DIR);
        if (!bridge->Ready())
            GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
        bus = bridge->Bus();
        chosen = QString::fromStdString(dir.path()) + "/target";
        QDir().mkpath(chosen);
        driver->SetFolderChooserForTests([this] { return chosen; });
        driver->SetClockForTests([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });
        driver->SetInteractiveFinishForTests(false);
    }
    void TearDown() override
    {
        bridge.reset();
        platform::ClearConsoleUserForTests();
        driver->ReleaseTempData();
        driver->SetBaseFileInfo(nullptr);
        driver->SetOriginFilePath(QString());
        driver->SetFolderChooserForTests(nullptr);
        driver->SetClockForTests(nullptr);
        driver->SetInteractiveFinishForTests(true);
    }
    void Current(const QString& origin, const QString& name, long long size, IFileInfo* record)
    {
        driver->SetRecoverSencesAndSourcePartition(static_cast<ENRecoverySences>(0), nullptr);
        driver->SetOriginFilePath(origin);
        driver->SetFileNameAndSize(name, size);
        driver->SetFileSuffix(name.section('.', -1));
        driver->SetBaseFileInfo(record);
    }
    QString Picture(const QString& name, Qt::GlobalColor colour)
    {
        const QString path = QString::fromStdString(dir.file(name.toStdString()));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path);
        return path;
    }

    // Shows the file from where it lies; true once the preview shows it.
    bool ShowFile(const QString& path)
    {
        Current(path, QFileInfo(path).fileName(), QFileInfo(path).size(), nullptr);
        driver->ShowFilePath(path, path);
        return WaitFor([&] { return Shown().value("file") == path && Shown().value("visible") == "1"; }, 30000);
    }
    // Shows the bytes as those of a found file no longer on its volume, named `name`.
    bool ShowBytes(const QByteArray& bytes, const QString& name)
    {
        const QString origin = "/Vol/found/" + name;
        Current(origin, name, bytes.size(), nullptr);
        char* region = driver->NewTempDataRegion(bytes.size());
        std::copy(bytes.begin(), bytes.end(), region);
        driver->SetTempDataPointer(reinterpret_cast<unsigned char*>(region));
        driver->ShowFromMemory(origin);
        const QByteArray sha1 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
        return WaitFor([&] { return Shown().value("origin") == origin && Shown().value("sha1") == sha1; }, 30000);
    }

    QMap<QString, QString> Shown() { return previewtest::Shown(bus); }
    void Click(const char* button) { previewtest::Click(bus, button); }
    qint64 PreviewPid() { return previewtest::PreviewPid(bus); }
    QString Address() { return driver->Poster()->BusAddress(); }

    testsupport::TempDir dir;
    QString chosen;
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    std::unique_ptr<previewtest::Bridge> bridge;
    QDBusConnection bus{QString()};
};

TEST_F(PreviewRoundTrip, FirstPreviewStartsItLaterOnesNotifyOnce)
{
    ASSERT_FALSE(driver->isPreviewAppRunning());
    Monitor monitor(Address());
    const QString first = Picture("first.png", Qt::red);
    Current(first, "first.png", QFileInfo(first).size(), nullptr);
    driver->ShowFilePath(first, first);
    ASSERT_TRUE(WaitFor([this] { return Shown().value("kind") == "file"; }));
    EXPECT_EQ(Shown().value("origin"), first);
    const qint64 pid = PreviewPid();
    EXPECT_EQ(monitor.Count(previewprotocol::kUserClickPreview), 0) << "a launch, not a notification";

    const QString second = Picture("second.png", Qt::blue);
    Current(second, "second.png", QFileInfo(second).size(), nullptr);
    driver->ShowFilePath(second, second);
    ASSERT_TRUE(WaitFor([this] { return Shown().value("file").endsWith("second.png"); }));
    WaitFor([&] { return monitor.Count(previewprotocol::kUserClickPreview) > 1; }, 500);
    EXPECT_EQ(monitor.Count(previewprotocol::kUserClickPreview), 1);
    EXPECT_EQ(PreviewPid(), pid) << "the same process";
    EXPECT_EQ(driver->findChildren<QProcess*>().size(), 1) << "no second process was started";

    // Hiding and quitting reach it; it leaves the bus.
    driver->hidePreviewWindow();
    EXPECT_TRUE(WaitFor([this] { return Shown().value("visible") == "0"; }));
    driver->quitPreviewProcess();
    EXPECT_TRUE(WaitFor([this] { return !driver->isPreviewAppRunning(); }));
}

TEST_F(PreviewRoundTrip, RecoverClickSavesTheFileAndStrangersAreIgnored)
{
    Monitor monitor(Address());
    // A small image that no longer exists on disk: read whole into memory, the preview
    // started in its "startprocess" mode asks for the bytes and gets them.
    const std::string content = previewtest::Content(0, 70000);
    FakeFileInfo record("/Vol/pics", "gone.jpg", 70000);
    Current("/Vol/pics/gone.jpg", "gone.jpg", 70000, &record);
    char* region = driver->NewTempDataRegion(70000);
    std::copy(content.begin(), content.end(), region);
    driver->SetTempDataPointer(reinterpret_cast<unsigned char*>(region));
    driver->ShowFromMemory("/Vol/pics/gone.jpg");
    ASSERT_TRUE(WaitFor([this] { return Shown().value("kind") == "bytes"; }));
    EXPECT_EQ(Shown().value("sha1"),
              QCryptographicHash::hash(QByteArray::fromStdString(content), QCryptographicHash::Sha1).toHex());
    EXPECT_EQ(Shown().value("origin"), "/Vol/pics/gone.jpg");
    EXPECT_EQ(monitor.Count(previewprotocol::kPreviewFromData), 1);

    // Somebody else asks for the bytes and for the save: neither happens.
    const int ignored = driver->Receiver()->IgnoredCount();
    for (const char* member : {previewprotocol::kByDataAfterStart, previewprotocol::kRecoverButtonClick}) {
        int status = -1;
        testsupport::Run({"dbus-send", "--bus=" + Address().toStdString(), "--type=signal", "--dest=com.ostrel.Fennick", "/com/ostrel/Glimmet",
                          std::string("com.ostrel.Notification.") + member, "string:/Vol/pics/gone.jpg"},
                         &status);
        EXPECT_EQ(status, 0);
    }
    ASSERT_TRUE(WaitFor([&] { return driver->Receiver()->IgnoredCount() == ignored + 2; }));
    EXPECT_EQ(monitor.Count(previewprotocol::kPreviewFromData), 1) << "no bytes for a stranger";
    EXPECT_FALSE(QFileInfo::exists(chosen + "/" + kRoundTripDated));

    // The preview's own Recover click saves the file.
    Click("ClickRecover");
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(chosen + "/" + kRoundTripDated + "/gone.jpg"); }));
    EXPECT_TRUE(WaitFor([&] { return driver->GetLastRecoverResult() == CMacPreviewObj::RecoverResult::Saved; }));
    int status = -1;
    testsupport::WriteFile(dir.file("original"), content);
    testsupport::Run({"cmp", dir.file("original"), (chosen + "/" + kRoundTripDated + "/gone.jpg").toStdString()}, &status);
    EXPECT_EQ(status, 0) << "byte-identical";
    EXPECT_EQ(monitor.Count(previewprotocol::kRecoverButtonClick), 2) << "the stranger's and the preview's";
    EXPECT_GE(monitor.Count(previewprotocol::kGrayPreviewBtn), 1);

    // An unsupported file is named by its token; the click comes back with it.
    FakeFileInfo other("/Vol/docs", "notes.xyz", 1234);
    Current("/Vol/docs/notes.xyz", "notes.xyz", 1234, &other);
    driver->ShowNoSupport(driver->CurrentFileToken());
    ASSERT_TRUE(WaitFor([this] { return Shown().value("kind") == "nosupport"; }));
    // Each save has a dated folder of its own, also within the same second.
    Click("ClickRecover");
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(chosen + "/" + kRoundTripDated + "_1/notes.xyz").size() == 1234; }));
    EXPECT_TRUE(testsupport::ReadFile((chosen + "/" + kRoundTripDated + "_1/notes.xyz").toStdString()) ==
                previewtest::Content(0, 1234));
}

TEST_F(PreviewRoundTrip, ANameTakenByAnotherProcessGetsNoFiles)
{
    // Another connection holds the preview's name: it was not started here, so it is
    // told nothing about files.
    QDBusConnection squatter = QDBusConnection::connectToBus(Address(), "squatter");
    ASSERT_TRUE(squatter.isConnected());
    ASSERT_TRUE(squatter.registerService(previewprotocol::kGlimmetName));
    ASSERT_TRUE(driver->isPreviewAppRunning());
    Monitor monitor(Address());
    FakeFileInfo record("/Vol", "a.jpg", 10);
    Current("/Vol/a.jpg", "a.jpg", 10, &record);
    driver->NewTempDataRegion(10);
    driver->ShowFromMemory("/Vol/a.jpg");
    driver->ShowFilePath("/Vol/a.jpg", "/Vol/a.jpg");
    QCoreApplication::processEvents();
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(monitor.Count(previewprotocol::kPreviewFromData), 0);
    EXPECT_EQ(monitor.Count(previewprotocol::kUserClickPreview), 0);
    squatter.unregisterService(previewprotocol::kGlimmetName);
    QDBusConnection::disconnectFromBus("squatter");
}

// A found file never makes the preview open another file of the machine: a drawing whose
// picture names a file of this machine (one anybody may read, or a FIFO) is shown from
// where it lies, under its own name or a photo's, and from its bytes, and a playlist
// naming it under a sound's name is shown from where it lies; the named file is never
// opened.
TEST_F(PreviewRoundTrip, AFoundFileOpensNoFileItNames)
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
