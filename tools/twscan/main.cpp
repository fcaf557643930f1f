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

#include <sys/stat.h>

#include "Commands.h"
#include "Console.h"
#include "Interrupt.h"

namespace {

const char* const kUsage =
    "usage: twscan [--engine PATH] [--verbose] COMMAND [OPTIONS]\n"
    "commands:\n"
    "  disks                                   list every disk and its partitions\n"
    "  scan (--image PATH | --disk N) [--partition I] --type BITS\n"
    "       [--filetype MASK] [--md5] [--extract DIR] [--password -|TEXT]\n"
    "                                          scan and print one line per found file:\n"
    "                                          path, name, size, attributes, MD5\n"
    "                                          (\"error\" when it could not be read back)\n"
    "  lost (--image PATH | --disk N) [--thorough]\n"
    "                                          search for lost partitions\n"
    "BITS: 0x4 deleted files, 0x8 full scan, 0x10 formatted volume, 0x20 trash,\n"
    "      0x40 signature carving (the only scan of a whole disk image)\n"
    "--extract DIR: each file is written below DIR under a temporary name and named only\n"
    "      once it is whole; a copy that fails is removed. Names too long for this\n"
    "      machine are shortened (the extension kept) and taken names get \" (n)\".\n"
    "--password: unlocks an encrypted volume before the scan. With \"-\" the password is\n"
    "      the first line of standard input (the safe way: nothing shows in the process\n"
    "      list); a password given as TEXT is cleared from the command line at once. A\n"
    "      password that does not fit ends the scan before anything is read.\n"
    "--verbose: show the engine's own console output, on standard error.\n"
    "Output: fields are separated by TAB. In every field (and in messages), a backslash\n"
    "      is written \\\\, TAB \\t, newline \\n, carriage return \\r, and any other control\n"
    "      byte or byte that is not part of a valid UTF-8 character \\xHH, so a name read\n"
    "      from a disk never spans lines or reaches the terminal raw.\n"
    "      A scan ends with: result CODE files N bytes N failed N unreadable N seconds S\n"
    "      a search with:    result CODE partitions N unreadable N seconds S\n"
    "      (failed: found files whose copy or read-back failed; unreadable: 512-byte\n"
    "      sectors the source would not deliver, read around and counted)\n"
    "Exit status: 0 done; 1 the scan failed (CODE is not 0) or the source cannot be read;\n"
    "      2 bad arguments; 3 the scan finished but some files failed; 128+signal when\n"
    "      SIGINT or SIGTERM stopped it (a second signal quits at once).\n";

// Asks the kernel where the running program lies, so the result does not depend on the working
// directory or on how twscan was called. A program at /b/tools/twscan gives "/b/tools"; when the
// link cannot be read, the current folder stands in.
std::string ExecutableDir() {
    char buf[PATH_MAX];
    // readlink adds no terminating zero. One byte of buf is held back so that the write at buf[n]
    // stays inside the array even when the link fills the rest.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = '\0';
    std::string path(buf);
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The staged engine beside the build's tools folder.
std::string DefaultEnginePath() {
    // For a program in /b/tools this names /b/tools/../stage, so the stage folder has to sit next
    // to the folder holding twscan. main uses it unless --engine replaces it.
    return ExecutableDir() + "/../stage/Fennick.app/Contents/Frameworks/Tarnwell.dylib";
}

// Returns the engine's manager, or nullptr after it has printed the reason, so the caller only has
// to choose an exit status. The library handle is not closed on success: the manager's code lives
// in that library and must stay mapped while a command runs.
IDiskManager* LoadEngine(const std::string& path) {
    // RTLD_NOW resolves every function at load, so a missing one is reported here through dlerror
    // instead of ending the process in the middle of a scan.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        twscan::Message("cannot load the engine " + twscan::Escape(path) + ": " + twscan::Escape(dlerror()));
        return nullptr;
    }
    auto init = reinterpret_cast<PFN_InitTarnwell>(dlsym(handle, "InitTarnwell"));
    IDiskManager* manager = nullptr;
    // The order of the tests matters: init is null when the library lacks the symbol and must not
    // be called then. A zero return with no manager counts as a failed start too.
    if (!init || init(&manager) != 0 || !manager) {
        twscan::Message("the engine " + twscan::Escape(path) + " did not start");
        return nullptr;
    }
    twscan::UseUnreadableCounter(manager);
    return manager;
}

// Returns the exit status for bad arguments, which lets main print and leave in one return
// statement.
int BadArguments(const std::string& message) {
    twscan::Message(message + " (twscan --help lists the commands)");
    return 2;
}

// A whole number (decimal, or hexadecimal with 0x) that fits an int; false otherwise.
bool ParseInt(const std::string& text, int* out) {
    // Without this test an empty text would pass as 0, because strtol would stop at once on the
    // terminating zero.
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise make a good number fail.
    errno = 0;
    char* end = nullptr;
    // Base 0 lets the prefix choose the base: "64" and "0x40" both give 64, while a leading zero
    // means octal, so "010" gives 8.
    long value = strtol(text.c_str(), &end, 0);
    // "12x" fails because end stops at the x. Refusing negative numbers also keeps them free to
    // mean "not given", which is how main later tests the disk and the scan type.
    if (errno != 0 || *end != '\0' || value < 0 || value > INT_MAX) return false;
    *out = static_cast<int>(value);
    return true;
}

// Scan-type bits the engine knows.
const int kKnownScanBits = SCAN_TYPE_DELETED_ALT | SCAN_TYPE_DELETED | SCAN_TYPE_FULL | SCAN_TYPE_FORMAT |
                           SCAN_TYPE_TRASH | SCAN_TYPE_RAW;

std::string Hex(int value) {
    // The longest result is "0xffffffff", 10 characters and the terminating zero, so 16 bytes are
    // enough for any int.
    char text[16];
    snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
    return text;
}

// Why path cannot be an image (empty when it can be tried): it must be a readable
// regular file or block device, or a folder that is a virtual machine's bundle.
std::string ImageProblem(const std::string& path) {
    struct stat st;
    // stat follows links, so a link to an image is judged by what it points to.
    if (stat(path.c_str(), &st) != 0) return strerror(errno);
    if (S_ISDIR(st.st_mode)) {
        std::string name = path;
        while (name.size() > 1 && name.back() == '/') name.pop_back();
        // The last dot counts only when no "/" follows it: "/vm/Win.PVM/" loses its trailing slash
        // and gives "pvm", while in "/a.hdd/disk" the dot belongs to a parent folder and the
        // extension is empty.
        const std::string::size_type dot = name.rfind('.');
        std::string ext = dot == std::string::npos || name.find('/', dot) != std::string::npos
                              ? std::string()
                              : name.substr(dot + 1);
        // The inner cast is needed because tolower is undefined for negative values, which bytes
        // above 0x7f have where char is signed.
        for (char& c : ext) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        if (ext != "hdd" && ext != "pvm" && ext != "vmwarevm")
            return "it is a folder, not a disk image (only .hdd, .pvm and .vmwarevm bundles are folders)";
    } else if (!S_ISREG(st.st_mode) && !S_ISBLK(st.st_mode)) {
        return "it is not a regular file or a block device";
    }
    if (access(path.c_str(), R_OK) != 0) return strerror(errno);
    return std::string();
}

}  // namespace

// Reads the arguments in two passes. The first takes out the options that may stand anywhere and
// leaves the command and its own options in args; the second checks those against the command.
// Everything that can be refused without the engine is refused before it is loaded, and the
// command's return value becomes the exit status.
int main(int argc, char** argv) {
    std::string engine = DefaultEnginePath();
    std::vector<std::string> args;
    bool verbose = false;
    bool passwordGiven = false;
    std::string password;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--password") == 0 && i + 1 < argc) {
            // Taken out of the argument list here, so that no copy of it travels further,
            // and overwritten in place, so that the process list does not show it.
            passwordGiven = true;
            password = argv[++i];
            // The copy above has to come first. The overwrite turns "-" into "x" as well, so the
            // later test for "-" must look at the copy and not at argv.
            memset(argv[i], 'x', strlen(argv[i]));
        } else if (strcmp(argv[i], "--password") == 0) {
            return BadArguments("--password needs a value (- reads it from standard input)");
        } else if (strcmp(argv[i], "--engine") == 0 && i + 1 < argc) {
            // An --engine with nothing after it does not match here and lands in args, to be met
            // by the checks on commands and options.
            engine = argv[++i];
        } else if (strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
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
        // Moves the loop's own i onto the value, so the next round does not take the value for an
        // option. When nothing follows, i stays where it is.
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
            // Past this point the options belong to scan alone. A --thorough given to scan passes
            // this test and is refused by the last branch.
            return BadArguments("unknown option " + option + " for " + command);
        } else if (option == "--partition") {
            if (!intValue(&options.source.partition)) return BadArguments("--partition needs a partition index");
        } else if (option == "--type") {
            if (!intValue(&options.scanType) || options.scanType == 0)
                return BadArguments("--type needs the scan-type bits, for example 4 or 0x40");
            // The mask leaves just the bits outside the known set: 0x84 is refused with 0x80 named
            // as unknown.
            if ((options.scanType & ~kKnownScanBits) != 0)
                return BadArguments("--type " + Hex(options.scanType) + " holds unknown bits " +
                                    Hex(options.scanType & ~kKnownScanBits) +
                                    " (known: 0x2 0x4 0x8 0x10 0x20 0x40)");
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
    if (passwordGiven) {
        // Tested before standard input is read, so a wrong command does not sit waiting for a
        // password line.
        if (command != "scan") return BadArguments("--password belongs to scan");
        if (password == "-" && !twscan::ReadPasswordLine(stdin, &password)) {
            twscan::Message("no password on standard input");
            return 2;
        }
        if (password.empty()) return BadArguments("--password needs a password that is not empty");
        options.password = std::move(password);
        options.hasPassword = true;
    }
    if (command != "disks") {
        // Equal answers mean a bad choice: with neither source both sides are true, with both
        // sources both are false. They differ only when exactly one was given.
        if (options.source.image.empty() == (options.source.disk < 0))
            return BadArguments(command + " needs exactly one of --image PATH and --disk N");
        if (command == "scan" && options.scanType < 0) return BadArguments("scan needs --type BITS");
    }

    if (!options.source.image.empty()) {
        const std::string problem = ImageProblem(options.source.image);
        if (!problem.empty()) {
            twscan::Message("cannot open image " + twscan::Escape(options.source.image) + ": " + problem);
            return 1;
        }
    }
    // Before the engine starts its threads: they inherit the blocked signals, and what
    // the engine prints goes where it belongs from its first line on.
    if (!twscan::CatchInterrupts()) {
        twscan::Message("cannot set up the handling of SIGINT and SIGTERM");
        return 1;
    }
    if (!twscan::SeparateEngineConsole(verbose)) {
        twscan::Message("cannot set up the output streams");
        return 1;
    }
    IDiskManager* manager = LoadEngine(engine);
    if (!manager) return 1;
    if (command == "disks") return twscan::ListDisks(manager);
    if (command == "scan") return twscan::Scan(manager, options);
    // Only "lost" can arrive here, since other names were refused right after the first pass.
    return twscan::Lost(manager, options.source, thorough);
}
