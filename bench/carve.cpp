// Carves a disk image end to end through the raw-scan driver and times it, next to
// `cat IMAGE > /dev/null` and a plain sequential read of the same file in whole chunks,
// all from the page cache. Prints the files found per extension and, with --corpus, how
// many of the corpus files were carved byte for byte. When PhotoRec (Debian's testdisk)
// is installed it carves the same image with every family enabled, and its time and
// file count are printed too.
//
//   build/bench/carve IMAGE [--limits fileInfor.ini] [--chunk BYTES] [--corpus DIR] [--no-photorec]
//
// The size limits come from fileInfor.ini beside the executable unless --limits names
// one (resources/fileInfor.ini in the source tree); without limits nothing is carved.
// A raw image of 2 GiB of random bytes with 160 pictures spread through it:
//
//   mkdir /tmp/corpus; for i in $(seq 0 39); do
//     convert -seed $i -size 640x480 plasma: /tmp/corpus/p$i.jpg
//     convert -seed $i -size 320x240 plasma: /tmp/corpus/p$i.png
//     convert -seed $i -size 200x150 plasma: -colors 64 /tmp/corpus/p$i.gif
//     convert -seed $i -size 200x150 plasma: -compress none /tmp/corpus/p$i.tif; done
//   dd if=/dev/urandom of=/tmp/c.raw bs=1M count=2048; i=0
//   for f in /tmp/corpus/*; do
//     dd if=$f of=/tmp/c.raw bs=1M seek=$((i * 12 + 1)) conv=notrunc status=none
//     i=$((i + 1)); done
//   build/bench/carve /tmp/c.raw --limits resources/fileInfor.ini --corpus /tmp/corpus
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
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

// Seconds of `cat path > /dev/null`, -1 when it cannot run.
double TimeCat(const std::string& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char cat[] = "cat";
    std::vector<char> file(path.begin(), path.end());
    file.push_back('\0');
    char* args[] = {cat, file.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "cat", &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return Seconds(start);
}

// The contents of every regular file in dir.
std::vector<std::string> LoadCorpus(const std::string& dir) {
    std::vector<std::string> files;
    DIR* d = opendir(dir.c_str());
    if (!d) return files;
    while (dirent* e = readdir(d)) {
        const std::string path = dir + "/" + e->d_name;
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        std::string bytes;
        char buffer[65536];
        ssize_t got;
        while ((got = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(got));
        close(fd);
        if (e->d_type == DT_REG && !bytes.empty()) files.push_back(bytes);
    }
    closedir(d);
    return files;
}

// The record's bytes through its own reader; empty when a read fails.
std::string ReadRecord(IFileInfo* file) {
    std::string bytes;
    std::vector<char> buffer(8 << 20);
    const long long size = file->GetSize();
    while (static_cast<long long>(bytes.size()) < size) {
        int got = 0;
        const long long want = std::min<long long>(static_cast<long long>(buffer.size()),
                                                   size - static_cast<long long>(bytes.size()));
        if (file->ReadFile(buffer.data(), static_cast<int>(want), static_cast<long long>(bytes.size()), &got) != 0 ||
            got <= 0)
            return std::string();
        bytes.append(buffer.data(), static_cast<size_t>(got));
    }
    return bytes;
}

// Runs PhotoRec (Debian's testdisk) over the image with every file family enabled,
// writing below a fresh folder of /tmp that is removed afterwards. Seconds, and the
// files it wrote in *files; -1 when it is not installed or fails.
double TimePhotorec(const std::string& image, long long* files) {
    char folder[] = "/tmp/carve-bench-photorec-XXXXXX";
    if (!mkdtemp(folder)) return -1;
    const std::string out = std::string(folder) + "/recup";
    auto spawn = [](std::vector<std::string> argv) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(&a[0]);
        args.push_back(nullptr);
        pid_t pid = -1;
        const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        return rc == 0 && waitpid(pid, &status, 0) >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    const auto start = std::chrono::steady_clock::now();
    const bool ran = spawn({"photorec", "/d", out, "/cmd", image, "partition_none,fileopt,everything,enable,search"});
    const double seconds = Seconds(start);
    // PhotoRec writes into recup.1, recup.2 ... beside its report.xml.
    *files = 0;
    for (int n = 1; ran; ++n) {
        const std::string dir = out + "." + std::to_string(n);
        DIR* d = opendir(dir.c_str());
        if (!d) break;
        while (dirent* e = readdir(d))
            if (e->d_type == DT_REG && strcmp(e->d_name, "report.xml") != 0) ++*files;
        closedir(d);
    }
    spawn({"rm", "-rf", folder});
    return ran ? seconds : -1;
}

// How many corpus files some carved record holds exactly.
int CountExact(const std::vector<std::string>& corpus) {
    std::vector<bool> matched(corpus.size(), false);
    CRawRecover* recover = CRawRecover::GetInstacne();
    for (int i = 0; i < recover->GetFileCount(); ++i) {
        const std::string bytes = ReadRecord(recover->GetFile(i));
        for (size_t c = 0; c < corpus.size(); ++c) {
            if (matched[c]) continue;
            const std::string& want = corpus[c];
            if (bytes == want) {
                matched[c] = true;
                break;
            }
        }
    }
    int count = 0;
    for (bool m : matched) count += m ? 1 : 0;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path, limits, corpusDir;
    int chunk = CRawRecover::kRawChunkSize;
    bool skipPhotorec = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--limits" && i + 1 < argc) {
            limits = argv[++i];
        } else if (arg == "--corpus" && i + 1 < argc) {
            corpusDir = argv[++i];
        } else if (arg == "--no-photorec") {
            skipPhotorec = true;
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
        fprintf(stderr, "usage: %s IMAGE [--limits fileInfor.ini] [--chunk BYTES] [--corpus DIR] [--no-photorec]\n",
                argv[0]);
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

    // Once beforehand, so every timed run finds the file in the page cache.
    ReadThrough(path, chunk);
    double catSeconds = -1;
    for (int run = 0; run < 3; ++run) {
        const double t = TimeCat(path);
        if (t > 0 && (catSeconds < 0 || t < catSeconds)) catSeconds = t;
    }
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
    const std::vector<std::string> corpus = corpusDir.empty() ? std::vector<std::string>() : LoadCorpus(corpusDir);
    const int exact = corpus.empty() ? 0 : CountExact(corpus);
    CRawRecover::GetInstacne()->FreeData();

    const double carveRate = scanned / kMiB / scanSeconds;
    printf("%-12s %10s %12s\n", "", "seconds", "MiB/s");
    if (catSeconds > 0) printf("%-12s %10.3f %12.1f\n", "cat", catSeconds, size / kMiB / catSeconds);
    if (plain >= 0) printf("%-12s %10.3f %12.1f\n", "read chunks", readSeconds, plain / kMiB / readSeconds);
    printf("%-12s %10.3f %12.1f\n", "carve", scanSeconds, carveRate);
    if (catSeconds > 0) printf("carve / cat: %.0f %%\n", 100.0 * carveRate / (size / kMiB / catSeconds));
    printf("result %d, %d files\n", result, found);
    if (!corpus.empty()) printf("corpus: %d of %zu files carved byte for byte\n", exact, corpus.size());
    for (const auto& e : counter.ByExtension()) printf("  %-8s %lld\n", e.first.c_str(), e.second);
    if (!skipPhotorec) {
        long long photorecFiles = 0;
        const double photorecSeconds = TimePhotorec(path, &photorecFiles);
        if (photorecSeconds > 0) {
            printf("%-12s %10.3f %12.1f   %lld files\n", "photorec", photorecSeconds, size / kMiB / photorecSeconds,
                   photorecFiles);
            printf("carve / photorec: %.1f x\n", carveRate / (size / kMiB / photorecSeconds));
        } else {
            printf("photorec: not installed or failed\n");
        }
    }
    return result == 0 ? 0 : 1;
}
