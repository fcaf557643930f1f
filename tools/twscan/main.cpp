// twscan: drives the engine from the command line. It loads the staged Tarnwell.dylib
// the way the main program does (dlopen, InitTarnwell) and talks to it only through
// the engine's interfaces.
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TarnwellInterface.h"

namespace {

const char* const kUsage =
    "usage: twscan [--engine PATH] COMMAND\n"
    "commands:\n"
    "  disks    list every disk and its partitions\n";

std::string ExecutableDir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = '\0';
    std::string path(buf);
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The staged engine beside the build's tools folder.
std::string DefaultEnginePath() {
    return ExecutableDir() + "/../stage/Fennick.app/Contents/Frameworks/Tarnwell.dylib";
}

IDiskManager* LoadEngine(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        fprintf(stderr, "twscan: cannot load the engine %s: %s\n", path.c_str(), dlerror());
        return nullptr;
    }
    auto init = reinterpret_cast<PFN_InitTarnwell>(dlsym(handle, "InitTarnwell"));
    IDiskManager* manager = nullptr;
    if (!init || init(&manager) != 0 || !manager) {
        fprintf(stderr, "twscan: the engine %s did not start\n", path.c_str());
        return nullptr;
    }
    return manager;
}

int ListDisks(IDiskManager* manager) {
    manager->LoadDisk();
    int count = manager->GetDiskCount();
    printf("disks\t%d\n", count);
    for (int i = 0; i < count; ++i) {
        IDisk* disk = manager->GetDisk(i);
        IDiskInfo* info = disk ? disk->GetDiskInfo() : nullptr;
        if (!info) continue;
        printf("disk\t%s\t%s\t%lld\ttype=%d\tscheme=%d\n", info->GetDiskName(), info->GetDiskModel(),
               info->GetDiskSize(), static_cast<int>(info->GetDiskType()),
               static_cast<int>(info->GetDiskScheme()));
        int parts = disk->GetPartitionCount();
        for (int p = 0; p < parts; ++p) {
            IPartition* partition = disk->GetPartition(p);
            STPartitionInfo* pi = partition ? partition->GetPartitionInfo() : nullptr;
            if (!pi) continue;
            printf("  partition\t%d\t%s\ttype=%d\tstart=%lld\tsize=%lld\t%s\t%s\n", p, pi->szDeviceName,
                   static_cast<int>(pi->eType), static_cast<long long>(pi->nStartOffset),
                   static_cast<long long>(pi->nSize), pi->szVolumeLabel, pi->szMountPath);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string engine = DefaultEnginePath();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--engine") == 0 && i + 1 < argc) {
            engine = argv[++i];
        } else if (strcmp(argv[i], "-h") == 0 || strcmp(argv[i], "--help") == 0) {
            fputs(kUsage, stdout);
            return 0;
        } else {
            args.push_back(argv[i]);
        }
    }
    if (args.empty()) {
        fputs(kUsage, stderr);
        return 2;
    }
    if (args[0] != "disks" || args.size() != 1) {
        fprintf(stderr, "twscan: unknown command or arguments: %s\n%s", args[0].c_str(), kUsage);
        return 2;
    }
    IDiskManager* manager = LoadEngine(engine);
    if (!manager) return 1;
    return ListDisks(manager);
}
