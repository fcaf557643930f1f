// asr: restores a raw disk image onto a partition, with the target's command line and
// conversation:
//
//   asr -source IMAGE -target /dev/diskNsM -erase
//
// It asks "[ny]:" before erasing the target and reads the answer from standard input,
// prints "Restoring", then about a hundred progress chunks (dots, and the percentage at
// every tenth), each flushed on its own. The image is copied byte for byte, through one
// descriptor of the partition, opened exclusively and checked to be a partition of the
// disk that was checked, of the same attachment (OpenCheckedDevice).
//
// Test seam: FENNICK_ASR_FAIL_AFTER=N makes the write fail after N of the hundred
// slices, as a failing drive would.
#include "DiskIdentity.h"
#include "Disks.h"
#include "StandIn.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kTool[] = "asr";

bool ReadAnswer()
{
    std::string line;
    char c;
    while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n')
        line.push_back(c);
    return line == "y" || line == "Y";
}

void Chunk(const char* text)
{
    fputs(text, stdout);
    fflush(stdout);
    // A pause lets the reader take each chunk on its own, as it does from the real tool.
    usleep(10000);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string source, target;
    bool erase = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "-source" || arg == "--source") && i + 1 < argc)
            source = argv[++i];
        else if ((arg == "-target" || arg == "--target") && i + 1 < argc)
            target = argv[++i];
        else if (arg == "-erase" || arg == "--erase")
            erase = true;
        else {
            fprintf(stderr, "%s: unknown option %s\n", kTool, arg.c_str());
            return 1;
        }
    }
    std::string whole, name;
    if (source.empty() || !erase || !platform::ParseDiskPath(target, &whole, &name) || whole == name) {
        fprintf(stderr, "usage: asr -source IMAGE -target /dev/diskNsM -erase\n");
        return 1;
    }
    platform::DiskIdentity checked;
    if (!standin::MayChangeDisk(kTool, whole, &checked))
        return 1;
    const std::string node = platform::Disks().DeviceNode(name);
    const int partition = atoi(name.c_str() + whole.size() + 1);
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (in < 0 || fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        printf("Validating source...\nCould not validate source - %s\n", in < 0 ? strerror(errno) : "not a file");
        return 1;
    }
    const unsigned long long imageSize = static_cast<unsigned long long>(st.st_size);
    printf("Validating target...done\nValidating source...done\n");
    printf("Erase contents of %s ()? [ny]: ", target.c_str());
    fflush(stdout);
    if (!ReadAnswer()) {
        printf("\nCould not restore - user cancelled\n");
        return 1;
    }
    // Held from here on: while it is open the node cannot come to name another attachment
    // of a loop device.
    const int held = standin::OpenCheckedDevice(kTool, node, checked, partition, O_RDONLY);
    const bool unmounted = held >= 0 && standin::UnmountDevice(node, false);
    const int out = unmounted ? standin::OpenCheckedDevice(kTool, standin::DescriptorPath(held), checked, partition,
                                                           O_WRONLY | O_EXCL)
                              : -1;
    if (held >= 0)
        close(held);
    unsigned long long targetSize = 0;
    if (out < 0 || ioctl(out, BLKGETSIZE64, &targetSize) != 0) {
        printf("Could not restore - the target %s cannot be opened\n", target.c_str());
        return 1;
    }
    printf("Validating sizes...");
    if (imageSize > targetSize) {
        printf("\nCould not restore - the image is larger than the target\n");
        return 1;
    }
    printf("done\n");
    Chunk("Restoring  ");
    const char* fault = getenv("FENNICK_ASR_FAIL_AFTER");
    const int failAfter = fault && *fault ? atoi(fault) : -1;
    std::vector<char> buffer(1 << 20);
    unsigned long long done = 0;
    for (int slice = 1; slice <= 100; ++slice) {
        if (slice - 1 == failAfter) {
            printf("\nCould not restore - Input/output error\n");
            return 1;
        }
        const unsigned long long end = imageSize * static_cast<unsigned long long>(slice) / 100;
        while (done < end) {
            const size_t want = static_cast<size_t>(std::min<unsigned long long>(buffer.size(), end - done));
            const ssize_t got = pread(in, buffer.data(), want, static_cast<off_t>(done));
            if (got <= 0 || !standin::WriteAllAt(out, buffer.data(), static_cast<size_t>(got), done)) {
                printf("\nCould not restore - %s\n", got <= 0 ? "the source cannot be read" : strerror(errno));
                return 1;
            }
            done += static_cast<unsigned long long>(got);
        }
        const std::string chunk = slice % 10 == 0 ? std::to_string(slice) : std::string(".");
        Chunk(chunk.c_str());
    }
    if (fsync(out) != 0 || close(out) != 0) {
        printf("\nCould not restore - %s\n", strerror(errno));
        return 1;
    }
    printf("\nRestored target device is %s.\n", target.c_str());
    return 0;
}
