// Scans one volume of an image through its file-system scanner and prints the time, the
// memory the scan added and the files found, beside The Sleuth Kit's `fls -r -d` for the
// deleted-files scan or `fls -r` for the all-round scan (and, with --ntfsundelete,
// `ntfsundelete -s`) on the same volume.
//
//   build/bench/fs_scan IMAGE [--type N] [--partition P] [--fs TSKTYPE] [--ntfsundelete]
//
// IMAGE is a bare volume or a disk image with a partition table (then --partition picks
// the volume, the first one by default). --type is the scan type (4 deleted files, the
// default; 8 the all-round scan). --fs is handed to fls as -f (fat, exfat, ntfs, ...).
// The memory figure is the growth of the peak resident size over the scan, divided by
// the files found for the bytes-per-file figure. The bench/make_*_volume.sh scripts make
// large test volumes (bench/make_apfs_volume.py an APFS container).
//
// --apfs-block B: the volume is an APFS volume whose superblock is at container block B;
// fls then reads it as "-P apfs -B B" and lists every file the tree holds (it lists no
// deleted APFS files), for the all-round scan's figure.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TarnwellInterface.h"

extern char** environ;

namespace {

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Peak resident size of this process so far, in bytes.
long long PeakResident() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

// The current resident size of one kind from /proc/self/status ("RssAnon", "RssFile"),
// in bytes; -1 when the kernel does not tell.
long long Resident(const char* kind) {
    FILE* status = fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long long kib = -1;
    const size_t length = strlen(kind);
    while (fgets(line, sizeof line, status))
        if (strncmp(line, kind, length) == 0 && line[length] == ':') kib = atoll(line + length + 1);
    fclose(status);
    return kib < 0 ? -1 : kib * 1024;
}

// Counts found files; the scanners' progress is not printed.
class Counter : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void* object) override {
        if (type != NOTIFY_FILE_FOUND || !object) return 0;
        IFileInfo* file = static_cast<IFileInfo*>(object);
        ++files;
        if (file->GetAttribute() & FILE_ATTR_DELETED) ++deleted;
        return 0;
    }
    long long files = 0;
    long long deleted = 0;
};

struct PeerRun {
    bool ran = false;
    long long lines = 0;  // lines the filter accepted
    double seconds = 0;
    long long peakBytes = 0;
};

// Runs a peer program with an argument vector, counts the lines of its standard output
// that the filter accepts and takes its time and peak memory from wait4.
PeerRun RunPeer(const std::vector<std::string>& args, bool (*accept)(const std::string&)) {
    PeerRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return run;
    }
    FILE* out = fdopen(pipeFds[0], "r");
    std::string line;
    int c;
    while (out && (c = fgetc(out)) != EOF) {
        if (c != '\n') {
            line.push_back(static_cast<char>(c));
            continue;
        }
        if (accept(line)) ++run.lines;
        line.clear();
    }
    if (out) fclose(out);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = Seconds(start);
    run.peakBytes = static_cast<long long>(usage.ru_maxrss) * 1024;
    run.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

bool AnyLine(const std::string& line) { return !line.empty(); }

// ntfsundelete lists each recoverable file on a line that starts with its inode number.
bool StartsWithDigit(const std::string& line) { return !line.empty() && line[0] >= '0' && line[0] <= '9'; }

void Usage() {
    fprintf(stderr, "usage: fs_scan IMAGE [--type N] [--partition P] [--fs TSKTYPE] [--apfs-block B] [--ntfsundelete]\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        Usage();
        return 2;
    }
    const std::string image = argv[1];
    int scanType = SCAN_TYPE_DELETED;
    int partitionIndex = -1;
    std::string fsType;
    bool ntfsundelete = false;
    std::string apfsBlock;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--type" && i + 1 < argc) {
            scanType = atoi(argv[++i]);
        } else if (arg == "--partition" && i + 1 < argc) {
            partitionIndex = atoi(argv[++i]);
        } else if (arg == "--fs" && i + 1 < argc) {
            fsType = argv[++i];
        } else if (arg == "--apfs-block" && i + 1 < argc) {
            apfsBlock = argv[++i];
        } else if (arg == "--ntfsundelete") {
            ntfsundelete = true;
        } else {
            Usage();
            return 2;
        }
    }

    IDiskManager* manager = nullptr;
    if (InitTarnwell(&manager) != 0 || !manager) {
        fprintf(stderr, "fs_scan: the engine did not start\n");
        return 1;
    }
    IDisk* disk = manager->GetDiskImage(image.c_str(), nullptr);
    if (!disk) {
        fprintf(stderr, "fs_scan: %s is not an image the engine reads\n", image.c_str());
        return 1;
    }
    const int count = disk->GetPartitionCount();
    if (count <= 0) {
        fprintf(stderr, "fs_scan: %s holds no volume the engine lists\n", image.c_str());
        disk->Release();
        return 1;
    }
    IPartition* partition = disk->GetPartition(partitionIndex < 0 ? 0 : partitionIndex);
    STPartitionInfo* info = partition ? partition->GetPartitionInfo() : nullptr;
    IScanParam* param = nullptr;
    if (partition) partition->GetScanParam(&param);
    if (!info || !param) {
        fprintf(stderr, "fs_scan: there is no partition %d (the image has %d)\n", partitionIndex, count);
        disk->Release();
        return 1;
    }
    param->SetScanType(scanType);
    const long long offsetSectors = static_cast<long long>(info->nStartOffset) / 512;

    Counter counter;
    const long long anonBefore = Resident("RssAnon");
    const long long fileBefore = Resident("RssFile");
    const long long residentBefore = PeakResident();
    const auto start = std::chrono::steady_clock::now();
    const int result = partition->GetScanData(&counter);
    const double seconds = Seconds(start);
    const long long grown = PeakResident() - residentBefore;
    const long long anonGrown = Resident("RssAnon") - anonBefore;
    const long long fileGrown = Resident("RssFile") - fileBefore;
    const double perFile = counter.files > 0 ? 1.0 / static_cast<double>(counter.files) : 0.0;
    printf("engine   type %d  result %d  files %lld  deleted %lld  %.3f s  peak +%.1f MiB  %.0f bytes/file\n",
           scanType, result, counter.files, counter.deleted, seconds, grown / 1048576.0, grown * perFile);
    // The growth split by kind at the end of the scan (the records are still held, so
    // this is close to the peak): the data the scan keeps, and the pages of the
    // program's own code and tables that it brought in, which do not grow with the files.
    if (anonBefore >= 0 && fileBefore >= 0)
        printf("         after the scan: data +%.1f MiB (%.0f bytes/file), program pages +%.1f MiB (%.0f bytes/file)\n",
               anonGrown / 1048576.0, anonGrown * perFile, fileGrown / 1048576.0, fileGrown * perFile);
    disk->Release();

    // The peer lists what the scan is after: deleted entries for the deleted-files scan,
    // every entry (deleted or not) for the all-round scan and the others.
    const bool deletedOnly =
        apfsBlock.empty() && (scanType == SCAN_TYPE_DELETED || scanType == SCAN_TYPE_DELETED_ALT);
    std::vector<std::string> fls = {"fls", "-r", "-p"};
    if (deletedOnly) fls.push_back("-d");
    const char* flsLabel = !apfsBlock.empty() ? "fls -r -P apfs  listed"
                           : deletedOnly      ? "fls -r -d  deleted"
                                              : "fls -r  listed";
    if (!apfsBlock.empty()) {
        fls.insert(fls.end(), {"-P", "apfs", "-B", apfsBlock});
    } else if (!fsType.empty()) {
        fls.push_back("-f");
        fls.push_back(fsType);
    }
    if (offsetSectors > 0) {
        fls.push_back("-o");
        fls.push_back(std::to_string(offsetSectors));
    }
    fls.push_back(image);
    const PeerRun flsRun = RunPeer(fls, AnyLine);
    if (flsRun.ran)
        printf("%s %lld  %.3f s  peak %.1f MiB\n", flsLabel, flsRun.lines, flsRun.seconds,
               flsRun.peakBytes / 1048576.0);
    else
        printf("%s: did not run\n", flsLabel);

    if (ntfsundelete) {
        // ntfsundelete reads a device or a bare volume.
        const PeerRun peer = RunPeer({"ntfsundelete", "-s", "-f", image}, StartsWithDigit);
        if (peer.ran)
            printf("ntfsundelete -s  files %lld  %.3f s  peak %.1f MiB\n", peer.lines, peer.seconds,
                   peer.peakBytes / 1048576.0);
        else
            printf("ntfsundelete -s  did not run\n");
    }
    return result == 0 ? 0 : 1;
}
