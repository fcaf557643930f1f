// Root's own files (sockets, temporary files, logs, the machine's file of disk units) lie
// only on a memory file system. The system root points at a tree on a disk whose run and
// dev/shm are plain folders: nothing of root's lands in them; a tmpfs mounted on one of
// them takes the files, /run first.
#include "CSingleApplication.h"
#include "PrivateRuntimeFolder.h"
#include "RootFiles.h"
#include "SharedUnits.h"
#include "SystemFacts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include <fcntl.h>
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

// The machine's file of disk units is root's too: in memory only, where every process of
// the machine finds it (/run when it is a tmpfs, under the name it always had there; else
// root's own folder in /dev/shm), never in a run folder on a disk, and none at all where
// the shared memory folder's name was taken first.
TEST(RootMemoryFolders, TheMachinesDiskUnitsLieOnlyInMemory)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root keeps the machine's units";
    struct Case {
        const char* name;
        const char* mounted;   // "" none
        const char* mode;
        const char* planted;   // below dev/shm: "folder" another user's fennick-0, "link" a link there
        const char* file;      // expected below the root; "" none
    };
    const Case cases[] = {
        {"neither run nor dev/shm is in memory", "", "", "", ""},
        {"run is a tmpfs", "run", "0755", "", "/run/fennick-disk-units"},
        {"dev/shm is a tmpfs", "dev/shm", "1777", "", "/dev/shm/fennick-0/disk-units"},
        {"dev/shm's name is another user's folder", "dev/shm", "1777", "folder", ""},
        {"dev/shm's name is a link", "dev/shm", "1777", "link", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiskSystemTree tree;
        if (InMemory(tree.root))
            GTEST_SKIP() << "the temporary folder is in memory; the test needs one on a disk";
        std::string why;
        if (*c.mounted != '\0' && !tree.MountMemory(c.mounted, c.mode, &why))
            GTEST_SKIP() << why;
        const std::string target = tree.dir.file("target");
        ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
        const std::string planted = tree.root + "/dev/shm/fennick-0";
        if (std::string(c.planted) == "folder") {
            ASSERT_EQ(mkdir(planted.c_str(), 0700), 0);
            ASSERT_EQ(chown(planted.c_str(), 65534, 65534), 0);
        } else if (std::string(c.planted) == "link") {
            ASSERT_EQ(symlink(target.c_str(), planted.c_str()), 0);
        }
        const std::string expected = *c.file == '\0' ? std::string() : tree.root + c.file;
        EXPECT_EQ(platform::SharedUnits::MachinePath(&why), expected) << why;
        {
            platform::SharedUnits units;
            EXPECT_EQ(units.ok(), !expected.empty());
            units.Write({{"loop9", "an identity", 3}});
        }
        if (!expected.empty()) {
            struct stat st {};
            ASSERT_EQ(lstat(expected.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, 0u);
            EXPECT_EQ(st.st_mode & 022, 0u);
            EXPECT_TRUE(InMemory(expected));
            EXPECT_EQ(testsupport::ReadFile(expected), "3\tloop9\tan identity\n");
        }
        EXPECT_TRUE(Entries(target).empty());
        if (std::string(c.mounted) != "run") {
            EXPECT_TRUE(Entries(tree.root + "/run").empty());
        }
        if (*c.mounted == '\0') {
            EXPECT_TRUE(Entries(tree.root + "/dev/shm").empty());
        }
    }
}

// Where the name is in memory but the file is not (one bound over it from a disk), or a
// file is named in a folder on a disk, the units stay the process's own: nothing is made
// on the disk, and what is there is not believed.
TEST(RootMemoryFolders, AFileOfUnitsOnADiskIsNeitherMadeNorUsed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root keeps the machine's units";
    DiskSystemTree tree;
    if (InMemory(tree.root))
        GTEST_SKIP() << "the temporary folder is in memory; the test needs one on a disk";
    const std::string onDisk = tree.dir.file("units");
    platform::SharedUnits named(onDisk);
    EXPECT_FALSE(named.ok());
    struct stat st {};
    EXPECT_NE(lstat(onDisk.c_str(), &st), 0) << "made on a disk";

    std::string why;
    if (!tree.MountMemory("run", "0755", &why))
        GTEST_SKIP() << why;
    testsupport::WriteFile(onDisk, "3\tloop9\tplanted\n");
    const std::string name = tree.root + "/run/fennick-disk-units";
    testsupport::WriteFile(name, "");
    ASSERT_EQ(mount(onDisk.c_str(), name.c_str(), nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
    tree.mounts.push_back(name);
    platform::SharedUnits bound;
    EXPECT_FALSE(bound.ok());
    EXPECT_TRUE(bound.Read().empty());
}

// A look at the disks that changes no claim writes nothing: the file keeps its time and
// its contents; a changed claim is written.
TEST(RootMemoryFolders, TheFileOfUnitsIsWrittenOnlyWhenItsClaimsChange)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a tmpfs of the test's own needs root";
    DiskSystemTree tree;
    std::string why;
    if (!tree.MountMemory("run", "0755", &why))
        GTEST_SKIP() << why;
    const std::string path = tree.root + "/run/units";
    const std::vector<platform::UnitClaim> claims = {{"sda", "one", 1}, {"loop3", "two\tthree", 2}};
    const auto modified = [&] {
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0);
        return st.st_mtim.tv_sec;
    };
    const auto age = [&] {
        const struct timespec old[2] = {{1000, 0}, {1000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    };
    {
        platform::SharedUnits units(path);
        ASSERT_TRUE(units.ok());
        units.Write(claims);
    }
    const std::string written = testsupport::ReadFile(path);
    age();
    {
        platform::SharedUnits units(path);
        ASSERT_TRUE(units.ok());
        ASSERT_EQ(units.Read().size(), 2u);
        units.Write(units.Read());
        units.Write(claims);
    }
    EXPECT_EQ(modified(), 1000) << "the same claims were written again";
    EXPECT_EQ(testsupport::ReadFile(path), written);
    {
        platform::SharedUnits units(path);
        units.Write({claims[1]});
    }
    EXPECT_NE(modified(), 1000);
    EXPECT_EQ(testsupport::ReadFile(path), "2\tloop3\ttwo%09three\n");
}
