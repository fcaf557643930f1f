// twscan: drives the engine from the command line. It loads the staged Tarnwell.dylib
// the way the main program does (dlopen, InitTarnwell) and talks to it only through
// the engine's interfaces.
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Commands.h"

namespace {

const char* const kUsage =
    "usage: twscan [--engine PATH] COMMAND [OPTIONS]\n"
    "commands:\n"
    "  disks                                   list every disk and its partitions\n"
    "  scan (--image PATH | --disk N) [--partition I] --type BITS\n"
    "       [--filetype MASK] [--md5] [--extract DIR]\n"
    "                                          scan and print one line per found file:\n"
    "                                          path, name, size, attributes, MD5\n"
    "  lost (--image PATH | --disk N) [--thorough]\n"
    "                                          search for lost partitions\n";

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
    // The engine greets on standard output while it starts; that output is ours.
    fflush(stdout);
    const int savedStdout = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    struct Restore {
        int fd;
        ~Restore() {
            fflush(stdout);
            if (fd >= 0) {
                dup2(fd, STDOUT_FILENO);
                close(fd);
            }
        }
    } restore{savedStdout};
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

int BadArguments(const std::string& message) {
    fprintf(stderr, "twscan: %s (twscan --help lists the commands)\n", message.c_str());
    return 2;
}

// A whole number (decimal, or hexadecimal with 0x) that fits an int; false otherwise.
bool ParseInt(const std::string& text, int* out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long value = strtol(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || value < 0 || value > INT_MAX) return false;
    *out = static_cast<int>(value);
    return true;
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
    if (args.empty()) return BadArguments("no command given");
    const std::string command = args[0];
    if (command != "disks" && command != "scan" && command != "lost")
        return BadArguments("unknown command " + command);

    twscan::ScanOptions options;
    bool thorough = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        const bool hasValue = i + 1 < args.size();
        auto intValue = [&](int* out) {
            if (!hasValue) return false;
            return ParseInt(args[++i], out);
        };
        if (command == "disks") return BadArguments("disks takes no options");
        if (option == "--image") {
            if (!hasValue) return BadArguments("--image needs a path");
            options.source.image = args[++i];
        } else if (option == "--disk") {
            if (!intValue(&options.source.disk)) return BadArguments("--disk needs a disk number");
        } else if (option == "--thorough" && command == "lost") {
            thorough = true;
        } else if (command != "scan") {
            return BadArguments("unknown option " + option + " for " + command);
        } else if (option == "--partition") {
            if (!intValue(&options.source.partition)) return BadArguments("--partition needs a partition index");
        } else if (option == "--type") {
            if (!intValue(&options.scanType) || options.scanType == 0)
                return BadArguments("--type needs the scan-type bits, for example 4 or 0x40");
        } else if (option == "--filetype" && hasValue) {
            options.fileTypes = args[++i];
        } else if (option == "--md5") {
            options.md5 = true;
        } else if (option == "--extract" && hasValue) {
            options.extractDir = args[++i];
        } else {
            return BadArguments("unknown option or missing value: " + option);
        }
    }
    if (command != "disks") {
        if (options.source.image.empty() == (options.source.disk < 0))
            return BadArguments(command + " needs exactly one of --image PATH and --disk N");
        if (command == "scan" && options.scanType < 0) return BadArguments("scan needs --type BITS");
    }

    if (!options.source.image.empty() && access(options.source.image.c_str(), R_OK) != 0) {
        fprintf(stderr, "twscan: cannot open image %s: %s\n", options.source.image.c_str(), strerror(errno));
        return 1;
    }
    IDiskManager* manager = LoadEngine(engine);
    if (!manager) return 1;
    if (command == "disks") return twscan::ListDisks(manager);
    if (command == "scan") return twscan::Scan(manager, options);
    return twscan::Lost(manager, options.source, thorough);
}
