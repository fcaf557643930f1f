// The engine's second way of reading a disk the system refuses to open: a kernel
// extension of its own reached through a user-client connection. Nothing of it is ever
// staged or loaded on this system: the loader answers "not loaded", no device reader
// connects, and every read through the driver answers 0 bytes.
#ifndef TARNWELL_DRIVERMANAGER_H
#define TARNWELL_DRIVERMANAGER_H

#include <cstdint>
#include <mutex>
#include <string>

// Stages, loads, unloads and looks for the engine's kernel extension. One shared
// instance; here every operation refuses.
class KextManager {
public:
    static KextManager* share();

    // Logs "begin" and answers false: nothing is staged, chowned or loaded.
    bool loadKext();
    // Logs "begin" and answers false: nothing is loaded, so nothing is unloaded.
    bool unloadKext();
    // Logs "begin" and answers false: the extension's service never exists here.
    bool isKextLoad();

    // "ostrel_driver.kext".
    std::string kextName() const;
    // "com.ostrel.driver".
    std::string bundleID() const;
    // Where the extension would be staged: /etc/<executable name>/ostreldriver/<kext name>.
    std::string kextPath() const;
    // Where the extension would be found: beside the executable.
    std::string bundleKextPath() const;

private:
    KextManager() = default;
    KextManager(const KextManager&) = delete;
    KextManager& operator=(const KextManager&) = delete;
};

// Per-device reader through the kernel extension, one per device key for the life of
// the process. It never connects, so it reads nothing.
class CDriverManager {
public:
    // The reader of a device path. The key is the path, except that a partition device
    // maps to its whole disk: when the last "s" of the path is one of its last three
    // characters but not the last one and a digit follows it, the key is the path up to
    // that "s" (".../rdisk2s1" -> ".../rdisk2"; ".../rdisk2s100" keeps its own key).
    // A null path or one of three characters or fewer gives null. Thread-safe.
    static CDriverManager* GetInstance(const char* path);
    // The key GetInstance uses for a path; empty when it would give null.
    static std::string DeviceKey(const char* path);

    // The loader's loadKext / unloadKext answer (always false here).
    static bool LoadDriver();
    static bool UnloadDriver();

    // Logs "begin" and answers false; no connection is ever opened.
    bool OpenDevice();
    // Nothing to close.
    void CloseDevice() {}
    // Bytes copied into buffer: 0 for size 0 or without a connection (always here).
    int ReadData(long long offset, void* buffer, unsigned size);

    bool IsConnected() const { return m_bConnected; }
    const std::string& GetDeviceKey() const { return m_strKey; }

private:
    explicit CDriverManager(const std::string& key) : m_strKey(key) {}
    ~CDriverManager() = default;
    CDriverManager(const CDriverManager&) = delete;
    CDriverManager& operator=(const CDriverManager&) = delete;

    bool m_bConnected = false;
    std::mutex m_mutex;                  // taken by ReadData
    std::string m_strKey;
};

#endif
