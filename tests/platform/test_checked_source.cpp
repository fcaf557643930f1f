// The opener of sources named by the user: what is opened is what was checked, and
// without /proc (no way to reopen the checked node) nothing is opened by name instead.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "CheckedSource.h"
#include "OpenWitness.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

TEST(CheckedSource, KindsAndErrors) {
    TempDir dir;
    WriteFile(dir.file("image.raw"), std::string(4096, 'x'));
    ASSERT_EQ(symlink("image.raw", dir.file("disk.img").c_str()), 0);
    ASSERT_EQ(symlink("missing.raw", dir.file("dangling.img").c_str()), 0);
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    const struct {
        std::string path;
        int err;   // 0: opens
    } cases[] = {
        {dir.file("image.raw"), 0},
        {dir.file("disk.img"), 0},
        {dir.file("dangling.img"), ENOENT},
        {dir.path(), EISDIR},
        {dir.file("pipe"), EINVAL},
        {"/dev/zero", EINVAL},
        {"", ENOENT},
    };
    for (const auto& c : cases) {
        std::string why;
        errno = 0;
        const int fd = platform::OpenCheckedSource(c.path, &why);
        if (c.err == 0) {
            ASSERT_GE(fd, 0) << c.path << ": " << why;
            // Read-only, blocking: the reader's later reads wait for the device as usual.
            const int flags = fcntl(fd, F_GETFL);
            EXPECT_EQ(flags & O_ACCMODE, O_RDONLY) << c.path;
            EXPECT_EQ(flags & O_NONBLOCK, 0) << c.path;
            EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << c.path;
            char first = 0;
            EXPECT_EQ(read(fd, &first, 1), 1);
            EXPECT_EQ(first, 'x');
            close(fd);
        } else {
            EXPECT_EQ(fd, -1) << c.path;
            EXPECT_EQ(errno, c.err) << c.path;
            EXPECT_FALSE(why.empty()) << c.path;
        }
    }
}

// With /proc gone (a mount name space of a child of our own), a regular file is refused
// with a reason, rather than opened by its name, and a FIFO's writer still waits.
TEST(CheckedSource, WithoutProcNothingIsOpened) {
    if (geteuid() != 0) GTEST_SKIP() << "a mount name space without /proc needs root";
    TempDir dir;
    WriteFile(dir.file("image.raw"), std::string(4096, 'x'));
    BlockedFifoWriter writer(dir.file("pipe"));
    ASSERT_TRUE(writer.ok());
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // 'S' no name space here (skip), 'P' /proc still there, 'F' a file opened, 'K' ok.
        char answer = 'K';
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            umount2("/proc", MNT_DETACH) != 0) {
            answer = 'S';
        } else if (access("/proc/self/fd", F_OK) == 0) {
            answer = 'P';
        } else {
            for (const char* name : {"image.raw", "pipe"}) {
                std::string why;
                errno = 0;
                const int fd = platform::OpenCheckedSource(dir.file(name), &why);
                if (fd >= 0 || errno != ENOSYS || why.find("/proc is not mounted") == std::string::npos)
                    answer = 'F';
            }
        }
        (void)!write(pipeFds[1], &answer, 1);
        _exit(0);
    }
    close(pipeFds[1]);
    char answer = 0;
    const ssize_t got = read(pipeFds[0], &answer, 1);
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1);
    if (answer == 'S') GTEST_SKIP() << "no private mount name space can be made here";
    EXPECT_NE(answer, 'P') << "/proc was still there after it was unmounted";
    EXPECT_EQ(answer, 'K') << "a source was opened, or refused without the reason, without /proc";
    EXPECT_FALSE(writer.Released(std::chrono::seconds(1))) << "the FIFO was opened";
}

}  // namespace
