// Saving the one file a Recover click in the preview asks for, called as the bridge
// calls it: the match of the request, the sources (the file on disk, the in-memory copy,
// reads from the engine, the threaded copy of a large file), the dated folder, safe and
// numbered names, failures that say so and leave nothing, and the hand-over to the user.
#include "CComDialog.h"
#include "CMacPreviewObj.h"
#include "CPreviewQObj.h"
#include "CRecoverFiles.h"
#include "PreviewTestSupport.h"
#include "SafeOutput.h"
#include "SaveFolderCheck.h"
#include "TestSupport.h"
#include "OpenForLoginUser.h"
#include "UserFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QTranslator>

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
        // The save is made as the login user below, in a folder of theirs.
        ::chmod(dir.path().c_str(), 0711);
        if (::geteuid() == 0) {
            EXPECT_EQ(::chown(chosen.toLocal8Bit().constData(), 4242, 4343), 0);
        }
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
    std::string Saved(const QString& name, const QString& dated = kDated) const
    {
        return testsupport::ReadFile((chosen + "/" + dated + "/" + name).toStdString());
    }
    QStringList Entries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    static mode_t ModeOf(const QString& path)
    {
        struct stat st {};
        return ::lstat(path.toLocal8Bit().constData(), &st) == 0 ? (st.st_mode & 07777) : 07777;
    }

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
    // A token handed out for an earlier file, the record's address, and near misses.
    const QString earlier = driver->CurrentFileToken();
    Current(&record);
    const QString token = driver->CurrentFileToken();
    for (const QString& wrong : {earlier, token + "0", " " + token, QString(), QString::number(quintptr(&record))})
        driver->RecoverOneFileByAddr(wrong);
    EXPECT_EQ(choices, 0);
    EXPECT_FALSE(QFileInfo::exists(chosen + "/" + kDated));
}

// A saved file keeps the found file's date, from memory and from the engine alike; and
// when no file manager can be opened the end is still told, with the folder named.
TEST_F(SingleFileRecover, SavedFileKeepsItsDateAndTheEndIsToldWithoutAFileManager)
{
    FakeFileInfo record("/Vol/pics", "a.jpg", 5000);
    record.mtime = 1262304000;   // 2010-01-01
    Current(&record);
    char* region = driver->NewTempDataRegion(5000);
    const std::string content = previewtest::Content(0, 5000);
    std::copy(content.begin(), content.end(), region);
    driver->SetTempDataPointer(reinterpret_cast<unsigned char*>(region));
    driver->SetInteractiveFinishForTests(true);
    platform::app::SetUrlHandlerForTests([](const QUrl&) { return false; });
    QStringList told;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<CComDialog*>(top); box && box->isVisible()) {
                auto* body = box->findChild<QLabel*>(QStringLiteral("label_text"));
                told << (body ? body->text() : QString());
                box->hide();
            }
    });
    watch.start(10);

    driver->RecoverOneFile("/Vol/pics/a.jpg", 1);   // from memory
    driver->RecoverOneFile("/Vol/pics/a.jpg", 1);   // the copy is used up: from the engine
    watch.stop();
    platform::app::SetUrlHandlerForTests(nullptr);
    for (const QString& dated : {kDated, kDated + "_1"}) {
        EXPECT_EQ(QFileInfo(chosen + "/" + dated + "/a.jpg").lastModified().toSecsSinceEpoch(), 1262304000) << dated.toStdString();
    }
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[0].contains(chosen.section(QLatin1Char('/'), -1))) << told[0].toStdString();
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
    // file. Each save makes a folder of its own, also within the same second.
    driver->RecoverOneFile("/Vol/pics/a.jpg", 1);
    EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Saved);
    EXPECT_EQ(driver->GetLastRecoverPath(), chosen + "/" + kDated + "_1/a.jpg");
    EXPECT_TRUE(Saved("a.jpg", kDated + "_1") == content);
    driver->RecoverOneFileByAddr(driver->CurrentFileToken());
    EXPECT_TRUE(Saved("a.jpg", kDated + "_2") == content);
    EXPECT_EQ(Entries(chosen), QStringList({kDated, kDated + "_1", kDated + "_2"}));

    // Handed to the login user, owner-only.
    const QString saved = chosen + "/" + kDated + "/a.jpg";
    struct stat st {};
    ASSERT_EQ(::stat(saved.toLocal8Bit().constData(), &st), 0);
    if (::geteuid() == 0) {
        EXPECT_EQ(st.st_uid, 4242u);
        EXPECT_EQ(st.st_gid, 4343u);
        EXPECT_EQ(driver->GetLastHandOverNotice(), QString());
    }
    EXPECT_EQ(ModeOf(saved), 0600u);
    EXPECT_EQ(ModeOf(chosen + "/" + kDated), 0700u);
}

// The origin path is text from the disk: a FAT stick labelled "/" holding etc/shadow
// names "//etc/shadow". Whatever lies at such a path on this machine, the saved bytes are
// the engine's.
TEST_F(SingleFileRecover, OriginPathIsNeverReadAsAPathOfThisMachine)
{
    testsupport::WriteFile(dir.file("secret.txt"), "the machine's own file");
    const struct {
        std::string folder, name;
    } cases[] = {{"//etc", "shadow"}, {"//etc", "hostname"}, {"/" + dir.path(), "secret.txt"}};
    for (const auto& c : cases) {
        FakeFileInfo record(c.folder, c.name, 700);
        Current(&record);
        driver->RecoverOneFile(QString::fromStdString(c.folder + "/" + c.name), 1);
        EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Saved) << c.name;
        EXPECT_TRUE(testsupport::ReadFile(driver->GetLastRecoverPath().toStdString()) == previewtest::Content(0, 700))
            << c.folder << "/" << c.name << " was read from this machine";
        EXPECT_EQ(driver->LiveOriginPath(), QString());
    }
}

TEST_F(SingleFileRecover, DatedFolderThatExistsIsNeverReused)
{
    // Somebody else's folder of the name the save would take, open to everybody.
    const QString planted = chosen + "/" + kDated;
    ASSERT_TRUE(QDir().mkpath(planted));
    ASSERT_EQ(::chmod(planted.toLocal8Bit().constData(), 0777), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(planted.toLocal8Bit().constData(), 65534, 65534), 0);
    }
    FakeFileInfo record("/Vol", "a.bin", 3);
    Current(&record);
    driver->RecoverOneFileByAddr(driver->CurrentFileToken());
    EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Saved);
    EXPECT_EQ(driver->GetLastRecoverPath(), chosen + "/" + kDated + "_1/a.bin");
    EXPECT_EQ(Entries(planted), QStringList());
    EXPECT_EQ(ModeOf(chosen + "/" + kDated + "_1"), 0700u);
}

// The folder checked is the folder written: a folder of the chosen path swapped for a
// link once the check has opened it leads the save nowhere else.
TEST_F(SingleFileRecover, ALinkPutInPlaceOfAFolderAfterTheCheckOpenedItIsNotFollowed)
{
    const std::string a = dir.file("a"), moved = dir.file("a moved"), elsewhere = dir.file("elsewhere");
    for (const std::string& folder : {a, a + "/b", elsewhere, elsewhere + "/b"}) {
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0) << folder;
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(folder.c_str(), 4242, 4343), 0) << folder;
        }
    }
    chosen = QString::fromStdString(a + "/b");
    SaveFolderCheck::Seams seams;
    // The last moment before the save that a test can reach: the checks, once the chosen
    // folder is open.
    seams.freeSpace = [&](const QString&) {
        EXPECT_EQ(::rename(a.c_str(), moved.c_str()), 0);
        EXPECT_EQ(::symlink(elsewhere.c_str(), a.c_str()), 0);
        return quint64(1) << 30;
    };
    SaveFolderCheck::SetSeamsForTests(seams);
    FakeFileInfo record("/Vol", "a.bin", 3);
    Current(&record);
    driver->RecoverOneFileByAddr(driver->CurrentFileToken());
    SaveFolderCheck::SetSeamsForTests({});
    EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Saved) << driver->GetLastFailure().toStdString();
    EXPECT_EQ(Entries(QString::fromStdString(elsewhere + "/b")), QStringList());
    EXPECT_EQ(Entries(QString::fromStdString(moved + "/b")), QStringList{kDated});
    EXPECT_EQ(Entries(QString::fromStdString(moved + "/b/") + kDated), QStringList{QStringLiteral("a.bin")});
}

TEST_F(SingleFileRecover, FailedHandOverIsSaidInTheClosingMessage)
{
    SafeOutput::SetHandOverForTests([](const QString&) { return SafeOutput::HandOverFailed; });
    FakeFileInfo record("/Vol", "a.bin", 3);
    Current(&record);
    driver->RecoverOneFileByAddr(driver->CurrentFileToken());
    SafeOutput::SetHandOverForTests(nullptr);
    EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Saved);
    EXPECT_EQ(driver->GetLastHandOverNotice(),
              QStringLiteral("The recovered files could not be given to your user account. You may need administrator "
                             "rights to open \"%1\".")
                  .arg(chosen + "/" + kDated));
}

TEST_F(SingleFileRecover, NamesFromTheDiskStayInsideTheDatedFolder)
{
    const struct {
        const char* name;
        const char* saved;
    } cases[] = {{".profile", "profile"}, {"../../x", "__x"}, {"...", "_"}, {"a/b", "a_b"}};
    QStringList folders;
    for (const auto& c : cases) {
        FakeFileInfo record("/Vol", c.name, 3);
        Current(&record);
        driver->RecoverOneFileByAddr(driver->CurrentFileToken());
        EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Saved) << c.name;
        const QFileInfo saved(driver->GetLastRecoverPath());
        EXPECT_EQ(saved.fileName(), QString::fromUtf8(c.saved)) << c.name;
        EXPECT_TRUE(testsupport::ReadFile(saved.filePath().toStdString()) == previewtest::Content(0, 3)) << c.name;
        folders << saved.dir().dirName();
    }
    EXPECT_EQ(folders, QStringList({kDated, kDated + "_1", kDated + "_2", kDated + "_3"}));
    // Nothing anywhere but in the dated folders.
    EXPECT_EQ(Entries(chosen), folders);
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"target"}));
}

TEST_F(SingleFileRecover, ChosenFolderWithTrailingSlashGetsNoDoubleSlash)
{
    chosen += "/";
    FakeFileInfo record("/Vol", "a.bin", 3);
    Current(&record);
    driver->RecoverOneFileByAddr(driver->CurrentFileToken());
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
        driver->RecoverOneFileByAddr(driver->CurrentFileToken());
        EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Failed) << c.what;
        EXPECT_FALSE(QFileInfo::exists(chosen + "/" + kDated)) << c.what << ": nothing is left behind";
    }
}

// The preview copy stops where the reader runs dry or fails and keeps zeros after what
// arrived. Recover from the preview saves such a copy never: it reads the engine again,
// which saves the file only when every byte comes (and fails, leaving nothing, when the
// reader ends early again). A whole copy is saved as it is, without reading again.
TEST_F(SingleFileRecover, PreviewCopyThatEndedEarlyIsNeverSavedAsTheFile)
{
    const long long size = 8192;
    const struct {
        const char* what;
        long long dryAt, failAt;
        bool readerHealsBeforeRecover;
        bool saved;
    } cases[] = {
        {"reader delivers 4096 of 8192", 4096, -1, false, false},
        {"reader fails at once", -1, 0, false, false},
        {"reader delivers nothing", 0, -1, false, false},
        {"reader ran dry during the copy only", 4096, -1, true, true},
        {"whole copy", -1, -1, false, true},
    };
    int savedSoFar = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFileInfo record("/Vol/docs", "report.pdf", size);
        record.dryAt = c.dryAt;
        record.failAt = c.failAt;
        Current(&record);
        CPreviewQObj copy;
        copy.SetFileInfo(&record);
        copy.SetTargetPath(QString::fromStdString(dir.file("preview-copy.pdf")));
        copy.MacRecoverOneFileDoc();
        ASSERT_NE(driver->GetTempDataPointer(), nullptr) << "the copy is there, whole or not";
        ASSERT_EQ(driver->GetTempDataSize(), size);
        if (c.readerHealsBeforeRecover)
            record.dryAt = -1;
        const size_t readsBefore = record.Requests().size();

        driver->RecoverOneFile("/Vol/docs/report.pdf", 1);
        if (!c.saved) {
            EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Failed);
            EXPECT_FALSE(driver->GetLastFailure().isEmpty());
            EXPECT_GT(record.Requests().size(), readsBefore) << "the engine was asked, not the copy";
            EXPECT_EQ(Entries(chosen).size(), savedSoFar) << "no file and no folder is left";
            continue;
        }
        ++savedSoFar;
        EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Saved);
        EXPECT_TRUE(testsupport::ReadFile(driver->GetLastRecoverPath().toStdString()) ==
                    previewtest::Content(0, size))
            << "every byte as read, no zeros";
        if (c.readerHealsBeforeRecover)
            EXPECT_GT(record.Requests().size(), readsBefore) << "read again from the engine";
        else
            EXPECT_EQ(record.Requests().size(), readsBefore) << "saved from the whole copy";
        EXPECT_EQ(Entries(chosen).size(), savedSoFar);
    }
}

// The failure the closing box tells is in the interface language, like the rest of it.
TEST_F(SingleFileRecover, FailureIsToldInTheInterfaceLanguage)
{
    FakeFileInfo record("/Vol", "bad.bin", 100);
    record.failAt = 0;
    Current(&record);
    driver->RecoverOneFileByAddr(driver->CurrentFileToken());
    const QString english = driver->GetLastFailure();
    ASSERT_FALSE(english.isEmpty());
    for (const char* language : {"Chinese", "ChineseTW", "Dutch", "French", "German", "Italian", "Japanese",
                                 "Portuguese", "Spanish"}) {
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QStringLiteral(FENNICK_MACOS_DIR "/Language/%1.qm").arg(language)));
        QCoreApplication::installTranslator(&catalogue);
        driver->RecoverOneFileByAddr(driver->CurrentFileToken());
        const QString shown = driver->GetLastFailure();
        QCoreApplication::removeTranslator(&catalogue);
        EXPECT_NE(shown, english) << language << ": not translated";
        EXPECT_TRUE(shown.contains(QStringLiteral("bad.bin"))) << language << ": " << shown.toStdString();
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
    driver->RecoverOneFileByAddr(driver->CurrentFileToken());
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
    driver->RecoverOneFileByAddr(driver->CurrentFileToken());
    user.stop();
    EXPECT_FALSE(seen.isNull());
    EXPECT_EQ(driver->GetLastRecoverResult(), CMacPreviewObj::RecoverResult::Stopped);
    EXPECT_LT(record.Requests().size(), 13u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull());
    EXPECT_FALSE(QFileInfo::exists(chosen + "/" + kDated)) << "no partial file, no empty folder";
}

}  // namespace
