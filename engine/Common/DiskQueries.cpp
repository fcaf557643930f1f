/*
 * Answers questions about disks by asking the shared platform::Disks() provider and reducing its
 * replies to plain results. Callers identify a disk by unit number, BSD name or mount point.
 * Nothing is cached here, and failure shows in the result alone: false, -1 or an empty value.
 */
#include "DiskQueries.h"

#include <cstdio>
#include <cstdlib>

#include "ComFun.h"
#include "Logger.h"

static const char* const kUnit = "ComFun";

int GetDisksBSDUnit(std::vector<int>& units)
{
    int found = 0;
    for (int unit : platform::Disks().WholeDiskUnits()) {
        if (unit < 0)
            continue;   // a disk without a unit number is skipped
        // Entries already in units are kept, so the result counts this call's additions, not the
        // vector's size.
        units.push_back(unit);
        ++found;
    }
    return found;
}

bool GetDiskCopyDescription(int n, platform::DiskDescription* out)
{
    if (out == nullptr || n < 0)
        return false;
    char name[32];
    snprintf(name, sizeof(name), "disk%d", n);
    return platform::Disks().Describe(name, out);
}

std::vector<platform::DiskDescription> GetIODiskChildren(int n, bool /*directOnly*/)
{
    if (n < 0) {
        printf("IOBSDNameMatching returned a NULL dictionary.\n");
        return {};
    }
    return platform::Disks().Children(n);
}

std::string GetIODiskCoreStoreInfo(const char* bsdName)
{
    platform::DiskDescription desc;
    if (!GetDiskIOInfo(bsdName, &desc))
        return std::string();
    return desc.coreStoragePhysicalLvgUuid;
}

bool GetDiskIOInfo(const char* bsdName, platform::DiskDescription* out)
{
    if (bsdName == nullptr || *bsdName == '\0' || out == nullptr)
        return false;
    if (!platform::Disks().Describe(bsdName, out)) {
        printf("IORegistryEntryCreateCFProperties failed: %d\n", -1);
        return false;
    }
    return true;
}

int GetDiskNumberFromMountPoint(const char* path)
{
    if (path == nullptr)
        return -1;
    platform::DiskProvider& disks = platform::Disks();
    const std::string bsdName = disks.BsdNameForMountPoint(path);
    // "disk" takes four characters, so "disk2" is the shortest usable form.
    if (bsdName.size() < 5)
        return -1;
    platform::DiskDescription desc;
    // A failed Describe does not end the lookup; the number is still read from the name.
    if (disks.Describe(bsdName, &desc) && isCompressedDmg(desc.mediaPath))
        return -1;
    TW_LOG(LOG_LEVEL_DEBUG, kUnit, "bsdName:%s\n\n", bsdName.c_str());
    const char* digits = bsdName.c_str() + 4;
    if (*digits < '0' || *digits > '9')
        return -1;
    // atoi stops at the first non-digit: "disk10s2" leaves "10s2" and gives 10.
    return atoi(digits);
}
