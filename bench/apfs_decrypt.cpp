// Decrypts 4 KiB blocks in memory the way an encrypted APFS volume is read (XTS-AES-128
// over 512-byte units, unit numbers from the block address), then runs
// `openssl speed -evp aes-128-xts -bytes 4096` and prints both rates side by side (MB/s,
// 10^6 bytes). The keybag case (equal key halves) is shown too, for information.
//
//   build/bench/apfs_decrypt [SECONDS]   (per run, default 2)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FileSystem/APFS/ApfsAesXts.h"

extern char** environ;

namespace {

constexpr size_t kBlock = 4096;
constexpr size_t kBuffer = 64 * kBlock;   // 256 KiB, stays in cache as openssl's buffer does

double Rate(AesXts& xts, double seconds) {
    std::vector<unsigned char> data(kBuffer);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 131);
    const auto start = std::chrono::steady_clock::now();
    unsigned long long bytes = 0, block = 1000;
    double elapsed = 0;
    do {
        for (size_t b = 0; b < kBuffer / kBlock; ++b, ++block) {
            // As a volume decrypts a block it reads: its eight units in one call.
            unsigned char* p = data.data() + b * kBlock;
            if (!xts.DecryptUnits(p, p, kBlock / AesXts::kUnit, block * (kBlock / AesXts::kUnit))) {
                fprintf(stderr, "decryption failed\n");
                exit(1);
            }
        }
        bytes += kBuffer;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < seconds);
    return bytes / elapsed / 1e6;
}

// openssl's figure for 4096-byte buffers, in MB/s; 0 when it cannot be read.
double OpensslRate(int seconds) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string secs = std::to_string(seconds);
    const char* argv[] = {"openssl", "speed", "-evp", "aes-128-xts", "-bytes", "4096", "-seconds", secs.c_str(),
                          nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "openssl", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; rc == 0 && (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (rc == 0) waitpid(pid, &status, 0);
    // The last line: "AES-128-XTS   <rate>k" in thousands of bytes per second.
    const size_t at = out.rfind("AES-128-XTS");
    const size_t at2 = at == std::string::npos ? out.rfind("aes-128-xts") : at;
    if (at2 == std::string::npos) return 0;
    return strtod(out.c_str() + at2 + 11, nullptr) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? atoi(argv[1]) : 2;
    unsigned char k1[16], k2[16];
    for (int i = 0; i < 16; ++i) {
        k1[i] = static_cast<unsigned char>(0x27 + i);
        k2[i] = static_cast<unsigned char>(0x31 + 3 * i);
    }
    AesXts volume, keybag;
    if (!volume.SetKey(k1, k2) || !keybag.SetKey(k1, k1)) {
        fprintf(stderr, "cannot set the keys\n");
        return 1;
    }
    // The machine may be shared: the runs alternate, three rounds, and the best of each
    // counts, so that a busy moment does not fall on one side only.
    double engine = 0, equal = 0, openssl = 0;
    for (int round = 0; round < 3; ++round) {
        engine = std::max(engine, Rate(volume, seconds));
        openssl = std::max(openssl, OpensslRate(seconds));
        equal = std::max(equal, Rate(keybag, seconds));
    }
    printf("engine block decryption (4 KiB blocks, 512-byte units): %.1f MB/s\n", engine);
    printf("engine, equal key halves (keybags):                     %.1f MB/s\n", equal);
    printf("openssl speed -evp aes-128-xts -bytes 4096:             %.1f MB/s\n", openssl);
    if (openssl > 0) printf("ratio engine/openssl: %.2f\n", engine / openssl);
    return 0;
}
