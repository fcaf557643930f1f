#include "SharedUnits.h"

#include "RootMemory.h"
#include "SystemFacts.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace platform {

namespace {

// The file is small; anything larger was not written by us.
constexpr off_t kMostBytes = 1 << 20;

// Names and identities may hold any byte a file name can (a loop device's backing
// file): tab, newline and '%' are written as %XX.
std::string Encode(const std::string& text)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (c == '\t' || c == '\n' || c == '%') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool Decode(const std::string& text, std::string* out)
{
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            *out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return false;
        char digits[3] = {text[i + 1], text[i + 2], 0};
        char* end = nullptr;
        const long value = std::strtol(digits, &end, 16);
        if (end != digits + 2)
            return false;
        *out += static_cast<char>(value);
        i += 2;
    }
    return true;
}

}  // namespace

namespace {
// Waits for the lock until `waitMs` have passed; false then.
bool LockWithin(int fd, int waitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    std::chrono::milliseconds pause(1);
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

// The whole file; false when it is larger than any we write.
bool ReadAll(int fd, std::string* text)
{
    text->clear();
    char buffer[8192];
    off_t at = 0;
    for (;;) {
        const ssize_t got = pread(fd, buffer, sizeof buffer, at);
        if (got <= 0)
            return true;
        text->append(buffer, static_cast<size_t>(got));
        at += got;
        if (at > kMostBytes)
            return false;
    }
}

}  // namespace

std::string SharedUnits::MachinePath(std::string* why)
{
    if (geteuid() != 0) {
        if (why != nullptr)
            *why = "only the superuser keeps the machine's units";
        return std::string();
    }
    const std::string base = RootMemoryBase(why);
    if (base.empty())
        return std::string();
    // Only root may make names in /run: the file needs no folder of its own there.
    if (base == SystemRoot() + "/run")
        return base + "/fennick-disk-units";
    const std::string folder = OwnFolder(base + "/fennick-0", 0700, 077, 0, true, why);
    return folder.empty() ? std::string() : folder + "/disk-units";
}

SharedUnits::SharedUnits() : SharedUnits(MachinePath(), kLockWaitMs) {}

SharedUnits::SharedUnits(const std::string& path, int waitMs)
{
    const size_t cut = path.rfind('/');
    if (path.empty() || cut == std::string::npos)
        return;
    // The folder is asked before anything is made in it: never a file on a disk.
    const std::string parent = cut == 0 ? std::string("/") : path.substr(0, cut);
    const int folder = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    const int fd = InMemory(folder) ? openat(folder, path.c_str() + cut + 1,
                                             O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600)
                                    : -1;
    close(folder);
    if (fd < 0)
        return;
    // Only a file of this user's (root's) in memory that nobody else may change is
    // believed: not one someone bound over the name from a disk.
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || !InMemory(fd) || !LockWithin(fd, waitMs)) {
        close(fd);
        return;
    }
    m_fd = fd;
}

SharedUnits::~SharedUnits()
{
    if (m_fd >= 0)
        close(m_fd);   // the lock goes with the descriptor
}

std::vector<UnitClaim> SharedUnits::Read() const
{
    std::vector<UnitClaim> claims;
    std::string text;
    if (m_fd < 0 || !ReadAll(m_fd, &text))
        return claims;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            break;   // a line cut short is not a claim
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t tab1 = line.find('\t');
        const size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos)
            continue;
        char* stop = nullptr;
        const std::string number = line.substr(0, tab1);
        const long unit = std::strtol(number.c_str(), &stop, 10);
        if (number.empty() || *stop != 0 || unit < 0 || unit > 1000000)
            continue;
        UnitClaim claim;
        claim.unit = static_cast<int>(unit);
        if (!Decode(line.substr(tab1 + 1, tab2 - tab1 - 1), &claim.name) ||
            !Decode(line.substr(tab2 + 1), &claim.identity))
            continue;
        claims.push_back(std::move(claim));
    }
    return claims;
}

void SharedUnits::Write(const std::vector<UnitClaim>& claims)
{
    if (m_fd < 0)
        return;
    std::string text;
    for (const UnitClaim& c : claims)
        text += std::to_string(c.unit) + "\t" + Encode(c.name) + "\t" + Encode(c.identity) + "\n";
    std::string held;
    if (ReadAll(m_fd, &held) && held == text)
        return;
    // Readers hold the same lock, so rewriting in place is safe, and the lock, taken on
    // this very file, keeps working for every process.
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = pwrite(m_fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (put <= 0)
            return;
        done += static_cast<size_t>(put);
    }
    // A failure leaves claims that the next look writes again.
    (void)!ftruncate(m_fd, static_cast<off_t>(text.size()));
}

}  // namespace platform
