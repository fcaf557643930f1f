/*
 * Splits both paths into components and accepts the path when the folder's components match its
 * leading ones, so "/a/bc" is not inside "/a/b".
 */
#include "FileSystem/PathInFolder.h"

#include <vector>

namespace {

std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= path.size()) {
        const size_t slash = path.find('/', at);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > at) parts.push_back(path.substr(at, end - at));
        // Without a further slash, end is the path's size, so this ends the loop.
        at = end + 1;
    }
    return parts;
}

}  // namespace

bool PathInFolder(const std::string& path, const std::string& folder, const SameName& same) {
    const std::vector<std::string> want = Components(folder);
    if (want.empty()) return false;
    const std::vector<std::string> have = Components(path);
    // Keeps have[i] in range below.
    if (have.size() < want.size()) return false;
    for (size_t i = 0; i < want.size(); ++i)
        if (!same(have[i], want[i])) return false;
    return true;
}
