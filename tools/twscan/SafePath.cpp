#include "SafePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace twscan {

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

int CreateBelow(const std::string& root, const std::vector<std::string>& folders, const std::string& name,
                std::string* created) {
    int dir = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return -1;
    std::string shown = root;
    for (const std::string& folder : folders) {
        if (mkdirat(dir, folder.c_str(), 0755) != 0 && errno != EEXIST) {
            close(dir);
            return -1;
        }
        // O_NOFOLLOW: a link where a folder should be is refused, never entered.
        int next = openat(dir, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(dir);
        if (next < 0) return -1;
        dir = next;
        shown += "/" + folder;
    }
    const std::string base = SafeComponent(name);
    int fd = -1;
    for (int n = 0; n < 10000 && fd < 0; ++n) {
        std::string candidate = base;
        if (n > 0) {
            std::string::size_type dot = base.rfind('.');
            std::string suffix = " (" + std::to_string(n) + ")";
            candidate = (dot == std::string::npos || dot == 0) ? base + suffix
                                                               : base.substr(0, dot) + suffix + base.substr(dot);
        }
        fd = openat(dir, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 && created) *created = shown + "/" + candidate;
        if (fd < 0 && errno != EEXIST) break;
    }
    close(dir);
    return fd;
}

}  // namespace twscan
