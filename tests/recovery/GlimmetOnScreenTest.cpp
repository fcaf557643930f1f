// The preview application as a user meets it: the main program's preview driver and the
// real preview (its test variant) as two processes on a real X server. The test binary
// runs these cases again under xvfb-run; each file kind must come up in its own view,
// checked by what the window draws. Recover, a language switch, a second start and
// strangers on the bus are checked against the same running preview.
#include "CMacPreviewControl.h"
#include "CMacPreviewObj.h"
#include "PreviewProtocol.h"
#include "PreviewTestSupport.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QBuffer>
#include <QDBusConnectionInterface>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using previewtest::WaitFor;

namespace {

const char kInnerRun[] = "FENNICK_GLIMMET_ON_SCREEN";

// The content area in the window's coordinates, and its centre.
const QRect kContent(10, 36, 580, 400);

bool Near(QRgb pixel, QColor want, int slack = 40)
{
    return std::abs(qRed(pixel) - want.red()) <= slack && std::abs(qGreen(pixel) - want.green()) <= slack &&
           std::abs(qBlue(pixel) - want.blue()) <= slack;
}

// How many pixels of the content area are near the colour.
int PixelsNear(const QImage& shot, QColor colour)
{
    int count = 0;
    for (int y = kContent.top(); y <= kContent.bottom(); ++y) {
        for (int x = kContent.left(); x <= kContent.right(); ++x)
            count += Near(shot.pixel(x, y), colour, 30) ? 1 : 0;
    }
    return count;
}

void WriteAiff(const QString& path)
{
    const quint32 frames = 4410;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::BigEndian);
    out.writeRawData("FORM", 4);
    out << quint32(4 + 8 + 18 + 8 + 8 + frames * 2);
    out.writeRawData("AIFF", 4);
    out.writeRawData("COMM", 4);
    out << quint32(18) << quint16(1) << frames << quint16(16);
    // 44100 as an 80-bit extended number.
    const unsigned char rate[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    out.writeRawData(reinterpret_cast<const char*>(rate), 10);
    out.writeRawData("SSND", 4);
    out << quint32(8 + frames * 2) << quint32(0) << quint32(0);
    for (quint32 i = 0; i < frames; ++i)
        out << qint16((i % 100) * 300 - 15000);
}

class GlimmetOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv(kInnerRun) == nullptr)
            GTEST_SKIP() << "runs under xvfb-run, started by GlimmetOnScreenRun.AllCasesUnderXvfb";
        platform::SetConsoleUserForTests(::geteuid(), ::getegid());
        bridge = std::make_unique<previewtest::Bridge>(GLIMMET_TEST_VARIANT_DIR);
        if (!bridge->Ready())
            GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
        bus = bridge->Bus();
        folder = QString::fromStdString(dir.path());
        chosen = folder + "/target";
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

    QString Picture(const QString& name, const char* format, QColor colour)
    {
        const QString path = folder + "/" + name;
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path, format, 95)) << name.toStdString();
        return path;
    }
    QString Pdf(QColor colour)
    {
        const QString path = folder + "/paper.pdf";
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, writer.width(), writer.height()), colour);
        painter.end();
        return path;
    }
    // Shows the file from where it lies and waits for its view.
    QMap<QString, QString> ShowFile(const QString& path)
    {
        driver->SetOriginFilePath(path);
        driver->SetFileNameAndSize(QFileInfo(path).fileName(), QFileInfo(path).size());
        driver->SetFileSuffix(QFileInfo(path).suffix());
        driver->ShowFilePath(path, path);
        WaitFor([&] { return Shown().value("file") == path && Shown().value("visible") == "1"; });
        return Shown();
    }

    QMap<QString, QString> Shown() { return previewtest::Shown(bus); }
    QImage Shot() { return previewtest::Grab(bus); }
    QString Address() { return driver->Poster()->BusAddress(); }

    testsupport::TempDir dir;
    QString folder;
    QString chosen;
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    std::unique_ptr<previewtest::Bridge> bridge;
    QDBusConnection bus{QString()};
};

TEST_F(GlimmetOnScreen, EachKindOfFileComesUpInItsView)
{
    QTcpServer remote;
    ASSERT_TRUE(remote.listen(QHostAddress::LocalHost));
    const QString localPicture = Picture("local.png", "PNG", Qt::red);
    const QString html = folder + "/page.html";
    testsupport::WriteFile(html.toStdString(),
                           QString("<html><body><p>Hello</p>"
                                   "<img src=\"http://127.0.0.1:%1/remote.png\" width=\"200\" height=\"200\">"
                                   "<img src=\"local.png\" width=\"200\" height=\"200\">"
                                   "<img src=\"file://%2\" width=\"200\" height=\"200\"></body></html>")
                               .arg(remote.serverPort())
                               .arg(localPicture)
                               .toStdString());
    const QString huge = folder + "/huge.png";
    testsupport::WriteFile(huge.toStdString(), previewtest::DeclaredPng(60000, 60000).toStdString());
    const QString aiff = folder + "/sound.aif";
    WriteAiff(aiff);

    struct Case {
        QString path;
        const char* view;
        QColor colour;  // at the content area's centre; invalid: not checked
    };
    const Case cases[] = {
        {Picture("photo.jpg", "JPEG", QColor(220, 30, 30)), "pictureView", QColor(220, 30, 30)},
        {Picture("picture.png", "PNG", QColor(30, 200, 40)), "pictureView", QColor(30, 200, 40)},
        {Picture("scan.tif", "TIFF", QColor(30, 40, 210)), "pictureView", QColor(30, 40, 210)},
        {Pdf(QColor(200, 0, 200)), "pdfView", QColor(200, 0, 200)},
        {html, "htmlView", QColor()},
        {aiff, "quickLookView", QColor()},
        // A tiny file declaring 60000 x 60000 pixels is refused before decoding: the view
        // stays empty and the preview goes on.
        {huge, "pictureView", QColor(236, 236, 236)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QMap<QString, QString> shown = ShowFile(c.path);
        EXPECT_EQ(shown.value("kind"), "file");
        EXPECT_EQ(shown.value("view"), c.view);
        EXPECT_EQ(shown.value("origin"), c.path);
        const QImage shot = Shot();
        ASSERT_FALSE(shot.isNull());
        if (c.colour.isValid()) {
            EXPECT_TRUE(Near(shot.pixel(kContent.center()), c.colour)) << std::hex << shot.pixel(kContent.center());
        }
    }

    // The HTML page asked for three pictures and got none: nothing red is drawn and
    // nobody connected to the remote address.
    ShowFile(html);
    EXPECT_GE(Shown().value("refused").toInt(), 3);
    EXPECT_EQ(PixelsNear(Shot(), Qt::red), 0);
    WaitFor([&] { return remote.hasPendingConnections(); }, 500);
    EXPECT_FALSE(remote.hasPendingConnections());

    // A sound file outside the preview suffixes gets the type message, with its icon.
    const QString song = folder + "/song.mp3";
    testsupport::WriteFile(song.toStdString(), std::string(4096, '\x55'));
    driver->SetOriginFilePath(song);
    driver->ShowNoSupport("12345");
    ASSERT_TRUE(WaitFor([&] { return Shown().value("kind") == "nosupport"; }));
    EXPECT_EQ(Shown().value("view"), "message");
    EXPECT_EQ(Shown().value("token"), "12345");
    EXPECT_GT(PixelsNear(Shot(), QColor(0xF0, 0x50, 0x4B)), 1000) << "the message icon";

    // Every view, the sound's among them, drew in software: no GL driver came into the
    // preview.
    const qint64 pid = previewtest::PreviewPid(bus);
    ASSERT_GT(pid, 0);
    const std::string maps = testsupport::ReadFile("/proc/" + std::to_string(pid) + "/maps");
    ASSERT_NE(maps.find("libqxcb"), std::string::npos) << "the preview shows its window through the X platform plugin";
    EXPECT_EQ(testsupport::GlDriversIn(maps), std::vector<std::string>());
}

TEST_F(GlimmetOnScreen, RecoverLanguageSecondStartAndStrangers)
{
    // A JPEG no longer on its volume, shown from memory: the preview asks for the bytes.
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(20, 20, 220));
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
    }
    const QString origin = "/Vol/DCIM/IMG_0002.JPG";
    driver->SetRecoverSencesAndSourcePartition(static_cast<ENRecoverySences>(0), nullptr);
    driver->SetOriginFilePath(origin);
    driver->SetFileNameAndSize("IMG_0002.JPG", jpeg.size());
    driver->SetFileSuffix("JPG");
    char* region = driver->NewTempDataRegion(jpeg.size());
    std::copy(jpeg.begin(), jpeg.end(), region);
    driver->SetTempDataPointer(reinterpret_cast<unsigned char*>(region));
    driver->ShowFromMemory(origin);
    ASSERT_TRUE(WaitFor([&] { return Shown().value("kind") == "bytes" && Shown().value("visible") == "1"; }));
    EXPECT_EQ(Shown().value("view"), "pictureView");
    EXPECT_TRUE(Near(Shot().pixel(kContent.center()), QColor(20, 20, 220)));
    const qint64 pid = previewtest::PreviewPid(bus);

    // Strangers: a second start finds the name taken and ends at once; another process
    // sends the main program's notifications; neither changes what is shown.
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(previewprotocol::kBusAddressVariable, Address());
    second.setProcessEnvironment(env);
    second.start(GLIMMET_TEST_VARIANT_DIR "/Glimmet.app/Contents/MacOS/Glimmet", {"largefile", "German"});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("already running"));
    const QString address = "--bus=" + Address();
    for (const QStringList& message :
         {QStringList{"com.ostrel.Notification.OstrelShowLargeFile", "string:/Vol/other"},
          QStringList{"com.ostrel.Notification.OstrelUpdateLanguage", "string:", "dict:string:string:language,German"},
          QStringList{"com.ostrel.Notification.OstrelFennickTerminated", "string:"}}) {
        EXPECT_TRUE(testsupport::RunOk({"dbus-send", address.toStdString(), "--type=signal", "--dest=com.ostrel.Glimmet",
                                        "/com/ostrel/Fennick", message.at(0).toStdString(),
                                        message.at(1).toStdString()} ));
        if (message.size() > 2)
            testsupport::RunOk({"dbus-send", address.toStdString(), "--type=signal", "--dest=com.ostrel.Glimmet",
                                "/com/ostrel/Fennick", message.at(0).toStdString(), message.at(1).toStdString(),
                                message.at(2).toStdString()});
    }
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(previewtest::PreviewPid(bus), pid) << "still the same preview";
    EXPECT_EQ(Shown().value("kind"), "bytes");
    EXPECT_EQ(Shown().value("origin"), origin);
    EXPECT_NE(Shown().value("language"), "German");

    // Recover reaches the main program's side for this file, which saves it.
    previewtest::Click(bus, "ClickRecover");
    ASSERT_TRUE(WaitFor([&] { return driver->GetLastRecoverResult() == CMacPreviewObj::RecoverResult::Saved; }));
    QFile saved(chosen + "/Fennick 2024-01-02 at 03.04.05/IMG_0002.JPG");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), jpeg);
    EXPECT_TRUE(WaitFor([&] { return Shown().value("visible") == "0"; })) << "Recover dismisses the window";

    // A language switch of the main program reaches the message on show.
    driver->ShowBadFile(origin);
    ASSERT_TRUE(WaitFor([&] { return Shown().value("kind") == "badfile"; }));
    driver->UpdateLanguage("German");
    ASSERT_TRUE(WaitFor([&] { return Shown().value("language") == "German"; }));
    EXPECT_EQ(Shown().value("message"), "Die Vorschau kann nicht angezeigt werden. Die Datei kann beschädigt sein!");
    EXPECT_EQ(Shown().value("recover"), "Wiederherstellen");
    driver->UpdateLanguage("Japanese");
    ASSERT_TRUE(WaitFor([&] { return Shown().value("language") == "Japanese"; }));
    EXPECT_EQ(Shown().value("message"), "プレビューできません、ファイルが壊れている可能性があります。");
    EXPECT_EQ(Shown().value("recover"), "回復");

    // A PDF as bytes.
    QFile pdf(Pdf(QColor(0, 160, 160)));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray document = pdf.readAll();
    driver->SetOriginFilePath("/Vol/paper.pdf");
    driver->SetFileNameAndSize("paper.pdf", document.size());
    driver->SetFileSuffix("pdf");
    region = driver->NewTempDataRegion(document.size());
    std::copy(document.begin(), document.end(), region);
    driver->SetTempDataPointer(reinterpret_cast<unsigned char*>(region));
    driver->ShowFromMemory("/Vol/paper.pdf");
    ASSERT_TRUE(WaitFor([&] { return Shown().value("origin") == "/Vol/paper.pdf"; }));
    EXPECT_EQ(Shown().value("view"), "pdfView");
    EXPECT_TRUE(Near(Shot().pixel(kContent.center()), QColor(0, 160, 160)));
}

// Runs the cases above under a virtual X server of their own.
TEST(GlimmetOnScreenRun, AllCasesUnderXvfb)
{
    if (std::getenv(kInnerRun) != nullptr)
        GTEST_SKIP() << "this is the run under xvfb-run";
    if (!testsupport::HaveTool("xvfb-run") || !testsupport::HaveTool("Xvfb"))
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    if (!testsupport::HaveTool("dbus-daemon"))
        GTEST_SKIP() << "no dbus-daemon (Debian package dbus)";
    QProcess inner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kInnerRun, "1");
    // A runtime folder of the run's own, as a session gives: the preview plays a sound,
    // and without one the sound system's client makes its folder in the temporary folder
    // and links it from the home folder, where both would stay.
    // (A test folder is the caller's alone, as a runtime folder must be.)
    testsupport::TempDir runtime;
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path()));
    inner.setProcessEnvironment(env);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    inner.start("xvfb-run", {"-a", "-s", "-screen 0 1280x1024x24", QFileInfo("/proc/self/exe").symLinkTarget(),
                             "--gtest_filter=GlimmetOnScreen.*"});
    ASSERT_TRUE(inner.waitForFinished(240000));
    const QString output = QString::fromUtf8(inner.readAll());
    EXPECT_EQ(inner.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests")) << output.toStdString();
}

}  // namespace
