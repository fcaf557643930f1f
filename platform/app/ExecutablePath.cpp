/*
 * Answers with the path set by a test if there is one, else with the platform layer's, and derives
 * the folder from that answer.
 */
#include "ExecutablePath.h"

#include <mutex>

#include "SystemFacts.h"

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
    return platform::ExecutablePath();
}

std::string ExecutableFolder() {
    std::string path = ExecutablePath();
    // "/stick/bin/app" gives "/stick/bin"; a path without a slash, such as an unknown one, gives
    // empty text.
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
