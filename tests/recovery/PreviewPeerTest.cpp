// What a stranger can learn of or do to the preview: the staged preview exports nothing
// but its name, its command line holds the mode word and the language and nothing
// else (so a large image cannot overflow it), and it refuses an owner of the main
// program's name that is not the process that started it.
#include "CMacPreviewControl.h"
#include "CMacPreviewObj.h"
#include "PreviewProtocol.h"
#include "PreviewTestSupport.h"
#include "PrivateBus.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QCryptographicHash>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <unistd.h>

using previewtest::WaitFor;

namespace {

class PreviewPeer : public ::testing::Test {
protected:
    void SetUp() override { platform::SetConsoleUserForTests(::geteuid(), ::getegid()); }
    void TearDown() override
    {
        driver->SetOriginFilePath(QString());
        platform::ClearConsoleUserForTests();
    }
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
};

TEST_F(PreviewPeer, TheStagedPreviewAnswersNoStrangerAndItsCommandLineNamesNoFile)
{
    previewtest::Bridge bridge(FENNICK_MACOS_DIR);
    if (!bridge.Ready())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
    const QString secret = "/Vol/private/diary of 2024.mov";
    driver->SetOriginFilePath(secret);
    driver->ShowLargeFile(secret);
    ASSERT_TRUE(WaitFor([&] { return previewtest::PreviewPid(bridge.Bus()) > 0; }));
    const qint64 pid = previewtest::PreviewPid(bridge.Bus());
    EXPECT_EQ(previewtest::CommandLine(pid).mid(1), (QStringList{"largefile", CMacPreviewObj::CurrentLanguage()}));

    // A stranger on the bus finds no buttons to press and nothing to read.
    QDBusConnection stranger = QDBusConnection::connectToBus(driver->Poster()->BusAddress(), "stranger");
    ASSERT_TRUE(stranger.isConnected());
    for (const char* method : {"Shown", "ClickRecover", "ClickOk"}) {
        const QDBusMessage reply = stranger.call(QDBusMessage::createMethodCall(
            previewprotocol::kGlimmetName, "/com/ostrel/Glimmet/TestHooks", "com.ostrel.GlimmetTestHooks", method));
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << method;
        EXPECT_FALSE(reply.arguments().value(0).toString().contains(secret)) << method;
    }
    const QDBusMessage introspection = stranger.call(QDBusMessage::createMethodCall(
        previewprotocol::kGlimmetName, "/", "org.freedesktop.DBus.Introspectable", "Introspect"));
    EXPECT_FALSE(introspection.arguments().value(0).toString().contains("node name=\"com\""))
        << "no object is exported";
    QDBusConnection::disconnectFromBus("stranger");
}

TEST_F(PreviewPeer, AnImageOfTwoHundredKibibytesReachesThePreviewOverTheBus)
{
    previewtest::Bridge bridge(GLIMMET_TEST_VARIANT_DIR);
    if (!bridge.Ready())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
    const std::string content = previewtest::Content(0, 200 * 1024);
    driver->SetOriginFilePath("/Vol/pics/huge.png");
    driver->SetFileNameAndSize("huge.png", static_cast<long long>(content.size()));
    driver->SetFileSuffix("png");
    char* region = driver->NewTempDataRegion(static_cast<int>(content.size()));
    std::copy(content.begin(), content.end(), region);
    driver->SetTempDataPointer(reinterpret_cast<unsigned char*>(region));
    driver->ShowFromMemory("/Vol/pics/huge.png");
    ASSERT_TRUE(WaitFor([&] { return previewtest::Shown(bridge.Bus()).value("kind") == "bytes"; }));
    const QMap<QString, QString> shown = previewtest::Shown(bridge.Bus());
    EXPECT_EQ(shown.value("size"), QString::number(content.size()));
    EXPECT_EQ(shown.value("sha1"),
              QCryptographicHash::hash(QByteArray::fromStdString(content), QCryptographicHash::Sha1).toHex());
    EXPECT_EQ(shown.value("origin"), "/Vol/pics/huge.png");
    const QStringList commandLine = previewtest::CommandLine(previewtest::PreviewPid(bridge.Bus()));
    EXPECT_EQ(commandLine.mid(1), (QStringList{"startprocess", CMacPreviewObj::CurrentLanguage()}));
    driver->ReleaseTempData();
}

TEST_F(PreviewPeer, ThePreviewRefusesAnOwnerOfTheMainNameThatIsNotItsParent)
{
    platform::app::PrivateBus bus;
    if (!bus.Start())
        GTEST_SKIP() << "no private bus (dbus-daemon is in the Debian package dbus)";
    QProcess squatter;
    squatter.start(BUS_NAME_HOLDER_PATH, {bus.Address(), previewprotocol::kFennickName});
    ASSERT_TRUE(squatter.waitForStarted());
    ASSERT_TRUE(WaitFor([&] { return squatter.canReadLine(); }));
    ASSERT_EQ(squatter.readLine().trimmed(), "owned");

    // This process starts the preview, as the main program would; the name belongs to
    // another process, which the preview neither asks nor believes.
    QProcess preview;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(previewprotocol::kBusAddressVariable, bus.Address());
    preview.setProcessEnvironment(env);
    preview.setProcessChannelMode(QProcess::SeparateChannels);
    preview.start(GLIMMET_TEST_VARIANT_DIR "/Glimmet.app/Contents/MacOS/Glimmet", {"filepath", "English"});
    ASSERT_TRUE(preview.waitForStarted());
    EXPECT_TRUE(preview.waitForFinished(60000)) << "it ends at once";
    const QByteArray errors = preview.readAllStandardError();
    EXPECT_EQ(preview.exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains("refused")) << errors.toStdString();
    if (preview.state() != QProcess::NotRunning) {
        preview.kill();
        preview.waitForFinished();
    }
    squatter.closeWriteChannel();
    squatter.waitForFinished();
}

}  // namespace
