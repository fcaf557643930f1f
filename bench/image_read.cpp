// Reads a disk image end to end through the engine's reader for its format, in 8 MiB
// pieces, and times it; then times `qemu-img convert -O raw IMAGE /tmp/x.raw` on the
// same file and prints both rates (MiB of virtual disk per second) side by side. The
// image file is read once beforehand so that both runs find it in the page cache;
// /tmp/x.raw is removed afterwards.
//
//   build/bench/image_read IMAGE
//
// Images of 1 GiB to run it on (a raw file of random data, converted; qemu-img writes a
// dynamic VHDX unless told otherwise):
//
//   dd if=/dev/urandom of=/tmp/d.raw bs=1M count=1024
//   qemu-img convert -f raw -O vhdx -o subformat=dynamic /tmp/d.raw /tmp/d.vhdx
//   qemu-img convert -f raw -O vmdk -o subformat=streamOptimized /tmp/d.raw /tmp/d.vmdk
//   build/bench/image_read /tmp/d.vhdx
//   build/bench/image_read /tmp/d.vmdk
//
// (`qemu-img create -f vhdx -o subformat=dynamic /tmp/e.vhdx 1G` makes an empty one,
// which measures only the unallocated path.)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FixedDisk.h"
#include "HddDisk.h"
#include "VirtualDisk.h"
#if __has_include("VhdDisk.h")
#include "VhdDisk.h"
#define IMAGE_READ_HAVE_VHD 1
#endif
#if __has_include("VhdxDisk.h")
#include "VhdxDisk.h"
#define IMAGE_READ_HAVE_VHDX 1
#endif
#if __has_include("VmdkDisk.h")
#include "VmdkDisk.h"
#define IMAGE_READ_HAVE_VMDK 1
#endif
#if __has_include("VdiDisk.h")
#include "VdiDisk.h"
#define IMAGE_READ_HAVE_VDI 1
#endif

extern char** environ;

namespace {

constexpr unsigned kChunkSectors = 16384;   // 8 MiB
constexpr double kMiB = 1024.0 * 1024.0;
const char kRawOut[] = "/tmp/x.raw";

// The reader the disk manager would create for kind; null when none is built in.
std::unique_ptr<CVirtualDisk> MakeReader(int kind, const std::string& path, const char** name) {
    switch (kind) {
    case DISK_IMAGE_UNKNOWN:
    case DISK_IMAGE_GPT:
    case DISK_IMAGE_MBR:
    case DISK_IMAGE_APM:
    case DISK_IMAGE_ENCRYPTED:
        *name = "CFixedDisk";
        return std::unique_ptr<CVirtualDisk>(new CFixedDisk(path));
    case DISK_IMAGE_PARALLELS:
        *name = "CHddDisk";
        return std::unique_ptr<CVirtualDisk>(new CHddDisk(path));
#ifdef IMAGE_READ_HAVE_VHD
    case DISK_IMAGE_VHD:
        *name = "CVhdDisk";
        return std::unique_ptr<CVirtualDisk>(new CVhdDisk(path));
#endif
#ifdef IMAGE_READ_HAVE_VHDX
    case DISK_IMAGE_VHDX:
        *name = "CVhdxDisk";
        return std::unique_ptr<CVirtualDisk>(new CVhdxDisk(path));
#endif
#ifdef IMAGE_READ_HAVE_VMDK
    case DISK_IMAGE_VMDK:
        *name = "CVmdkDisk";
        return std::unique_ptr<CVirtualDisk>(new CVmdkDisk(path));
#endif
#ifdef IMAGE_READ_HAVE_VDI
    case DISK_IMAGE_VDI:
        *name = "CVdiDisk";
        return std::unique_ptr<CVirtualDisk>(new CVdiDisk(path));
#endif
    default:
        return nullptr;
    }
}

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Reads the file once so that neither timed run pays for the first trip to the disk.
void WarmCache(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    std::vector<char> buffer(8 << 20);
    while (read(fd, buffer.data(), buffer.size()) > 0) {
    }
    close(fd);
}

// Runs argv (no shell); its exit status, or -1 when it could not be started.
int RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        fprintf(stderr, "cannot start %s: %s\n", argv[0], strerror(err));
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s IMAGE\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];

    int kind = 0;
    {
        CVirtualDisk probe(path);
        kind = probe.GetDiskImageHeader();
    }
    const char* name = "";
    std::unique_ptr<CVirtualDisk> reader = MakeReader(kind, path, &name);
    if (!reader) {
        printf("unsupported kind %d\n", kind);
        return 1;
    }
    int result = reader->Open(nullptr, 0);
    if (result != 0) {
        fprintf(stderr, "%s: open failed: %d\n", name, result);
        return 1;
    }
    // The raw reader's virtual disk is the file itself.
    unsigned long long total = reader->GetSectorCount() * 512ULL;
    if (dynamic_cast<CFixedDisk*>(reader.get())) total = static_cast<unsigned long long>(reader->GetLength());
    printf("image: %s\nkind: %d, reader %s, virtual size %.1f MiB\n", path.c_str(), kind, name, total / kMiB);
    if (total == 0) return 1;

    WarmCache(path);
    std::unique_ptr<char[]> buffer(new char[kChunkSectors * 512ULL]);
    auto start = std::chrono::steady_clock::now();
    for (unsigned long long done = 0; done < total;) {
        const unsigned long long want = std::min<unsigned long long>(kChunkSectors * 512ULL, total - done);
        const unsigned count = static_cast<unsigned>((want + 511) / 512);
        const int got = reader->ReadSector(done / 512, buffer.get(), count, 512);
        if (got < 0 || static_cast<unsigned long long>(got) < want) {
            fprintf(stderr, "%s: read at sector %llu gave %d\n", name, done / 512, got);
            return 1;
        }
        done += want;
    }
    const double engineSeconds = Seconds(start);
    reader->Release();

    start = std::chrono::steady_clock::now();
    const int status = RunProgram({"qemu-img", "convert", "-O", "raw", path, kRawOut});
    const double qemuSeconds = Seconds(start);
    unlink(kRawOut);

    printf("%-10s %10s %12s\n", "", "seconds", "MiB/s");
    printf("%-10s %10.3f %12.1f\n", "engine", engineSeconds, total / kMiB / engineSeconds);
    if (status == 0)
        printf("%-10s %10.3f %12.1f\n", "qemu-img", qemuSeconds, total / kMiB / qemuSeconds);
    else
        printf("%-10s %10s %12s   (qemu-img convert failed: %d)\n", "qemu-img", "-", "-", status);
    return 0;
}
