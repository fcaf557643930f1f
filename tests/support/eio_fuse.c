/* Serves one image file read-only through FUSE and answers EIO to every read that touches
 * one of the given bad stretches, the way a disk with unreadable sectors answers.
 *
 *   eio_fuse IMAGE MOUNTDIR [--bad FIRST:COUNT]... [--all-bad] [--log FILE] [--pid FILE]
 *
 * FIRST and COUNT are 512-byte sectors. The mount holds "disk.img" (the image, read with
 * direct I/O so every request reaches this server at the size the reader asked for) and
 * "reads" ("total failed\n": the read requests served and failed so far). With --log, each
 * read request of the image is appended to FILE as a line "OFFSET SIZE FAILED" (bytes; FAILED
 * 1 when answered with EIO). Returns once
 * the mount stands and serves it from the background, single-threaded, until unmounted.
 * With --pid, the serving process's id is in FILE by the time this command returns (one
 * decimal line), so that whoever started it can signal it without looking for it among
 * the machine's processes. */
#define FUSE_USE_VERSION 31

#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <fuse_lowlevel.h>
#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

struct stretch {
    uint64_t first, end; /* bytes, end exclusive */
};

static int g_image = -1;
static off_t g_size;
static struct stretch* g_bad;
static size_t g_badCount;
static int g_allBad;
static unsigned long long g_reads, g_failed;
static FILE* g_log;

static const char kDisk[] = "/disk.img";
static const char kReads[] = "/reads";

static int touches_bad(uint64_t offset, uint64_t length) {
    if (g_allBad) return 1;
    for (size_t i = 0; i < g_badCount; ++i)
        if (offset < g_bad[i].end && g_bad[i].first < offset + length) return 1;
    return 0;
}

static int counters_text(char* out, size_t room) {
    return snprintf(out, room, "%llu %llu\n", g_reads, g_failed);
}

static int eio_getattr(const char* path, struct stat* st, struct fuse_file_info* fi) {
    (void)fi;
    memset(st, 0, sizeof(*st));
    if (strcmp(path, "/") == 0) {
        st->st_mode = S_IFDIR | 0555;
        st->st_nlink = 2;
        return 0;
    }
    if (strcmp(path, kDisk) == 0) {
        st->st_mode = S_IFREG | 0444;
        st->st_nlink = 1;
        st->st_size = g_size;
        return 0;
    }
    if (strcmp(path, kReads) == 0) {
        char text[64];
        st->st_mode = S_IFREG | 0444;
        st->st_nlink = 1;
        st->st_size = counters_text(text, sizeof(text));
        return 0;
    }
    return -ENOENT;
}

static int eio_readdir(const char* path, void* buf, fuse_fill_dir_t fill, off_t offset,
                       struct fuse_file_info* fi, enum fuse_readdir_flags flags) {
    (void)offset;
    (void)fi;
    (void)flags;
    if (strcmp(path, "/") != 0) return -ENOENT;
    fill(buf, ".", NULL, 0, 0);
    fill(buf, "..", NULL, 0, 0);
    fill(buf, kDisk + 1, NULL, 0, 0);
    fill(buf, kReads + 1, NULL, 0, 0);
    return 0;
}

static int eio_open(const char* path, struct fuse_file_info* fi) {
    if (strcmp(path, kDisk) != 0 && strcmp(path, kReads) != 0) return -ENOENT;
    if ((fi->flags & O_ACCMODE) != O_RDONLY) return -EROFS;
    fi->direct_io = 1;
    return 0;
}

static int eio_read(const char* path, char* buf, size_t size, off_t offset,
                    struct fuse_file_info* fi) {
    (void)fi;
    if (strcmp(path, kReads) == 0) {
        char text[64];
        int length = counters_text(text, sizeof(text));
        if (offset >= length) return 0;
        size_t n = (size_t)(length - offset) < size ? (size_t)(length - offset) : size;
        memcpy(buf, text + offset, n);
        return (int)n;
    }
    if (strcmp(path, kDisk) != 0) return -ENOENT;
    ++g_reads;
    if (offset >= g_size) return 0;
    if ((off_t)size > g_size - offset) size = (size_t)(g_size - offset);
    const int bad = touches_bad((uint64_t)offset, size);
    if (g_log) {
        fprintf(g_log, "%lld %zu %d\n", (long long)offset, size, bad);
        fflush(g_log);
    }
    if (bad) {
        ++g_failed;
        return -EIO;
    }
    size_t done = 0;
    while (done < size) {
        ssize_t got = pread(g_image, buf + done, size - done, offset + (off_t)done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -errno;
        if (got == 0) break;
        done += (size_t)got;
    }
    return (int)done;
}

static const struct fuse_operations kOperations = {
    .getattr = eio_getattr,
    .open = eio_open,
    .read = eio_read,
    .readdir = eio_readdir,
};

static int usage(void) {
    fprintf(stderr, "usage: eio_fuse IMAGE MOUNTDIR [--bad FIRST:COUNT]... [--all-bad] [--log FILE] [--pid FILE]\n");
    return 2;
}

/* Writes the whole of `text` to `fd`; 0 when it was written. */
static int write_all(int fd, const char* text, size_t length) {
    while (length > 0) {
        ssize_t put = write(fd, text, length);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return -1;
        text += put;
        length -= (size_t)put;
    }
    return 0;
}

/* Serves the mounted `fuse` from a child that leaves this session, as fuse_main does, but
 * the child first writes its id into `pidFd` (when not -1). This process returns 0 once
 * the child serves, 1 when it could not start or write its id (it then unmounted). */
static int serve_in_background(struct fuse* fuse, int pidFd) {
    int ready[2];
    if (pipe(ready) != 0) {
        perror("pipe");
        return 1;
    }
    pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return 1;
    }
    if (child > 0) {
        /* A byte once the child serves; the end of the pipe when it gave up and ended. */
        char byte;
        ssize_t got;
        close(ready[1]);
        do {
            got = read(ready[0], &byte, 1);
        } while (got < 0 && errno == EINTR);
        _exit(got == 1 ? 0 : 1);
    }
    close(ready[0]);
    int failed = 0;
    if (pidFd >= 0) {
        char text[32];
        int length = snprintf(text, sizeof(text), "%ld\n", (long)getpid());
        failed = write_all(pidFd, text, (size_t)length) != 0 || close(pidFd) != 0;
        if (failed) perror("--pid");
    }
    struct fuse_session* session = fuse_get_session(fuse);
    if (!failed) failed = fuse_set_signal_handlers(session) != 0;
    if (failed) {
        fuse_unmount(fuse);
        fuse_destroy(fuse);
        return 1;
    }
    /* Away from the caller's session, folder and terminal, as a daemon is. */
    setsid();
    if (chdir("/") != 0) perror("chdir");
    int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        if (null > 2) close(null);
    }
    if (write_all(ready[1], "1", 1) != 0) {
        fuse_remove_signal_handlers(session);
        fuse_unmount(fuse);
        fuse_destroy(fuse);
        return 1;
    }
    close(ready[1]);
    int result = fuse_loop(fuse);
    fuse_remove_signal_handlers(session);
    fuse_unmount(fuse);
    fuse_destroy(fuse);
    return result == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    g_image = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (g_image < 0) {
        perror(argv[1]);
        return 1;
    }
    struct stat st;
    if (fstat(g_image, &st) != 0 || !S_ISREG(st.st_mode)) {
        fprintf(stderr, "%s: not a regular file\n", argv[1]);
        return 1;
    }
    g_size = st.st_size;
    g_bad = calloc((size_t)argc, sizeof(*g_bad));
    if (!g_bad) return 1;
    int pidFd = -1;
    for (int i = 3; i < argc; ++i) {
        if (strcmp(argv[i], "--all-bad") == 0) {
            g_allBad = 1;
        } else if (strcmp(argv[i], "--log") == 0 && i + 1 < argc) {
            g_log = fopen(argv[++i], "a");
            if (!g_log) {
                perror(argv[i]);
                return 1;
            }
        } else if (strcmp(argv[i], "--pid") == 0 && i + 1 < argc && pidFd < 0) {
            pidFd = open(argv[++i], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
            if (pidFd < 0) {
                perror(argv[i]);
                return 1;
            }
        } else if (strcmp(argv[i], "--bad") == 0 && i + 1 < argc) {
            uint64_t first, count;
            char tail;
            if (sscanf(argv[++i], "%" SCNu64 ":%" SCNu64 "%c", &first, &count, &tail) != 2 ||
                count == 0 || first > (UINT64_MAX / 512) - count)
                return usage();
            g_bad[g_badCount].first = first * 512;
            g_bad[g_badCount].end = (first + count) * 512;
            ++g_badCount;
        } else {
            return usage();
        }
    }
    char* fuseArgv[] = {argv[0], "-o", "ro,default_permissions,fsname=eio_fuse", NULL};
    struct fuse_args fuseArgs = FUSE_ARGS_INIT(3, fuseArgv);
    struct fuse* fuse = fuse_new(&fuseArgs, &kOperations, sizeof(kOperations), NULL);
    fuse_opt_free_args(&fuseArgs);
    if (!fuse) return 1;
    if (fuse_mount(fuse, argv[2]) != 0) {
        fuse_destroy(fuse);
        return 1;
    }
    return serve_in_background(fuse, pidFd);
}
