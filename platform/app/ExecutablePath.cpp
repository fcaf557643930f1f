#include "ExecutablePath.h"

#include <unistd.h>

#include <mutex>
#include <vector>

namespace platform {
namespace app {
namespace {

std::mutex g_lock;
std::string g_override;

}  // namespace

std::string ExecutablePath() {
    {
        std::lock_guard<std::mutex> guard(g_lock);
        if (!g_override.empty()) return g_override;
    }
    // The link's target can be longer than any fixed buffer; grow until it fits.
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return std::string();
        if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
        if (buffer.size() >= 65536) return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

std::string ExecutableFolder() {
    std::string path = ExecutablePath();
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return path.substr(0, slash);
}

void SetExecutablePathForTests(const std::string& path) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_override = path;
}

}  // namespace app
}  // namespace platform
