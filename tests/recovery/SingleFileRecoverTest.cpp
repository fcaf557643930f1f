// Saving the one file a Recover click in the preview asks for, called as the bridge
// calls it: the match of the request, the sources (the file on disk, the in-memory copy,
// reads from the engine, the threaded copy of a large file), the dated folder, safe and
// numbered names, failures that say so and leave nothing, and the hand-over to the user.
#include "CMacPreviewObj.h"
#include "CRecoverFiles.h"
#include "PreviewTestSupport.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using previewtest::FakeFileInfo;

namespace {

const QString kDated = "Fennick 2024-01-02 at 03.04.05";

class SingleFileRecover : public ::testing::Test {
protected:
    void SetUp() override
    {
        chosen = QString::fromStdString(dir.path()) + "/target";
        QDir().mkpath(chosen);
        driver->SetFolderChooserForTests([this] {
            ++choices;
            return chosen;
        });
        driver->SetClockForTests([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });
        driver->SetInteractiveFinishForTests(false);
        platform::SetConsoleUserForTests(4242, 4343);
    }
    void TearDown() override
    {
        driver->ReleaseTempData();
        driver->SetBaseFileInfo(nullptr);
        driver->SetOriginFilePath(QString());
        driver->SetFolderChooserForTests(nullptr);
        driver->SetClockForTests(nullptr);
        driver->SetInteractiveFinishForTests(true);
        platform::ClearConsoleUserForTests();
    }
    // The state the result screen fills before a preview.
    void Current(FakeFileInfo* record)
    {
        const QString origin = QString::fromUtf8(record->GetPathA()) + "/" + QString::fromUtf8(record->GetFileNameA());
        driver->SetRecoverSencesAndSourcePartition(static_cast<ENRecoverySences>(0), nullptr);
        driver->SetOriginFilePath(origin);
        driver->SetFileNameAndSize(QString::fromUtf8(record->GetFileNameA()), record->GetSize());
        driver->SetBaseFileInfo(record);
    }
    std::string Saved(const QString& name) const
    {
        return testsupport::ReadFile((chosen + "/" + kDated + "/" + name).toStdString());
    }
    QStringList SavedNames() const { return QDir(chosen + "/" + kDated).entryList(QDir::Files | QDir::Hidden); }

    testsupport::TempDir dir;
    QString chosen;
    int choices = 0;
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
};

TEST_F(SingleFileRecover, RequestsForAnotherFileAreIgnored)
{
    FakeFileInfo record("/Vol/pics", "a.jpg", 10);
    Current(&record);
    driver->RecoverOneFile("/Vol/pics/b.jpg", 1);
    driver->RecoverOneFile("/Vol/pics/a.jpg ", 1);
    FakeFileInfo other("/Vol/pics", "a.jpg", 10);
    driver->RecoverOneFileByAddr(CMacPreviewObj::FileInfoToken(&other));
    driver->RecoverOneFileByAddr(CMacPreviewObj::FileInfoToken(&record) + "0");
    EXPECT_EQ(choices, 0);
    EXPECT_FALSE(QFileInfo::exists(chosen + "/" + kDated));
}

TEST_F(SingleFileRecover, FromMemoryThenFromTheEngineWithNumberedNames)
{
    FakeFileInfo record("/Vol/pics", "a.jpg", 5000);
    Current(&record);
    char* region = driver->NewTempDataRegion(5000);
    const std::string content = previewtest::Content(0, 5000);
    std::copy(content.begin(), content.end(), region);
    driver->SetTempDataPointer(reinterpret_cast<unsigned char*>(region));

    driver->RecoverOneFile("/Vol/pics/a.jpg", 1);
    EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Saved);
    EXPECT_EQ(driver->GetLastRecoverPath(), chosen + "/" + kDated + "/a.jpg");
    EXPECT_TRUE(Saved("a.jpg") == content);
    EXPECT_EQ(driver->GetTempDataPointer(), nullptr) << "the copy is used up";
    EXPECT_TRUE(record.Requests().empty());

    // The copy is gone: the second click reads the engine instead of leaving an empty
    // file, and a third clash gets the next number.
    driver->RecoverOneFile("/Vol/pics/a.jpg", 1);
    EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Saved);
    EXPECT_TRUE(Saved("a_1.jpg") == content);
    driver->RecoverOneFileByAddr(CMacPreviewObj::FileInfoToken(&record));
    EXPECT_TRUE(Saved("a_2.jpg") == content);
    EXPECT_EQ(SavedNames(), QStringList({"a.jpg", "a_1.jpg", "a_2.jpg"}));

    // Handed to the login user, owner read and write, nothing for anybody else added.
    struct stat st {};
    ASSERT_EQ(::stat((chosen + "/" + kDated + "/a.jpg").toLocal8Bit().constData(), &st), 0);
    if (::geteuid() == 0) {
        EXPECT_EQ(st.st_uid, 4242u);
        EXPECT_EQ(st.st_gid, 4343u);
    }
    EXPECT_EQ(st.st_mode & 0600, 0600u);
    EXPECT_EQ(st.st_mode & 0002, 0u);
}

TEST_F(SingleFileRecover, FileStillOnDiskIsCopiedFromThere)
{
    const std::string origin = dir.file("on disk.txt");
    testsupport::WriteFile(origin, "still here");
    FakeFileInfo record(dir.path(), "on disk.txt", 10);
    record.failAt = 0;  // the engine is not asked
    Current(&record);
    driver->RecoverOneFile(QString::fromStdString(origin), 1);
    EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Saved);
    EXPECT_EQ(Saved("on disk.txt"), "still here");
}

TEST_F(SingleFileRecover, NamesFromTheDiskStayInsideTheDatedFolder)
{
    const struct {
        const char* name;
        const char* saved;
    } cases[] = {{".profile", "profile"}, {"../../x", "__x"}, {"...", "_"}, {"a/b", "a_b"}};
    for (const auto& c : cases) {
        FakeFileInfo record("/Vol", c.name, 3);
        Current(&record);
        driver->RecoverOneFileByAddr(CMacPreviewObj::FileInfoToken(&record));
        EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Saved) << c.name;
        EXPECT_TRUE(Saved(c.saved) == previewtest::Content(0, 3)) << c.name;
    }
    // Nothing anywhere but in the dated folder.
    EXPECT_EQ(QDir(chosen).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList({kDated}));
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"target"}));
}

TEST_F(SingleFileRecover, ChosenFolderWithTrailingSlashGetsNoDoubleSlash)
{
    chosen += "/";
    FakeFileInfo record("/Vol", "a.bin", 3);
    Current(&record);
    driver->RecoverOneFileByAddr(CMacPreviewObj::FileInfoToken(&record));
    EXPECT_EQ(driver->GetLastRecoverPath(), chosen + kDated + "/a.bin");
    EXPECT_FALSE(driver->GetLastRecoverPath().contains("//"));
}

TEST_F(SingleFileRecover, FailedReadsReportFailureAndLeaveNothing)
{
    const struct {
        const char* what;
        long long failAt, dryAt;
        int overReport;
        long long size;
    } cases[] = {
        {"failed read", 0, -1, 0, 100},
        {"read that runs dry", -1, 0, 0, 100},
        {"reader claiming more than asked", -1, -1, 1, 100},
        {"size of 2^63 or more", -1, -1, 0, -1},
    };
    for (const auto& c : cases) {
        FakeFileInfo record("/Vol", "bad.bin", c.size);
        record.failAt = c.failAt;
        record.dryAt = c.dryAt;
        record.overReport = c.overReport;
        Current(&record);
        driver->RecoverOneFileByAddr(CMacPreviewObj::FileInfoToken(&record));
        EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Failed) << c.what;
        EXPECT_FALSE(QFileInfo::exists(chosen + "/" + kDated)) << c.what << ": nothing is left behind";
    }
}

// Large files go through the copy worker under the progress dialog; the test plays
// the user at that dialog.
TEST_F(SingleFileRecover, LargeFileIsCopiedOnAThreadUnderTheProgressDialog)
{
    const long long size = CMacPreviewObj::kLargeFileSize + 1;
    FakeFileInfo record("/Vol", "big.mov", size);
    Current(&record);
    QPointer<CRecoverFiles> seen;
    QTimer spy;
    QObject::connect(&spy, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<CRecoverFiles*>(w))
                seen = dialog;
    });
    spy.start(5);
    driver->RecoverOneFileByAddr(CMacPreviewObj::FileInfoToken(&record));
    spy.stop();
    EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Saved);
    EXPECT_FALSE(seen.isNull()) << "the progress dialog ran";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull()) << "and is gone afterwards";

    QFile saved(chosen + "/" + kDated + "/big.mov");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    ASSERT_EQ(saved.size(), size);
    bool same = true;
    for (long long offset = 0; offset < size && same; offset += 1 << 22) {
        const QByteArray part = saved.read(1 << 22);
        same = std::string(part.constData(), static_cast<size_t>(part.size())) == previewtest::Content(offset, part.size());
    }
    EXPECT_TRUE(same);
}

TEST_F(SingleFileRecover, StoppedLargeCopyClosesItsBoxAndLeavesNothing)
{
    const long long size = CMacPreviewObj::kLargeFileSize + 1;
    FakeFileInfo record("/Vol", "big.mov", size);
    Current(&record);
    QPointer<CRecoverFiles> seen;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<CRecoverFiles*>(w);
            if (dialog != nullptr && seen.isNull() && record.Requests().size() >= 2) {
                // Confirmed cancelling: the dialog's stop reaches the worker.
                seen = dialog;
                emit dialog->SignalRecoverStop();
            }
        }
    });
    user.start(5);
    driver->RecoverOneFileByAddr(CMacPreviewObj::FileInfoToken(&record));
    user.stop();
    EXPECT_FALSE(seen.isNull());
    EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Stopped);
    EXPECT_LT(record.Requests().size(), 13u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull());
    EXPECT_FALSE(QFileInfo::exists(chosen + "/" + kDated)) << "no partial file, no empty folder";
}

}  // namespace
