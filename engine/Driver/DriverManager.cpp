#include "DriverManager.h"

#include <unistd.h>

#include <cctype>
#include <map>

#include "Logger.h"
#include "SystemFacts.h"

namespace {

const char kUnit[] = "DriverManager";

// The running executable's file name; empty when it cannot be told.
std::string ExecutableName() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return std::string();
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

// The process-wide map of driver readers by device key. Never destroyed, so a reader
// handed out stays valid for the life of the process, also during exit.
struct DriverMap {
    std::mutex lock;
    std::map<std::string, CDriverManager*> readers;
};

DriverMap& Drivers() {
    static DriverMap* map = new DriverMap;
    return *map;
}

}  // namespace

// ---------------------------------------------------------------------------------
// KextManager
// ---------------------------------------------------------------------------------

KextManager* KextManager::share() {
    static KextManager* shared = new KextManager;
    return shared;
}

bool KextManager::loadKext() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    // The kernel extension is not part of this system: nothing is staged under /etc,
    // no ownership is changed and nothing is loaded.
    return false;
}

bool KextManager::unloadKext() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    return false;
}

bool KextManager::isKextLoad() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    return false;
}

std::string KextManager::kextName() const { return "ostrel_driver.kext"; }

std::string KextManager::bundleID() const { return "com.ostrel.driver"; }

std::string KextManager::kextPath() const {
    return JoinPath(JoinPath(JoinPath("/etc", ExecutableName()), "ostreldriver"), kextName());
}

std::string KextManager::bundleKextPath() const {
    return JoinPath(platform::ExecutableDir(), kextName());
}

// ---------------------------------------------------------------------------------
// CDriverManager
// ---------------------------------------------------------------------------------

std::string CDriverManager::DeviceKey(const char* path) {
    if (!path) return std::string();
    std::string key(path);
    size_t len = key.size();
    if (len <= 3) return std::string();
    size_t s = key.rfind('s');
    if (s != std::string::npos && s + 3 >= len && s + 1 < len &&
        std::isdigit(static_cast<unsigned char>(key[s + 1])))
        key.erase(s);
    return key;
}

CDriverManager* CDriverManager::GetInstance(const char* path) {
    std::string key = DeviceKey(path);
    if (key.empty()) return nullptr;
    DriverMap& drivers = Drivers();
    std::lock_guard<std::mutex> guard(drivers.lock);
    CDriverManager*& reader = drivers.readers[key];
    if (!reader) reader = new CDriverManager(key);
    return reader;
}

bool CDriverManager::LoadDriver() { return KextManager::share()->loadKext(); }

bool CDriverManager::UnloadDriver() { return KextManager::share()->unloadKext(); }

bool CDriverManager::OpenDevice() {
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "begin\n");
    return false;
}

int CDriverManager::ReadData(long long offset, void* buffer, unsigned size) {
    (void)offset;
    (void)buffer;
    std::lock_guard<std::mutex> guard(m_mutex);
    if (size == 0 || !m_bConnected) return 0;
    // No connection is ever made on this system, so there is nothing to fetch.
    return 0;
}
