#include "SafePath.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace twscan {

namespace {

// Numbered names tried before a copy or folder is given up.
const int kMaxNumber = 10000;
// A dot further from the end than this does not start an extension.
const size_t kMaxExtension = 32;

// The longest prefix of text of at most limit bytes that does not cut a UTF-8 character.
std::string Prefix(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

// The folder below dir named after folder (or a numbered variant when the name is taken
// by something that is not a folder), opened without following a link; -1 with errno.
int OpenFolder(int dir, const std::string& folder, std::string* chosen) {
    for (int n = 0; n < kMaxNumber; ++n) {
        const std::string candidate = NumberedName(folder, n);
        if (mkdirat(dir, candidate.c_str(), 0755) != 0 && errno != EEXIST) return -1;
        // O_NOFOLLOW: a link where a folder should be is never entered.
        const int next = openat(dir, candidate.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next >= 0) {
            *chosen = candidate;
            return next;
        }
        if (errno != ENOTDIR && errno != ELOOP) return -1;
    }
    errno = EEXIST;
    return -1;
}

// Gives from in dir the name to unless to exists; false with errno (EEXIST when taken).
bool RenameNoReplace(int dir, const char* from, const char* to) {
    if (renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    // File systems without the flag: a second name fails when taken, as wanted.
    if (linkat(dir, from, dir, to, 0) == 0) {
        unlinkat(dir, from, 0);
        return true;
    }
    if (errno == EEXIST) return false;
    // Nor hard links (FAT and the like): check, then rename.
    struct stat st;
    if (fstatat(dir, to, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    if (errno != ENOENT) return false;
    return renameat(dir, from, dir, to) == 0;
}

}  // namespace

std::string SafeComponent(const std::string& name) {
    std::string out;
    for (unsigned char c : name) out += (c < 0x20 || c == 0x7f || c == '/') ? '_' : static_cast<char>(c);
    if (out.empty()) return "_";
    if (out == "." || out == "..") return "_" + out;
    return out;
}

std::vector<std::string> SafeFolders(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&]() {
        if (!part.empty() && part != ".") parts.push_back(SafeComponent(part));
        part.clear();
    };
    for (char c : path) {
        if (c == '/' || c == '\\')
            flush();
        else
            part += c;
    }
    flush();
    return parts;
}

std::string NumberedName(const std::string& name, int n) {
    const std::string suffix = n > 0 ? " (" + std::to_string(n) + ")" : std::string();
    if (n == 0 && name.size() <= kNameMax) return name;
    std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || name.size() - dot > kMaxExtension) dot = name.size();
    const std::string extension = name.substr(dot);
    const std::string stem = Prefix(name.substr(0, dot), kNameMax - suffix.size() - extension.size());
    return stem + suffix + extension;
}

PendingCopy::~PendingCopy() {
    Abandon();
}

bool PendingCopy::Begin(const std::string& root, const std::vector<std::string>& folders,
                        const std::string& name) {
    Abandon();
    m_dir = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_dir < 0) return false;
    m_folder = root;
    for (const std::string& folder : folders) {
        std::string chosen;
        const int next = OpenFolder(m_dir, folder, &chosen);
        if (next < 0) {
            const int error = errno;
            Abandon();
            errno = error;
            return false;
        }
        close(m_dir);
        m_dir = next;
        m_folder += "/" + chosen;
    }
    m_name = SafeComponent(name);
    // The temporary name is ours, hidden, and never one a recovered name could give
    // (those never start with ".twscan-" and end in ".part" at the same time, and
    // O_EXCL refuses a clash anyway).
    static std::atomic<unsigned> sequence{0};
    for (int tries = 0; tries < kMaxNumber && m_fd < 0; ++tries) {
        m_temporary = ".twscan-" + std::to_string(getpid()) + "-" + std::to_string(sequence++) + ".part";
        m_fd = openat(m_dir, m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (m_fd < 0 && errno != EEXIST) break;
    }
    if (m_fd < 0) {
        const int error = errno;
        m_temporary.clear();
        Abandon();
        errno = error;
        return false;
    }
    return true;
}

bool PendingCopy::Write(const void* data, size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(m_fd, at, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        at += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool PendingCopy::Commit(std::string* created) {
    if (m_fd < 0) {
        errno = EBADF;
        return false;
    }
    const int closed = close(m_fd);
    m_fd = -1;
    if (closed != 0) {
        const int error = errno;
        Abandon();
        errno = error;
        return false;
    }
    for (int n = 0; n < kMaxNumber; ++n) {
        const std::string candidate = NumberedName(m_name, n);
        if (RenameNoReplace(m_dir, m_temporary.c_str(), candidate.c_str())) {
            if (created) *created = m_folder + "/" + candidate;
            m_temporary.clear();
            Abandon();
            return true;
        }
        if (errno != EEXIST) break;
    }
    const int error = errno;
    Abandon();
    errno = error;
    return false;
}

void PendingCopy::Abandon() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    if (m_dir >= 0) {
        if (!m_temporary.empty()) unlinkat(m_dir, m_temporary.c_str(), 0);
        close(m_dir);
    }
    m_dir = -1;
    m_temporary.clear();
}

}  // namespace twscan
