// Carves a disk image end to end through the raw-scan driver and times it, next to a
// plain sequential read of the same file in chunks of the same size, so the share of
// the analysis in the scan's time shows. Prints the files found per extension.
//
//   build/bench/carve IMAGE [--limits fileInfor.ini] [--chunk BYTES]
//
// The size limits come from fileInfor.ini beside the executable unless --limits names
// one (resources/fileInfor.ini in the source tree); without limits nothing is carved.
// A raw image of 1 GiB with pictures in it, to run it on:
//
//   dd if=/dev/urandom of=/tmp/c.raw bs=1M count=1024
//   for i in $(seq 0 99); do convert -seed $i -size 640x480 plasma: /tmp/p.jpg;
//     dd if=/tmp/p.jpg of=/tmp/c.raw bs=1M seek=$((i * 10)) conv=notrunc status=none; done
//   build/bench/carve /tmp/c.raw --limits resources/fileInfor.ini
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FixedDisk.h"
#include "RawParserFactory.h"
#include "RawRecover.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Counts the found files by extension; progress is not printed.
class Counter : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void* object) override {
        if (type != NOTIFY_FILE_FOUND || !object) return 0;
        const char* name = static_cast<IFileInfo*>(object)->GetFileNameA();
        const char* dot = name ? strrchr(name, '.') : nullptr;
        std::lock_guard<std::mutex> guard(m_mutex);
        ++m_byExtension[dot ? dot : "(none)"];
        return 0;
    }
    const std::map<std::string, long long>& ByExtension() const { return m_byExtension; }

private:
    std::mutex m_mutex;
    std::map<std::string, long long> m_byExtension;
};

// Reads the whole file in chunks of the given size; the bytes read, -1 on failure.
long long ReadThrough(const std::string& path, int chunk) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(chunk)]);
    long long total = 0;
    for (;;) {
        const ssize_t got = read(fd, buffer.get(), static_cast<size_t>(chunk));
        if (got < 0) {
            close(fd);
            return -1;
        }
        if (got == 0) break;
        total += got;
    }
    close(fd);
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path, limits;
    int chunk = CRawRecover::kRawChunkSize;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--limits" && i + 1 < argc) {
            limits = argv[++i];
        } else if (arg == "--chunk" && i + 1 < argc) {
            chunk = atoi(argv[++i]);
        } else if (path.empty() && arg.compare(0, 2, "--") != 0) {
            path = arg;
        } else {
            path.clear();
            break;
        }
    }
    if (path.empty()) {
        fprintf(stderr, "usage: %s IMAGE [--limits fileInfor.ini] [--chunk BYTES]\n", argv[0]);
        return 2;
    }
    if (!limits.empty()) CRawParserFactory::SetDefaultLimitsPath(limits);

    CFixedDisk image(path);
    if (image.Open(nullptr, 0) != 0) {
        fprintf(stderr, "%s: cannot open\n", path.c_str());
        return 1;
    }
    const long long size = image.GetLength();
    printf("image: %s, %.1f MiB, chunk %d bytes\n", path.c_str(), size / kMiB, chunk);

    // Once beforehand, so both timed runs find the file in the page cache.
    ReadThrough(path, chunk);
    auto start = std::chrono::steady_clock::now();
    const long long plain = ReadThrough(path, chunk);
    const double readSeconds = Seconds(start);

    Counter counter;
    start = std::chrono::steady_clock::now();
    const int result =
        CRawRecover::GetInstacne()->ScanData(static_cast<IDisk*>(&image), nullptr, RAW_SCAN_IMAGE, &counter, chunk);
    const double scanSeconds = Seconds(start);
    const long long scanned = CRawRecover::GetInstacne()->GetScanBytesRead();
    const int found = CRawRecover::GetInstacne()->GetFileCount();
    CRawRecover::GetInstacne()->FreeData();

    printf("%-10s %10s %12s\n", "", "seconds", "MiB/s");
    if (plain >= 0) printf("%-10s %10.3f %12.1f\n", "read", readSeconds, plain / kMiB / readSeconds);
    printf("%-10s %10.3f %12.1f\n", "carve", scanSeconds, scanned / kMiB / scanSeconds);
    printf("result %d, %d files\n", result, found);
    for (const auto& e : counter.ByExtension()) printf("  %-8s %lld\n", e.first.c_str(), e.second);
    return result == 0 ? 0 : 1;
}
