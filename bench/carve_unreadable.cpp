// Carves a disk image end to end twice through the raw-scan driver: served intact, and
// served with many small stretches that answer EIO (the tests' FUSE file server, as a
// disk with unreadable sectors answers), and prints both times, their ratio, the files
// found and the unreadable sectors counted. The served files are read as devices are
// (the driver's own reader), so the page-by-page reading around refused requests is what
// is measured.
//
//   build/bench/carve_unreadable IMAGE [--limits fileInfor.ini] [--ranges 1000] [--seed 1]
//                                [--chunk BYTES] [--server build/tests/eio_fuse]
//
// Needs root and FUSE. IMAGE as for build/bench/carve (a 2 GiB raw image of pictures and
// random bytes); the stretches are 1 to 8 pages of 4 KiB at random page boundaries.
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Partition.h"
#include "RawParserFactory.h"
#include "RawRecover.h"
#include "ReadDamage.h"

extern char** environ;

namespace {

constexpr long long kPage = 4096;

class Counter : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void*) override {
        if (type == NOTIFY_FILE_FOUND) ++files;
        return 0;
    }
    long long files = 0;
};

// Runs argv and waits for it; its exit status, -1 when it could not run.
int RunAndWait(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The image served read-only at a fresh folder; unmounted with the object.
class Served {
public:
    Served(const std::string& server, const std::string& image, const std::vector<std::string>& bad) {
        char folder[] = "/tmp/carve-unreadable-XXXXXX";
        if (!mkdtemp(folder)) return;
        m_point = folder;
        std::vector<std::string> argv{server, image, m_point};
        argv.insert(argv.end(), bad.begin(), bad.end());
        struct stat st;
        if (RunAndWait(argv) == 0 && stat((m_point + "/disk.img").c_str(), &st) == 0) m_path = m_point + "/disk.img";
    }
    ~Served() {
        if (!m_path.empty()) umount2(m_point.c_str(), 0);
        if (!m_point.empty()) rmdir(m_point.c_str());
    }
    Served(const Served&) = delete;
    Served& operator=(const Served&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_point, m_path;
};

struct Run {
    double seconds = 0;
    int result = 0;
    long long files = 0;
    unsigned long long sectors = 0, stretches = 0;
};

// Carves the served file as a region read by the driver's device reader.
Run Carve(const std::string& path, long long size, int chunk) {
    STPartitionInfo r;
    memset(&r, 0, sizeof(r));
    r.nSize = size;
    r.nSectorCount = size / 512;
    r.nBytesPerSector = 512;
    r.eType = PARTITION_FAT32;
    r.bImageBacked = 1;
    snprintf(r.szMountPath, sizeof(r.szMountPath), "%s", path.c_str());
    CPartition partition(r);
    Counter counter;
    tw::ReadDamage damage;
    Run run;
    const auto from = std::chrono::steady_clock::now();
    {
        tw::ReadDamageScope scope(&damage);
        run.result = CRawRecover::GetInstacne()->ScanData(static_cast<IPartition*>(&partition), nullptr,
                                                          RAW_SCAN_DISK, &counter, chunk);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    run.files = counter.files;
    run.sectors = damage.Sectors();
    run.stretches = damage.Stretches();
    CRawRecover::GetInstacne()->FreeData();
    return run;
}

std::string DefaultServer() {
    char self[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
    dir = dir.substr(0, dir.rfind('/'));
    return dir + "/../tests/eio_fuse";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s IMAGE [--limits INI] [--ranges N] [--seed S] [--chunk BYTES] [--server PATH]\n",
                argv[0]);
        return 2;
    }
    const std::string image = argv[1];
    std::string limits, server = DefaultServer();
    int ranges = 1000, chunk = CRawRecover::kRawChunkSize;
    unsigned seed = 1;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--limits") limits = argv[i + 1];
        else if (option == "--ranges") ranges = atoi(argv[i + 1]);
        else if (option == "--seed") seed = static_cast<unsigned>(atoi(argv[i + 1]));
        else if (option == "--chunk") chunk = atoi(argv[i + 1]);
        else if (option == "--server") server = argv[i + 1];
    }
    if (!limits.empty()) CRawParserFactory::SetDefaultLimitsPath(limits);
    struct stat st;
    if (stat(image.c_str(), &st) != 0 || st.st_size < kPage * 64) {
        fprintf(stderr, "no usable image at %s\n", image.c_str());
        return 1;
    }
    const long long size = static_cast<long long>(st.st_size);

    // 1 to 8 pages at random page boundaries, apart from each other.
    std::mt19937_64 random(seed);
    std::map<long long, long long> stretches;   // first page -> pages
    const long long pages = size / kPage;
    while (static_cast<int>(stretches.size()) < ranges) {
        const long long first = static_cast<long long>(random() % static_cast<unsigned long long>(pages - 8));
        const long long count = 1 + static_cast<long long>(random() % 8);
        auto next = stretches.lower_bound(first);
        if (next != stretches.end() && next->first <= first + count) continue;
        if (next != stretches.begin() && std::prev(next)->first + std::prev(next)->second >= first) continue;
        stretches[first] = count;
    }
    std::vector<std::string> bad;
    long long badBytes = 0;
    for (const auto& s : stretches) {
        bad.push_back("--bad");
        bad.push_back(std::to_string(s.first * (kPage / 512)) + ":" + std::to_string(s.second * (kPage / 512)));
        badBytes += s.second * kPage;
    }

    Served intact(server, image, {});
    Served damaged(server, image, bad);
    if (intact.path().empty() || damaged.path().empty()) {
        fprintf(stderr, "the file server %s did not serve %s (root and FUSE are needed)\n", server.c_str(),
                image.c_str());
        return 1;
    }
    printf("image: %s, %.1f MiB; %d unreadable stretches, %lld sectors\n", image.c_str(), size / 1048576.0, ranges,
           badBytes / 512);
    Carve(intact.path(), size, chunk);   // warms the page cache under the server
    const Run a = Carve(intact.path(), size, chunk);
    const Run b = Carve(damaged.path(), size, chunk);
    printf("intact:     %7.2f s  result %d  files %lld\n", a.seconds, a.result, a.files);
    printf("unreadable: %7.2f s  result %d  files %lld  unreadable sectors %llu in %llu stretches\n", b.seconds,
           b.result, b.files, b.sectors, b.stretches);
    printf("ratio:      %7.2f (target 1.5 or less)\n", a.seconds > 0 ? b.seconds / a.seconds : 0.0);
    return 0;
}
