// The whole way with a real login user who is not root: the main program's side, as
// root, starts its private bus and the preview as that user (named by SUDO_USER and
// SUDO_UID, as sudo does); a found JPEG is shown there, and the preview's Recover click
// saves a byte-identical file that belongs to that user.
#include "CMacPreviewControl.h"
#include "CMacPreviewObj.h"
#include "PreviewProtocol.h"
#include "PreviewTestSupport.h"
#include "TestSupport.h"
#include "TestUser.h"
#include "UserFolders.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using previewtest::WaitFor;

namespace {

// Red grows by 4 per column and green by 5 per row, ending at 63 * 4 = 252 and 47 * 5 = 235, so
// both stay within a byte. JPEG loses detail, so the test compares these encoded bytes and never
// the pixels.
QByteArray Jpeg()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

TEST(PreviewAsLoginUser, AFoundJpegIsShownAndRecoveredForTheLoginUser)
{
    if (!testsupport::HaveTool("dbus-daemon") || !testsupport::HaveTool("setpriv"))
        GTEST_SKIP() << "dbus-daemon or setpriv is missing (Debian packages dbus, util-linux)";
    // Declared ahead of the environment settings and the folder, so the account outlives them:
    // locals are destroyed in reverse order.
    testsupport::TestUser user;
    if (!user.Made())
        GTEST_SKIP() << user.Reason();
    // A console user set by an earlier test would hide the one named by the environment below.
    platform::ClearConsoleUserForTests();
    testsupport::ScopedEnv sudoUser("SUDO_USER", user.Name().c_str());
    testsupport::ScopedEnv sudoUid("SUDO_UID", std::to_string(user.Uid()).c_str());
    testsupport::ScopedEnv pkexec("PKEXEC_UID", nullptr);
    uid_t loginUid = 0;
    gid_t loginGid = 0;
    ASSERT_TRUE(platform::ConsoleUserIds(&loginUid, &loginGid));
    // Checked before the bus or the preview starts, since every later ownership check rests on
    // this lookup.
    ASSERT_EQ(loginUid, user.Uid());

    testsupport::TempDir dir;
    const QString chosen = QString::fromStdString(dir.file("target"));
    QDir().mkpath(chosen);
    // A folder of the login user's, as saves are made with their rights.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
    // As root, mkpath leaves the folder root's until this call. Mode 0711 on the parent lets the
    // user pass through it but not list it.
    ASSERT_EQ(::chown(QFile::encodeName(chosen).constData(), user.Uid(), user.Gid()), 0);
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    // The driver outlives this test, so the path is captured by copy and the hooks are taken back
    // at the end.
    driver->SetFolderChooserForTests([chosen] { return chosen; });
    // The fixed time makes the save folder's name predictable: "Fennick 2024-01-02 at 03.04.05".
    driver->SetClockForTests([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });
    driver->SetInteractiveFinishForTests(false);
    {
        previewtest::Bridge bridge(GLIMMET_TEST_VARIANT_DIR);
        ASSERT_TRUE(bridge.Ready());

        // A JPEG found on a scanned volume, no longer at its origin: read into memory.
        const QByteArray jpeg = Jpeg();
        const QString origin = "/Vol/DCIM/IMG_0001.JPG";
        driver->SetRecoverSencesAndSourcePartition(static_cast<ENRecoverySences>(0), nullptr);
        driver->SetOriginFilePath(origin);
        driver->SetFileNameAndSize("IMG_0001.JPG", jpeg.size());
        driver->SetFileSuffix("JPG");
        driver->SetBaseFileInfo(nullptr);
        // Order matters: the region is made at the JPEG's size, filled, then handed over. The
        // driver keeps the size only for a region it made itself; a foreign pointer would count as
        // 0 bytes.
        char* region = driver->NewTempDataRegion(jpeg.size());
        std::copy(jpeg.begin(), jpeg.end(), region);
        driver->SetTempDataPointer(reinterpret_cast<unsigned char*>(region));
        driver->ShowFromMemory(origin);

        ASSERT_TRUE(WaitFor([&] { return previewtest::Shown(bridge.Bus()).value("kind") == "bytes"; }, 30000));
        // The preview reports a hash of what it received, so a match shows that the bytes crossed
        // between the processes whole.
        EXPECT_EQ(previewtest::Shown(bridge.Bus()).value("sha1"),
                  QCryptographicHash::hash(jpeg, QCryptographicHash::Sha1).toHex());
        const qint64 pid = previewtest::PreviewPid(bridge.Bus());
        EXPECT_EQ(previewtest::ProcessUid(pid), user.Uid()) << "the preview runs as the login user";
        // The bus daemon's own answer about the name's holder, beside the process's uid.
        EXPECT_EQ(bridge.Bus().interface()->serviceUid(previewprotocol::kGlimmetName).value(), user.Uid());
        // Without the program itself, only the mode word and the language remain: the file's path
        // does not show in the process list.
        EXPECT_EQ(previewtest::CommandLine(pid).mid(1), (QStringList{"startprocess", CMacPreviewObj::CurrentLanguage()}));

        // The click happens in the preview's process and the save is reported by the driver in
        // this one, so the file is opened only once the result is Saved.
        previewtest::Click(bridge.Bus(), "ClickRecover");
        const QString saved = chosen + "/Fennick 2024-01-02 at 03.04.05/IMG_0001.JPG";
        ASSERT_TRUE(WaitFor([&] { return driver->GetLastRecoverResult() == CMacPreviewObj::RecoverResult::Saved; },
                            30000));
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), jpeg) << "byte-identical";
        struct stat st {};
        // lstat judges the entry itself, so a link would not pass on its target's owner and mode.
        ASSERT_EQ(::lstat(QFile::encodeName(saved).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, user.Uid()) << "the saved file belongs to the login user";
        // The mask 07777 keeps the setuid, setgid and sticky bits too, so 0600 also means that
        // none of them is set.
        EXPECT_EQ(st.st_mode & 07777, 0600u) << "and to nobody else";
    }
    // The bridge's block has ended by now, so the bytes are released only after it is gone.
    driver->ReleaseTempData();
    driver->SetOriginFilePath(QString());
    driver->SetFolderChooserForTests(nullptr);
    driver->SetClockForTests(nullptr);
    driver->SetInteractiveFinishForTests(true);
}

}  // namespace
