// Disk units agreed by every process of this machine.
//
// The target system numbers its disks once, for the whole machine: disk5 stays disk5 for
// every program while that device is attached. Here each process lists /sys/block itself,
// so the units it hands out are written to one root-owned file in memory, and every
// process that lists disks reads and updates it under a lock. The file lies where root's
// own files shared between processes lie (RootMemory.h), never on a disk: the disk being
// scanned may be the one that holds /run. A process that cannot use the file (not root,
// no memory folder, the folder's name taken by someone else) numbers its disks on its
// own.
#ifndef FENNICK_PLATFORM_SHARED_UNITS_H
#define FENNICK_PLATFORM_SHARED_UNITS_H

#include <string>
#include <vector>

namespace platform {

struct UnitClaim {
    std::string name;       // kernel name of the device, or the synthesized container's
    std::string identity;   // what tells this attachment from a later one of the same name
    int unit;
};

// The machine's file of units, locked for the life of the object. Every holder keeps the
// lock for moments; one that keeps it longer than `waitMs` (a process stopped or hung
// while holding it) leaves this object without the file (ok() false), so that no
// process's look at its disks waits on another's.
class SharedUnits {
public:
    static constexpr int kLockWaitMs = 1000;
    // The machine's file (MachinePath); without one, ok() is false.
    SharedUnits();
    // The file at `path`, which must be a file of this user's that only this user may
    // change, on a memory file system.
    explicit SharedUnits(const std::string& path, int waitMs = kLockWaitMs);
    ~SharedUnits();
    SharedUnits(const SharedUnits&) = delete;
    SharedUnits& operator=(const SharedUnits&) = delete;

    bool ok() const { return m_fd >= 0; }
    std::vector<UnitClaim> Read() const;
    // Writes the claims in place, and only when they are not what the file holds: a look
    // at the disks that changes nothing writes nothing.
    void Write(const std::vector<UnitClaim>& claims);

    // The machine's file, below the system root (SystemFacts.h), for the superuser only:
    // "/run/fennick-disk-units" when /run is a memory file system (the name every
    // version has used there), else "disk-units" in root's own folder of the shared
    // memory folder ("/dev/shm/fennick-0", made 0700 when missing, refused when someone
    // else made it). "" (and the reason) when there is none.
    static std::string MachinePath(std::string* why = nullptr);

private:
    int m_fd = -1;
};

}  // namespace platform

#endif
