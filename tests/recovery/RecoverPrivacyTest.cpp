// What other users of the machine can see of a save: the dated folder is made new for
// every save (a folder of that name planted beforehand is left alone), owner-only while
// the save runs and handed to the login user at the end; a hand-over that fails is said
// in the closing message. And many files of one name cost one create each.
#include "RecoverSupport.h"

#include "SafeOutput.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <memory>

using namespace recovertest;
using testsupport::TempDir;

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

// The save's login user is the test's own user, so the real hand-over can run anywhere.
struct OwnUserAsLoginUser {
    OwnUserAsLoginUser() { platform::SetConsoleUserForTests(geteuid(), getegid()); }
    ~OwnUserAsLoginUser()
    {
        platform::ClearConsoleUserForTests();
        SafeOutput::SetHandOverForTests(nullptr);
    }
};

struct Tree {
    std::deque<Record> records;
    TREEVIEWTYPE root;
    TREEVIEWTYPE* vol = nullptr;
    Tree()
    {
        root.bIsDir = true;
        root.nCheckState = Qt::Checked;
        vol = AddFolder(&root, QStringLiteral("VOL/Docs"));
    }
    Record& Add(const std::string& name, const std::string& content)
    {
        records.emplace_back("VOL/Docs", name, content);
        AddFile(vol, &records.back());
        return records.back();
    }
    long long Total() const
    {
        long long total = 0;
        for (const Record& r : records)
            total += static_cast<long long>(r.Content().size());
        return total;
    }
};

TEST(RecoverPrivacy, SavedDataIsOwnerOnlyDuringAndAfterTheSave)
{
    OwnUserAsLoginUser user;
    TempDir tmp;
    const QString out = QString::fromStdString(tmp.file("Fennick 2024-05-06 at 14.03.09"));
    Tree tree;
    tree.Add("first.txt", "first");
    Record& second = tree.Add("second.txt", "second");
    std::map<std::string, mode_t> during;
    second.beforeRead = [&](long long) {
        const std::string root = out.toStdString();
        during = {{"", ModeOf(root)}, {"VOL/", ModeOf(root + "/VOL")}, {"VOL/Docs/", ModeOf(root + "/VOL/Docs")},
                  {"VOL/Docs/first.txt", ModeOf(root + "/VOL/Docs/first.txt")},
                  {"VOL/Docs/second.txt", ModeOf(root + "/VOL/Docs/second.txt")}};
    };
    CRecoverFileThread writer(tree.Total(), &tree.root, out, RECOVER_STATUS_RUN, nullptr);
    SaveRun run;
    run.Go(writer);
    const std::map<std::string, mode_t> owner = {{"", 0700},
                                                 {"VOL/", 0700},
                                                 {"VOL/Docs/", 0700},
                                                 {"VOL/Docs/first.txt", 0600},
                                                 {"VOL/Docs/second.txt", 0600}};
    EXPECT_EQ(during, owner) << "readable by others while the save ran";
    std::map<std::string, mode_t> after;
    for (const auto& entry : owner)
        after[entry.first] = ModeOf(out.toStdString() + "/" + entry.first);
    EXPECT_EQ(after, owner);
    EXPECT_EQ(writer.GetHandOverResult(), SafeOutput::HandedOver);
    EXPECT_EQ(writer.GetResultMessage(), QStringLiteral("Files saved: 2. Files that could not be saved: 0."));
}

TEST(RecoverPrivacy, DatedFolderThatExistsIsNeverReused)
{
    OwnUserAsLoginUser user;
    TempDir tmp;
    const QString out = QString::fromStdString(tmp.file("Fennick 2024-05-06 at 14.03.09"));
    // Another user's folder of that name, waiting with open permissions; and a link.
    ASSERT_EQ(mkdir(out.toLocal8Bit().constData(), 0777), 0);
    ASSERT_EQ(chmod(out.toLocal8Bit().constData(), 0777), 0);
    const struct passwd* nobody = getpwnam("nobody");
    if (geteuid() == 0 && nobody != nullptr) {
        ASSERT_EQ(chown(out.toLocal8Bit().constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    ASSERT_EQ(symlink(tmp.path().c_str(), (out + "_1").toLocal8Bit().constData()), 0);

    Tree tree;
    tree.Add("a.txt", "data");
    CRecoverFileThread writer(tree.Total(), &tree.root, out, RECOVER_STATUS_RUN, nullptr);
    SaveRun run;
    run.Go(writer);
    EXPECT_EQ(writer.GetOutputFolder(), out + "_2");
    EXPECT_EQ(ListTree(out.toStdString()).size(), 0u) << "the planted folder was written into";
    EXPECT_EQ(ListTree((out + "_2").toStdString()),
              (std::map<std::string, std::string>{{"VOL/", ""}, {"VOL/Docs/", ""}, {"VOL/Docs/a.txt", "data"}}));
    EXPECT_EQ(ModeOf((out + "_2").toStdString()), 0700u);

    // The next save of the same second takes the next number.
    CRecoverFileThread again(tree.Total(), &tree.root, out, RECOVER_STATUS_RUN, nullptr);
    SaveRun second;
    second.Go(again);
    EXPECT_EQ(again.GetOutputFolder(), out + "_3");
}

TEST(RecoverPrivacy, FailedHandOverIsSaidInTheClosingMessage)
{
    OwnUserAsLoginUser user;
    QStringList asked;
    SafeOutput::SetHandOverForTests([&](const QString& folder) {
        asked << folder;
        return SafeOutput::HandOverFailed;
    });
    TempDir tmp;
    const QString out = QString::fromStdString(tmp.file("out <b>"));
    Tree tree;
    tree.Add("a.txt", "data");
    CRecoverFileThread writer(tree.Total(), &tree.root, out, RECOVER_STATUS_RUN, nullptr);
    SaveRun run;
    run.Go(writer);
    EXPECT_EQ(asked, QStringList({out}));
    EXPECT_EQ(writer.GetHandOverResult(), SafeOutput::HandOverFailed);
    const QString line = QStringLiteral("The recovered files could not be given to your user account. You may need "
                                        "administrator rights to open \"%1\".");
    EXPECT_EQ(writer.GetResultMessage(),
              QStringLiteral("Files saved: 1. Files that could not be saved: 0.\n") + line.arg(out));
    EXPECT_TRUE(writer.GetResultMessage(true).endsWith(line.arg(out.toHtmlEscaped())));
}

// N files of one name in one folder: each create is tried once, not 1, 2, ... N times.
TEST(RecoverPrivacy, TenThousandSameNamedFilesCostOneCreateEach)
{
    TempDir tmp;
    const QString out = QString::fromStdString(tmp.file("out"));
    constexpr int kFiles = 10000;
    Tree tree;
    for (int i = 0; i < kFiles; ++i)
        tree.Add("photo.jpg", "x");
    CRecoverFileThread writer(tree.Total(), &tree.root, out, RECOVER_STATUS_RUN, nullptr);
    const long long before = SafeOutput::CreateAttempts();
    SaveRun run;
    run.Go(writer);
    EXPECT_EQ(SafeOutput::CreateAttempts() - before, kFiles);
    EXPECT_EQ(writer.GetSavedCount(), kFiles);
    const QStringList names = QDir(out + "/VOL/Docs").entryList(QDir::Files);
    EXPECT_EQ(names.size(), kFiles);
    EXPECT_TRUE(names.contains(QStringLiteral("photo.jpg")));
    EXPECT_TRUE(names.contains(QStringLiteral("photo_9999.jpg")));
}

// Names already there (left by somebody else) are stepped over once, and remembered.
TEST(RecoverPrivacy, ClashMemoryStepsOverNamesThatExist)
{
    TempDir tmp;
    SafeOutput::UniqueFd dir(open(tmp.path().c_str(), O_RDONLY | O_DIRECTORY));
    for (const char* taken : {"a.txt", "a_1.txt", "a_3.txt"})
        testsupport::WriteFile(tmp.file(taken), "old");
    SafeOutput::ClashNumbers clashes;
    QStringList used;
    const long long before = SafeOutput::CreateAttempts();
    for (int i = 0; i < 3; ++i) {
        QString name;
        SafeOutput::UniqueFd fd = SafeOutput::CreateUniqueFile(dir.Get(), "a.txt", "a.txt", &name, nullptr, 0600, &clashes);
        ASSERT_TRUE(fd.Valid());
        used << name;
    }
    EXPECT_EQ(used, QStringList({"a_2.txt", "a_4.txt", "a_5.txt"}));
    EXPECT_EQ(SafeOutput::CreateAttempts() - before, 6);   // a, a_1, a_2 | a_3, a_4 | a_5
    EXPECT_EQ(testsupport::ReadFile(tmp.file("a_3.txt")), "old");
}

}  // namespace
