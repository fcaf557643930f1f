// Root's own files (sockets, temporary files, logs) lie only on a memory file system. The
// system root points at a tree on a disk whose run and dev/shm are plain folders: nothing
// of root's lands in them; a tmpfs mounted on one of them takes the files, /run first.
#include "CSingleApplication.h"
#include "PrivateRuntimeFolder.h"
#include "RootFiles.h"
#include "SystemFacts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include <linux/magic.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool InMemory(const std::string& path)
{
    struct statfs fs {};
    return ::statfs(path.c_str(), &fs) == 0 &&
           (static_cast<unsigned long>(fs.f_type) == TMPFS_MAGIC || static_cast<unsigned long>(fs.f_type) == RAMFS_MAGIC);
}

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const QString& name : QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        names.push_back(name.toStdString());
    return names;
}

// A system tree on a disk: run (0755) and dev/shm (sticky, open to all), both plain
// folders, and a bundle folder. Whatever it mounts it takes away again, also on failure.
struct DiskSystemTree {
    testsupport::TempDir dir;
    std::string root = dir.file("root");
    std::string app = dir.file("app");
    std::vector<std::string> mounts;

    DiskSystemTree()
    {
        EXPECT_EQ(mkdir(root.c_str(), 0755), 0);
        EXPECT_EQ(mkdir((root + "/run").c_str(), 0755), 0);
        EXPECT_EQ(mkdir((root + "/dev").c_str(), 0755), 0);
        EXPECT_EQ(mkdir((root + "/dev/shm").c_str(), 01777), 0);
        EXPECT_EQ(chmod((root + "/dev/shm").c_str(), 01777), 0);
        EXPECT_EQ(mkdir(app.c_str(), 0755), 0);
        platform::app::SetRuntimeBaseForTests(std::string());
        platform::SetSystemRoot(root);
    }
    ~DiskSystemTree()
    {
        platform::SetSystemRoot(std::string());
        for (auto it = mounts.rbegin(); it != mounts.rend(); ++it)
            umount2(it->c_str(), MNT_DETACH);
    }
    // A tmpfs on `relative` (mode as the folder had it); false (and why) when mounting
    // is not allowed here.
    bool MountMemory(const std::string& relative, const char* mode, std::string* why)
    {
        const std::string target = root + "/" + relative;
        const std::string options = std::string("size=4m,mode=") + mode;
        if (mount("fennick-test", target.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            *why = std::string("mounting a tmpfs: ") + std::strerror(errno);
            return false;
        }
        mounts.push_back(target);
        return true;
    }
};

}  // namespace

TEST(RootMemoryFolders, RootsFilesLieOnlyInMemoryNeverInARunFolderOnADisk)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "root's own folders are chosen only for root";
    struct Case {
        const char* name;
        const char* mounted;   // "" none
        const char* mode;
        bool shmIsLink;        // dev/shm replaced by a link to a memory folder
        const char* base;      // expected base below the root; "" none
    };
    const Case cases[] = {
        {"neither run nor dev/shm is in memory", "", "", false, ""},
        {"dev/shm is a link to a memory folder", "", "", true, ""},
        {"dev/shm is a tmpfs", "dev/shm", "1777", false, "/dev/shm"},
        {"run is a tmpfs", "run", "0755", false, "/run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiskSystemTree tree;
        if (InMemory(tree.root))
            GTEST_SKIP() << "the temporary folder is in memory; the test needs one on a disk";
        std::string why;
        if (*c.mounted != '\0' && !tree.MountMemory(c.mounted, c.mode, &why))
            GTEST_SKIP() << why;
        if (c.shmIsLink) {
            ASSERT_EQ(rmdir((tree.root + "/dev/shm").c_str()), 0);
            ASSERT_EQ(symlink("/dev/shm", (tree.root + "/dev/shm").c_str()), 0);
        }
        const std::string base = *c.base == '\0' ? std::string() : tree.root + c.base;
        EXPECT_EQ(platform::app::PrivateRuntimeBase(&why), base) << why;

        const std::string folder = platform::app::PrivateRuntimeFolder();
        const std::string sub = platform::app::PrivateRuntimeSubfolder("cache");
        const std::string temp = platform::app::PrivateTempFolder();
        if (base.empty()) {
            EXPECT_EQ(folder, "");
            EXPECT_EQ(sub, "");
            EXPECT_EQ(temp, "");
        } else {
            EXPECT_EQ(folder, base + "/fennick-0");
            EXPECT_EQ(sub, base + "/fennick-0/cache");
            EXPECT_EQ(temp, base + "/fennick-0-tmp");
            for (const std::string& made : {folder, sub, temp}) {
                struct stat st {};
                ASSERT_EQ(lstat(made.c_str(), &st), 0) << made;
                EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
                EXPECT_EQ(st.st_uid, 0u) << made;
                EXPECT_EQ(st.st_mode & 07777, 0700u) << made;
                EXPECT_TRUE(InMemory(made)) << made;
            }
        }

        // The logs: in memory whatever the machine offers, named to the engine, and
        // nothing in the bundle before the copy at exit.
        const testsupport::ScopedEnv engineLog("TARNWELL_LOG_FOLDER", nullptr);
        const QString logs = RootFiles::LogFolderForRun(QString::fromStdString(tree.app));
        ASSERT_FALSE(logs.isEmpty());
        EXPECT_TRUE(InMemory(logs.toStdString())) << logs.toStdString();
        EXPECT_EQ(qgetenv("TARNWELL_LOG_FOLDER"), logs.toLocal8Bit());
        if (!base.empty()) {
            EXPECT_TRUE(logs.startsWith(QString::fromStdString(base + "/fennick-0/Log-"))) << logs.toStdString();
        }
        EXPECT_TRUE(Entries(tree.app).empty());

        // The single-instance socket: in the private folder, or no check at all.
        {
            CSingleApplication guard;
            EXPECT_FALSE(guard.IsRunning());
            EXPECT_EQ(guard.IsListening(), !base.empty());
        }

        // Whatever lies on the disk got nothing.
        if (std::string(c.mounted) != "run") {
            EXPECT_TRUE(Entries(tree.root + "/run").empty());
        }
        if (std::string(c.mounted) != "dev/shm" && !c.shmIsLink) {
            EXPECT_TRUE(Entries(tree.root + "/dev/shm").empty());
        }
    }
}

// In the shared memory folder anyone may make names first: a link or someone else's
// folder under root's name is refused, and nothing is made through the link.
TEST(RootMemoryFolders, PlantedNamesInTheSharedMemoryFolderAreRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "root's own folders are chosen only for root";
    struct Case {
        const char* name;
        bool link;
    };
    for (const Case c : {Case{"a link to a root-only folder", true}, Case{"a folder of another user", false}}) {
        SCOPED_TRACE(c.name);
        DiskSystemTree tree;
        std::string why;
        if (!tree.MountMemory("dev/shm", "1777", &why))
            GTEST_SKIP() << why;
        const std::string planted = tree.root + "/dev/shm/fennick-0";
        const std::string target = tree.dir.file("target");
        ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
        if (c.link) {
            ASSERT_EQ(symlink(target.c_str(), planted.c_str()), 0);
        } else {
            ASSERT_EQ(mkdir(planted.c_str(), 0700), 0);
            ASSERT_EQ(chown(planted.c_str(), 65534, 65534), 0);
        }
        EXPECT_EQ(platform::app::PrivateRuntimeFolder(&why), "");
        EXPECT_EQ(platform::app::PrivateRuntimeSubfolder("cache"), "");
        EXPECT_TRUE(Entries(target).empty());
        EXPECT_TRUE(Entries(tree.root + "/run").empty());
    }
}
