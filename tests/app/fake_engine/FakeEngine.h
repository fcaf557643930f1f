// A stand-in engine library for the application's tests and the filing benchmark. It
// implements the engine's C interface (InitTarnwell and the abstract interfaces) and is
// loaded by the controller exactly like the real one, from a folder of its own. Its
// disks, partitions and found files are plain data the test sets up; every scan, search
// and image opening plays a script of notifications, records the answers it got and
// stops as the real engine does on an answer other than 0. The test reaches the state
// through FakeEngineInstance(), looked up in the loaded library.
#ifndef FENNICK_TESTS_FAKE_ENGINE_H
#define FENNICK_TESTS_FAKE_ENGINE_H

#include "StubFileInfo.h"
#include "TarnwellInterface.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include <thread>
#include <vector>

namespace fake {

class File final : public testsupport::StubFileInfo {
public:
    File(std::string path, std::string name, long long size, bool dir) : StubFileInfo(std::move(path), std::move(name), size, dir) {}
    // The engine's folder path may change while a scan runs (a lost folder is found).
    void SetPath(const std::string& folder) { path = folder; }
};

struct Step {
    ENNotifyType type;
    unsigned long long a = 0;
    unsigned long long b = 0;
    void* object = nullptr;
};

// A scripted piece of engine work. The steps are sent in order; the first answer other
// than 0 stops the work: at once after notification 1, else with notification 3 and
// result 2. Without a stop the work returns `result`.
struct Script {
    std::vector<Step> steps;
    int result = 0;
    // Steps [parallelFrom, parallelTo) are sent from two threads of the engine's own at
    // once, alternately split, as the carving of a deep scan does.
    size_t parallelFrom = 0, parallelTo = 0;
    // Called before each step is sent, with its index.
    std::function<void(size_t)> beforeStep;

    // What was answered, in order: (type, answer).
    std::vector<std::pair<int, int>> answers;
    std::mutex lock;
    std::atomic<int> runs{0};

    int Play(ICallBack* cb)
    {
        ++runs;
        {
            std::lock_guard<std::mutex> guard(lock);
            answers.clear();
        }
        if (!cb)
            return TW_ERR_NO_CALLBACK;
        std::atomic<bool> stopped{false};
        auto send = [&](size_t i) {
            if (beforeStep)
                beforeStep(i);
            const Step& s = steps[i];
            const int answer = cb->notify(s.type, s.a, s.b, s.object);
            {
                std::lock_guard<std::mutex> guard(lock);
                answers.emplace_back(s.type, answer);
            }
            if (answer != 0 && s.type != NOTIFY_SCAN_END)
                stopped = true;
        };
        for (size_t i = 0; i < steps.size(); ++i) {
            if (i == parallelFrom && parallelTo > parallelFrom) {
                auto half = [&](size_t parity) {
                    for (size_t j = parallelFrom + parity; j < parallelTo && !stopped; j += 2)
                        send(j);
                };
                std::thread first(half, 0), second(half, 1);
                first.join();
                second.join();
                i = parallelTo - 1;
            } else {
                send(i);
            }
            if (stopped) {
                if (steps[i].type == NOTIFY_SCAN_BEGIN)
                    return TW_ERR_STOPPED;
                cb->notify(NOTIFY_SCAN_END, TW_ERR_STOPPED, 0, nullptr);
                return TW_ERR_STOPPED;
            }
        }
        return result;
    }
};

class DiskInfo final : public IDiskInfo {
public:
    std::string name, media, model;
    long long size = 0;
    ENDiskType type = DISK_TYPE_SATA;
    ENDiskScheme scheme = DISK_SCHEME_GPT;
    const char* GetDiskName() override { return name.c_str(); }
    const char* GetDiskMediaName() override { return media.c_str(); }
    const char* GetDiskModel() override { return model.c_str(); }
    long long GetDiskSize() override { return size; }
    ENDiskType GetDiskType() override { return type; }
    ENDiskScheme GetDiskScheme() override { return scheme; }
    bool IsEncryptedDisk() override { return false; }
    STDiskGeometry* GetDriveGeometry() override { return nullptr; }
    void Release() override {}
};

// Scan parameters that remember what was set on them.
class ScanParam final : public IScanParam {
public:
    int scanType = -1;
    std::string fileTypes;
    std::vector<std::string> folders;
    int validity = -1;
    bool existFiles = false;
    void SetScanType(int bits) override { scanType = bits; }
    void SetRawScanMode(ENRawScanMode) override {}
    void SetScanRange(long long, long long) override {}
    int SetFileType(const char* mask) override { fileTypes = mask ? mask : ""; return 0; }
    void SetEnableBitmap(bool) override {}
    void AddFilePath(const char* path) override
    {
        if (!path)
            folders.clear();
        else if (*path)
            folders.emplace_back(path);
    }
    void SetSizeRange(unsigned long long, unsigned long long) override {}
    void SetCreateTimeRange(STFilterTime, STFilterTime) override {}
    void SetModifyTimeRange(STFilterTime, STFilterTime) override {}
    void SetFileValidity(int level) override { validity = level; }
    void SetScanExistFile(bool exist) override { existFiles = exist; }
};

class Partition final : public IPartition {
public:
    STPartitionInfo info{};
    Script scan;
    ScanParam* param = nullptr;   // handed out by GetScanParam when set
    std::string password;   // the passcode that unlocks it; none when empty
    STPartitionInfo* GetPartitionInfo() override { return &info; }
    bool HasBitLocker() override { return false; }
    bool IsBitLockerUnlocked() override { return false; }
    bool IsPartitionNeedCloseSIP() override { return false; }
    bool LoadDriver() override { return false; }
    int GetPasswordHint(char*, int) override { return 0; }
    bool CheckPartitionPassword(const char* p) override { return !password.empty() && password == p; }
    int GetScanParam(IScanParam** out) override
    {
        if (out)
            *out = param;
        return param && out ? 4 : TW_ERR_NO_SCAN_PARAM;
    }
    int GetScanData(ICallBack* cb) override { return scan.Play(cb); }
    void PauseScan() override {}
    void ContinueScan() override {}
    void StopScan() override {}
    void Release() override {}
};

class Disk final : public IDisk {
public:
    DiskInfo info;
    std::vector<std::unique_ptr<Partition>> partitions;
    Script scan, lostSearch;
    std::atomic<int> releases{0};
    int lastBlockSize = -1;

    Partition* AddPartition(const char* label, ETPartitionType type = PARTITION_NTFS, bool efi = false)
    {
        partitions.push_back(std::make_unique<Partition>());
        Partition* p = partitions.back().get();
        strncpy(p->info.szVolumeLabel, label, sizeof p->info.szVolumeLabel - 1);
        p->info.eType = type;
        p->info.bEFI = efi ? 1 : 0;
        return p;
    }
    IDiskInfo* GetDiskInfo() override { return &info; }
    int GetPartitionCount() override { return static_cast<int>(partitions.size()); }
    IPartition* GetPartition(int i) override
    {
        return i >= 0 && i < GetPartitionCount() ? partitions[static_cast<size_t>(i)].get() : nullptr;
    }
    int GetLostPartition(ENScanBlockSize block, ICallBack* cb) override
    {
        lastBlockSize = block;
        return lostSearch.Play(cb);
    }
    int GetScanParam(IScanParam** out) override { if (out) *out = nullptr; return TW_ERR_NO_SCAN_PARAM; }
    int GetScanData(ICallBack* cb) override { return scan.Play(cb); }
    void PauseScan() override {}
    void ContinueScan() override {}
    void StopScan() override {}
    bool IsDiskNeedCloseSIP() override { return false; }
    bool LoadDriver() override { return false; }
    void Release() override { ++releases; }
};

class Manager final : public IDiskManager {
public:
    std::vector<std::unique_ptr<Disk>> disks;
    std::map<std::string, std::unique_ptr<Disk>> images;   // by path
    Script imageOpening;                                   // played before an image is handed out
    Script pcTrash, pcLost;
    int loadResult = 0, refreshResult = 0;
    std::atomic<int> loadCalls{0}, refreshCalls{0}, getDiskImageCalls{0};
    std::string volumeDevId;   // bytes written into GetVolumeDevId's buffer, as many as fit
    int lastBlockSize = -1;
    // Found files made by tests; they live as long as the engine, as the real ones do
    // until their disk is released.
    std::vector<std::unique_ptr<File>> files;

    Disk* AddDisk(const char* name, ENDiskType type = DISK_TYPE_SATA)
    {
        disks.push_back(std::make_unique<Disk>());
        disks.back()->info.name = name;
        disks.back()->info.type = type;
        return disks.back().get();
    }
    File* MakeFile(const std::string& path, const std::string& name, long long size = 1, bool dir = false)
    {
        files.push_back(std::make_unique<File>(path, name, size, dir));
        return files.back().get();
    }
    void Reset()
    {
        disks.clear();
        images.clear();
        files.clear();
        imageOpening.steps.clear();
        imageOpening.beforeStep = nullptr;
        pcTrash.steps.clear();
        pcTrash.beforeStep = nullptr;
        pcLost.steps.clear();
        pcLost.beforeStep = nullptr;
        loadResult = refreshResult = 0;
        loadCalls = refreshCalls = getDiskImageCalls = 0;
        imageOpening.runs = pcTrash.runs = pcLost.runs = 0;
        volumeDevId.clear();
        lastBlockSize = -1;
    }

    IDisk* GetDisk(int i) override
    {
        return i >= 0 && i < GetDiskCount() ? disks[static_cast<size_t>(i)].get() : nullptr;
    }
    int GetDiskCount() override { return static_cast<int>(disks.size()); }
    int ListeningDisk(PFN_DiskNotify, void*) override { return 0; }
    int LoadDisk() override { ++loadCalls; return loadResult; }
    int RefreshDisk() override { ++refreshCalls; return refreshResult; }
    IDisk* GetDiskFromDiskNumber(int) override { return nullptr; }
    int GetPCLostPartition(ENScanBlockSize block, ICallBack* cb) override
    {
        lastBlockSize = block;
        return pcLost.Play(cb);
    }
    int GetPCScanParam(IScanParam** out) override { if (out) *out = nullptr; return TW_ERR_NO_SCAN_PARAM; }
    int GetPCTrashData(ICallBack* cb) override { return pcTrash.Play(cb); }
    IDisk* GetDiskImage(const char* path, ICallBack* cb) override
    {
        ++getDiskImageCalls;
        auto it = images.find(path ? path : "");
        if (it == images.end())
            return nullptr;
        imageOpening.Play(cb);
        return it->second.get();
    }
    bool GetVolumeDevId(const char* path, void* buffer, int size) override
    {
        if (!path || !buffer || size <= 0)
            return false;
        memcpy(buffer, volumeDevId.data(), std::min(volumeDevId.size(), static_cast<size_t>(size)));
        return !volumeDevId.empty();
    }
    int Release() override { return 0; }
};

}  // namespace fake

// The fake engine's state, from the loaded library.
extern "C" fake::Manager* FakeEngineInstance();
typedef fake::Manager* (*PFN_FakeEngineInstance)();

#endif
