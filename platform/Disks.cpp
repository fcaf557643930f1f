// The provider in force, engine device paths, and the name helpers both providers use.
#include "Disks.h"

#include <climits>
#include <cstring>
#include <mutex>

#include "DiskInternal.h"

namespace platform {

namespace diskinternal {

namespace {

// Reads a run of decimal digits at text[*pos]; false when there is none or it does
// not fit an int.
bool ReadNumber(const std::string& text, size_t* pos, int* value)
{
    size_t start = *pos;
    long long v = 0;
    while (*pos < text.size() && text[*pos] >= '0' && text[*pos] <= '9') {
        v = v * 10 + (text[*pos] - '0');
        if (v > INT_MAX)
            return false;
        ++*pos;
    }
    if (*pos == start)
        return false;
    *value = static_cast<int>(v);
    return true;
}

}  // namespace

bool ParseBsdName(const std::string& name, int* unit, int* partition)
{
    if (name.compare(0, 4, "disk") != 0)
        return false;
    size_t pos = 4;
    int u = 0, p = 0;
    if (!ReadNumber(name, &pos, &u))
        return false;
    if (pos < name.size()) {
        if (name[pos] != 's')
            return false;
        ++pos;
        if (!ReadNumber(name, &pos, &p) || pos != name.size() || p < 1)
            return false;
    }
    if (unit)
        *unit = u;
    if (partition)
        *partition = p;
    return true;
}

std::string BsdName(int unit, int partition)
{
    std::string name = "disk" + std::to_string(unit);
    if (partition > 0)
        name += "s" + std::to_string(partition);
    return name;
}

std::string NormaliseMountPath(const std::string& path)
{
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

bool PathIsUnder(const std::string& path, const std::string& mountPoint)
{
    std::string p = NormaliseMountPath(path);
    std::string m = NormaliseMountPath(mountPoint);
    if (m.empty() || p.empty())
        return false;
    if (m == "/")
        return p[0] == '/';
    if (p.compare(0, m.size(), m) != 0)
        return false;
    return p.size() == m.size() || p[m.size()] == '/';
}

std::string LookUpMountPoint(const std::vector<MountRef>& mounts, const std::string& path)
{
    std::string p = NormaliseMountPath(path);
    if (p.empty())
        return std::string();
    std::string found;
    for (const MountRef& m : mounts) {
        if (NormaliseMountPath(m.mountPoint) == p)
            found = m.bsdName;   // a later mount at the same place hides the earlier
    }
    return found;
}

std::string LookUpPath(const std::vector<MountRef>& mounts, const std::string& path)
{
    size_t bestLength = 0;
    bool any = false;
    std::string found;
    for (const MountRef& m : mounts) {
        if (!PathIsUnder(path, m.mountPoint))
            continue;
        size_t length = NormaliseMountPath(m.mountPoint).size();
        if (!any || length >= bestLength) {
            any = true;
            bestLength = length;
            found = m.bsdName;
        }
    }
    return found;
}

bool ParseUuidBytes(const std::string& text, uint8_t bytes[16])
{
    std::memset(bytes, 0, 16);
    size_t count = 0;
    int high = -1;
    for (char c : text) {
        if (c == '-' || c == '{' || c == '}')
            continue;
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            d = -1;
        if (d < 0 || count >= 16) {
            std::memset(bytes, 0, 16);
            return false;
        }
        if (high < 0) {
            high = d;
        } else {
            bytes[count++] = static_cast<uint8_t>(high * 16 + d);
            high = -1;
        }
    }
    if (high >= 0 || count == 0) {
        std::memset(bytes, 0, 16);
        return false;
    }
    return true;
}

}  // namespace diskinternal

namespace {

struct ProviderSlot {
    std::mutex mutex;
    std::unique_ptr<DiskProvider> system;      // made on first use, kept for good
    std::unique_ptr<DiskProvider> installed;   // a test's provider
    // Providers replaced while someone may still hold a reference from Disks(): kept
    // alive until the process ends, so such a reference never dangles.
    std::vector<std::unique_ptr<DiskProvider>> retired;
};

ProviderSlot& Slot()
{
    static ProviderSlot* slot = new ProviderSlot;   // never destroyed: used at exit
    return *slot;
}

}  // namespace

DiskProvider& Disks()
{
    ProviderSlot& slot = Slot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    if (slot.installed)
        return *slot.installed;
    if (!slot.system)
        slot.system = MakeSystemDiskProvider();
    return *slot.system;
}

void SetDiskProvider(std::unique_ptr<DiskProvider> provider)
{
    ProviderSlot& slot = Slot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    if (slot.installed)
        slot.retired.push_back(std::move(slot.installed));
    slot.installed = std::move(provider);
}

std::string DeviceNodeForPath(const std::string& path)
{
    std::string name;
    if (path.compare(0, 10, "/dev/rdisk") == 0)
        name = path.substr(6);
    else if (path.compare(0, 9, "/dev/disk") == 0)
        name = path.substr(5);
    else
        return path;
    if (!diskinternal::ParseBsdName(name, nullptr, nullptr))
        return path;
    return Disks().DeviceNode(name);
}

}  // namespace platform
