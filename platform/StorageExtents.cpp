// The walk from a file system down to the disks that hold it (see the header).
#include "StorageExtents.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <tuple>

#include "DiskInternal.h"
#include "Disks.h"
#include "SystemFacts.h"

namespace platform {

namespace {

// A chain of layers deeper than this, or a walk that meets more devices, is not followed.
constexpr int kMaxDepth = 16;
constexpr int kMaxSteps = 256;
constexpr uint64_t kToTheEnd = UINT64_MAX;

std::mutex g_seamLock;
PathDevice g_pathDevice;

// The file's text without the white space around it.
std::string ReadText(const std::string& path) { return diskinternal::Trim(diskinternal::ReadText(path)); }

using diskinternal::Exists;
using diskinternal::HasOption;
using diskinternal::ListDir;
using diskinternal::ReadNumber;
using diskinternal::RealPath;

// "8:17" into a device number; false for anything else.
bool ParseDevice(const std::string& text, uint64_t* device)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size() || text.size() > 24)
        return false;
    unsigned long long parts[2] = {0, 0};
    const std::string fields[2] = {text.substr(0, colon), text.substr(colon + 1)};
    for (int i = 0; i < 2; ++i) {
        for (char c : fields[i]) {
            if (c < '0' || c > '9')
                return false;
            parts[i] = parts[i] * 10 + unsigned(c - '0');
            if (parts[i] > 0xFFFFFFFFull)
                return false;
        }
    }
    *device = makedev(static_cast<unsigned>(parts[0]), static_cast<unsigned>(parts[1]));
    return true;
}

std::string DeviceText(uint64_t device)
{
    return std::to_string(major(device)) + ":" + std::to_string(minor(device));
}

std::string Option(const std::string& options, const std::string& key)
{
    std::stringstream list(options);
    std::string entry;
    while (std::getline(list, entry, ','))
        if (entry.compare(0, key.size(), key) == 0)
            return entry.substr(key.size());
    return std::string();
}

bool StatPath(const std::string& root, const std::string& path, uint64_t* device, bool* block,
              uint64_t* inode = nullptr, bool* regular = nullptr)
{
    PathDevice seam;
    {
        std::lock_guard<std::mutex> lock(g_seamLock);
        seam = g_pathDevice;
    }
    uint64_t node = 0;
    bool file = false;
    if (seam) {
        if (!seam(path, device, &node, block))
            return false;
        file = !*block;
    } else {
        struct stat st;
        if (path.empty() || path[0] != '/' || stat((root + path).c_str(), &st) != 0)
            return false;
        *block = S_ISBLK(st.st_mode);
        *device = *block ? st.st_rdev : st.st_dev;
        node = st.st_ino;
        file = S_ISREG(st.st_mode);
    }
    if (inode)
        *inode = node;
    if (regular)
        *regular = file;
    return true;
}

// The part [offset, offset + length) of a stretch that is `size` long (kToTheEnd: no
// end); false when none of it lies there.
bool Clip(uint64_t offset, uint64_t length, uint64_t size, uint64_t* clipped)
{
    if (offset >= size || length == 0)
        return false;
    *clipped = std::min(length, size - offset);
    return true;
}

uint64_t Sum(uint64_t a, uint64_t b) { return b > kToTheEnd - a ? kToTheEnd : a + b; }

// The range of a block device on its whole disk, from the sysfs folder of the device:
// a partition's start and size on its parent, a whole device from 0 to the end.
bool RangeOf(const std::string& sys, uint64_t device, DiskExtent* extent, std::string* parentSys)
{
    if (!Exists(sys + "/partition")) {
        *extent = {device, 0, kToTheEnd};
        if (parentSys)
            parentSys->clear();
        return true;
    }
    const std::string parent = sys.substr(0, sys.rfind('/'));
    uint64_t parentDevice = 0, start = 0, size = 0;
    if (!ParseDevice(ReadText(parent + "/dev"), &parentDevice) || !ReadNumber(sys + "/start", &start) ||
        !ReadNumber(sys + "/size", &size) || start > UINT64_MAX / 512 || size > UINT64_MAX / 512)
        return false;
    *extent = {parentDevice, start * 512, size * 512};
    if (parentSys)
        *parentSys = parent;
    return true;
}

class Walk {
public:
    // A save folder's walk goes on below a loop device's backing file to the volume that
    // holds it (a write into the file is a write there); a read's walk ends at the file.
    enum Mode { Writing, Reading };
    Walk(std::string root, Mode mode) : m_root(std::move(root)), m_mode(mode) {}

    StorageExtents Result() const
    {
        StorageExtents result;
        result.extents = m_extents;
        result.files = m_files;
        result.unseenFiles = m_unseen;
        if (m_unknown)
            result.kind = StorageExtents::CannotTell;
        else if (!m_extents.empty() || !m_files.empty())
            result.kind = StorageExtents::OnDisks;
        else
            result.kind = m_memory ? StorageExtents::InMemory : StorageExtents::CannotTell;
        return result;
    }

    // Any file system's device number: a block device's, or an anonymous one.
    void Device(uint64_t device, const std::string& path, int depth)
    {
        if (major(device) != 0)
            Block(device, 0, kToTheEnd, depth);
        else
            Anonymous(device, path, depth);
    }

    // The bytes [offset, offset + length) of a block device.
    void Block(uint64_t device, uint64_t offset, uint64_t length, int depth)
    {
        if (!Enter(device, depth))
            return;
        if (!m_stretches.insert({device, offset, length}).second) {
            Leave(device);
            return;
        }
        const std::string sys = RealPath(m_root + "/sys/dev/block/" + DeviceText(device));
        DiskExtent extent;
        std::string parentSys;
        uint64_t clipped = 0;
        if (sys.empty() || !RangeOf(sys, device, &extent, &parentSys)) {
            m_unknown = true;
        } else if (IsMemoryDisk(sys)) {
            m_memory = true;
        } else if (Clip(offset, length, extent.length, &clipped)) {
            const DiskExtent part{extent.disk, Sum(extent.offset, offset), clipped};
            Add(part);
            if (parentSys.empty()) {
                Below(sys, part.offset, part.length, depth);
            } else if (Enter(extent.disk, depth + 1)) {
                // Only what holds the whole disk; its other partitions are not this one.
                Below(parentSys, part.offset, part.length, depth + 1);
                m_onPath.erase(extent.disk);
            }
        }
        Leave(device);
    }

private:
    // Cycle and size limits. False when this device needs no walk (walked already, or
    // the walk gave up, which marks the answer).
    bool Enter(uint64_t key, int depth)
    {
        if (m_onPath.count(key) || depth > kMaxDepth || ++m_steps > kMaxSteps) {
            m_unknown = true;
            return false;
        }
        m_onPath.insert(key);
        return true;
    }

    void Leave(uint64_t key) { m_onPath.erase(key); }

    void Add(const DiskExtent& extent)
    {
        for (const DiskExtent& e : m_extents)
            if (e == extent)
                return;
        m_extents.push_back(extent);
    }

    void Add(const FileExtent& extent)
    {
        for (const FileExtent& e : m_files)
            if (e == extent)
                return;
        m_files.push_back(extent);
    }

    // What the bytes [offset, offset + length) of a whole device at `sys` are made of: its
    // slaves (device-mapper, md; all of each, as their mapping is not read), a loop
    // device's backing device or file, from the loop device's offset and up to its size
    // limit. A virtual device with neither (a network block device and the like) cannot
    // be followed.
    void Below(const std::string& sys, uint64_t offset, uint64_t length, int depth)
    {
        bool below = false;
        for (const std::string& slave : ListDir(sys + "/slaves")) {
            below = true;
            uint64_t device = 0;
            if (!ParseDevice(ReadText(sys + "/slaves/" + slave + "/dev"), &device)) {
                m_unknown = true;
                continue;
            }
            Block(device, 0, kToTheEnd, depth + 1);
        }
        if (Exists(sys + "/loop")) {
            below = true;
            const std::string backing = ReadText(sys + "/loop/backing_file");
            const std::string deleted = " (deleted)";
            uint64_t start = 0, limit = 0, clipped = 0;
            if (backing.empty() || (backing.size() > deleted.size() &&
                                    backing.compare(backing.size() - deleted.size(), deleted.size(), deleted) == 0))
                m_unknown = true;
            else if ((Exists(sys + "/loop/offset") && !ReadNumber(sys + "/loop/offset", &start)) ||
                     (Exists(sys + "/loop/sizelimit") && !ReadNumber(sys + "/loop/sizelimit", &limit)))
                m_unknown = true;
            else if (Clip(offset, length, limit == 0 ? kToTheEnd : limit, &clipped))
                Backing(backing, Sum(start, offset), clipped, depth + 1);
        }
        if (!below && sys.find("/devices/virtual/") != std::string::npos)
            m_unknown = true;
    }

    // The stretch of a loop device's backing device or file that the loop device shows.
    void Backing(const std::string& path, uint64_t offset, uint64_t length, int depth)
    {
        uint64_t device = 0, inode = 0;
        bool block = false;
        if (!StatPath(m_root, path, &device, &block, &inode)) {
            m_unknown = true;
            return;
        }
        if (block) {
            Block(device, offset, length, depth);
            return;
        }
        File(path, device, inode, offset, length, depth);
        if (m_mode == Writing)
            Device(device, path, depth);
    }

public:
    // What reading a disk image reads: all of a block device, or the whole file.
    void Source(const OpenSource& source)
    {
        if (source.block)
            Block(source.device, 0, kToTheEnd, 0);
        else
            File(source.path, source.device, source.inode, 0, kToTheEnd, 0);
    }

private:
    // A stretch of a file, as the file system it was reached through numbers it, and of
    // the file that holds its bytes where that file system only shows another's: an
    // overlay's file in its layer. A file system that holds its own files (on a block
    // device, in memory, btrfs, root's FUSE mount of a block device) needs no more; on any
    // other (FUSE of a folder or a remote, a network file system, an overlay file not
    // found in its layers) the file is unseen. `path` is where the file was reached.
    void File(const std::string& path, uint64_t device, uint64_t inode, uint64_t offset, uint64_t length,
              int depth)
    {
        Add(FileExtent{device, inode, offset, length});
        if (major(device) != 0)
            return;
        if (depth > kMaxDepth || ++m_steps > kMaxSteps) {
            m_unseen = true;
            return;
        }
        const diskinternal::MountEntry* m = MountOf(device, path);
        if (m == nullptr) {
            m_unseen = true;
        } else if (m->fsType == "tmpfs" || m->fsType == "ramfs" || m->fsType == "devtmpfs" ||
                   m->fsType == "btrfs") {
            return;
        } else if (m->fsType.compare(0, 4, "fuse") == 0) {
            uint64_t source = 0;
            bool block = false;
            // Only root's FUSE mounts name their source truthfully (see Anonymous).
            if (!HasOption(m->superOptions, "user_id=0") || m->source.compare(0, 5, "/dev/") != 0 ||
                !StatPath(m_root, m->source, &source, &block) || !block)
                m_unseen = true;
        } else if (m->fsType == "overlay") {
            OverlayFile(*m, path, inode, offset, length, depth);
        } else {
            m_unseen = true;
        }
    }

    // The file an overlay shows at `path`: the upper folder's file of that name when there
    // is one (with metadata-only copies, also the lower one that holds the data), else the
    // first lower folder's, which the overlay numbers as its own.
    void OverlayFile(const diskinternal::MountEntry& m, const std::string& path, uint64_t inode, uint64_t offset,
                     uint64_t length, int depth)
    {
        if (path.empty() || path[0] != '/' || !diskinternal::PathIsUnder(path, m.mountPoint)) {
            m_unseen = true;
            return;
        }
        const std::string point = diskinternal::NormaliseMountPath(m.mountPoint);
        const std::string inside = (m.root == "/" ? std::string() : diskinternal::NormaliseMountPath(m.root)) +
                                   path.substr(point == "/" ? 0 : point.size());
        // A layer's file of that name: false when there is none; an entry that is no
        // regular file (a whiteout) hides what lies below and shows no file.
        const auto layerFile = [&](const std::string& layer, uint64_t* device, uint64_t* node, bool* regular) {
            bool block = false;
            if (layer.empty() || !StatPath(m_root, layer + inside, device, &block, node, regular))
                return false;
            *regular = *regular && !block;
            return true;
        };
        uint64_t device = 0, node = 0;
        bool regular = false;
        bool inUpper = false;
        if (layerFile(Option(m.superOptions, "upperdir="), &device, &node, &regular)) {
            if (!regular) {
                m_unseen = true;
                return;
            }
            File(Option(m.superOptions, "upperdir=") + inside, device, node, offset, length, depth + 1);
            if (!HasOption(m.superOptions, "metacopy=on"))
                return;
            inUpper = true;
        }
        std::stringstream lowers(Option(m.superOptions, "lowerdir="));
        std::string lower;
        while (std::getline(lowers, lower, ':')) {
            if (lower.empty() || !layerFile(lower, &device, &node, &regular))
                continue;
            // A lower file the overlay shows keeps its inode number (in the low bits, where
            // the overlay puts its layers' numbers above them); another number means the
            // name led elsewhere.
            if (!regular || (!inUpper && !SameInode(node, inode))) {
                m_unseen = true;
                return;
            }
            File(lower + inside, device, node, offset, length, depth + 1);
            return;
        }
        // Shown from nowhere the names lead to (a renamed folder, data copied elsewhere).
        m_unseen = true;
    }

    static bool SameInode(uint64_t layer, uint64_t shown)
    {
        return layer == shown || (layer <= 0xFFFFFFFFull && (shown & 0xFFFFFFFFull) == layer);
    }

    static bool IsMemoryDisk(const std::string& sys)
    {
        if (sys.find("/devices/virtual/") == std::string::npos)
            return false;
        const std::string name = sys.substr(sys.rfind('/') + 1);
        return name.compare(0, 4, "zram") == 0 || name.compare(0, 3, "ram") == 0;
    }

    // The file system holding a path the system named (an upper folder), or the device a
    // block device node stands for.
    void Path(const std::string& path, int depth)
    {
        uint64_t device = 0;
        bool block = false;
        if (!StatPath(m_root, path, &device, &block)) {
            m_unknown = true;
            return;
        }
        if (block)
            Block(device, 0, kToTheEnd, depth);
        else
            Device(device, path, depth);
    }

    const std::vector<diskinternal::MountEntry>& Mounts()
    {
        if (!m_mountsRead) {
            m_mounts = diskinternal::ParseMountInfo(ReadText(m_root + "/proc/self/mountinfo"));
            m_mountsRead = true;
        }
        return m_mounts;
    }

    // The mount of an anonymous device number: the one the mount table lists with it, or
    // for a btrfs subvolume (whose numbers the table does not list) the btrfs mount that
    // holds the path.
    const diskinternal::MountEntry* MountOf(uint64_t device, const std::string& path)
    {
        const std::string number = DeviceText(device);
        const diskinternal::MountEntry* found = nullptr;
        for (const diskinternal::MountEntry& m : Mounts())
            if (m.majorMinor == number)
                found = &m;
        if (found != nullptr || path.empty())
            return found;
        size_t best = 0;
        for (const diskinternal::MountEntry& m : Mounts()) {
            const size_t length = diskinternal::NormaliseMountPath(m.mountPoint).size();
            if (diskinternal::PathIsUnder(path, m.mountPoint) && (found == nullptr || length >= best)) {
                found = &m;
                best = length;
            }
        }
        return found != nullptr && found->fsType == "btrfs" ? found : nullptr;
    }

    void Anonymous(uint64_t device, const std::string& path, int depth)
    {
        if (!Enter(device, depth))
            return;
        const diskinternal::MountEntry* m = MountOf(device, path);
        if (m == nullptr) {
            m_unknown = true;
        } else if (m->fsType == "tmpfs" || m->fsType == "ramfs" || m->fsType == "devtmpfs") {
            m_memory = true;
        } else if (m->fsType.compare(0, 4, "fuse") == 0) {
            // Only root's FUSE mounts name their device truthfully: anyone may give a mount
            // any source text. A FUSE mount of no block device (bindfs, sshfs) cannot be
            // followed.
            Source(*m, HasOption(m->superOptions, "user_id=0"), depth);
        } else if (m->fsType == "overlay") {
            // New files go to the upper folder.
            const std::string upper = Option(m->superOptions, "upperdir=");
            if (upper.empty())
                m_unknown = true;
            else
                Path(upper, depth + 1);
        } else if (m->fsType == "btrfs") {
            Btrfs(*m, depth);
        } else {
            m_unknown = true;
        }
        Leave(device);
    }

    // The block device a root-made mount names as its source.
    void Source(const diskinternal::MountEntry& m, bool trusted, int depth)
    {
        uint64_t device = 0;
        bool block = false;
        if (!trusted || m.source.compare(0, 5, "/dev/") != 0 || !StatPath(m_root, m.source, &device, &block) ||
            !block) {
            m_unknown = true;
            return;
        }
        Block(device, 0, kToTheEnd, depth + 1);
    }

    // Every device of the btrfs file system its source device belongs to.
    void Btrfs(const diskinternal::MountEntry& m, int depth)
    {
        uint64_t source = 0;
        bool block = false;
        if (m.source.compare(0, 5, "/dev/") != 0 || !StatPath(m_root, m.source, &source, &block) || !block) {
            m_unknown = true;
            return;
        }
        for (const std::string& text : diskinternal::BtrfsDevices(m_root, DeviceText(source))) {
            uint64_t member = 0;
            if (ParseDevice(text, &member))
                Block(member, 0, kToTheEnd, depth + 1);
        }
    }

    std::string m_root;
    Mode m_mode;
    std::vector<DiskExtent> m_extents;
    std::vector<FileExtent> m_files;
    bool m_unknown = false;
    bool m_unseen = false;
    bool m_memory = false;
    std::set<uint64_t> m_onPath;
    std::set<std::tuple<uint64_t, uint64_t, uint64_t>> m_stretches;   // walked already
    int m_steps = 0;
    bool m_mountsRead = false;
    std::vector<diskinternal::MountEntry> m_mounts;
};

// The range of the block device behind a node.
bool NodeExtent(const std::string& root, const std::string& node, DiskExtent* extent)
{
    uint64_t device = 0;
    bool block = false;
    if (node.empty() || !StatPath(root, node, &device, &block) || !block)
        return false;
    const std::string sys = RealPath(root + "/sys/dev/block/" + DeviceText(device));
    return !sys.empty() && RangeOf(sys, device, extent, nullptr);
}

}  // namespace

bool operator==(const DiskExtent& a, const DiskExtent& b)
{
    return a.disk == b.disk && a.offset == b.offset && a.length == b.length;
}

bool ExtentsOverlap(const DiskExtent& a, const DiskExtent& b)
{
    if (a.disk != b.disk || a.length == 0 || b.length == 0)
        return false;
    const uint64_t aEnd = a.length > UINT64_MAX - a.offset ? UINT64_MAX : a.offset + a.length;
    const uint64_t bEnd = b.length > UINT64_MAX - b.offset ? UINT64_MAX : b.offset + b.length;
    return a.offset < bEnd && b.offset < aEnd;
}

bool operator==(const FileExtent& a, const FileExtent& b)
{
    return a.device == b.device && a.inode == b.inode && a.offset == b.offset && a.length == b.length;
}

bool ExtentsOverlap(const FileExtent& a, const FileExtent& b)
{
    return a.device == b.device && a.inode == b.inode &&
           ExtentsOverlap(DiskExtent{0, a.offset, a.length}, DiskExtent{0, b.offset, b.length});
}

Meeting Meet(const StorageExtents& a, const StorageExtents& b)
{
    if (a.kind == StorageExtents::InMemory || b.kind == StorageExtents::InMemory)
        return Meeting::Apart;
    if (a.kind == StorageExtents::CannotTell || b.kind == StorageExtents::CannotTell)
        return Meeting::CannotTell;
    for (const DiskExtent& x : a.extents)
        for (const DiskExtent& y : b.extents)
            if (ExtentsOverlap(x, y))
                return Meeting::Overlap;
    for (const FileExtent& x : a.files)
        for (const FileExtent& y : b.files)
            if (ExtentsOverlap(x, y))
                return Meeting::Overlap;
    if ((a.unseenFiles && !b.files.empty()) || (b.unseenFiles && !a.files.empty()))
        return Meeting::CannotTell;
    return Meeting::Apart;
}

bool MayOverlap(const StorageExtents& a, const StorageExtents& b) { return Meet(a, b) != Meeting::Apart; }

void Merge(StorageExtents* into, const StorageExtents& more)
{
    if (into->kind == StorageExtents::CannotTell || more.kind == StorageExtents::CannotTell) {
        into->kind = StorageExtents::CannotTell;
        return;
    }
    if (more.kind == StorageExtents::OnDisks)
        into->kind = StorageExtents::OnDisks;
    into->extents.insert(into->extents.end(), more.extents.begin(), more.extents.end());
    into->files.insert(into->files.end(), more.files.begin(), more.files.end());
    into->unseenFiles = into->unseenFiles || more.unseenFiles;
}

StorageExtents ExtentsOfDevice(uint64_t device, const std::string& path)
{
    Walk walk(SystemRoot(), Walk::Writing);
    walk.Device(device, path, 0);
    return walk.Result();
}

StorageExtents ExtentsReadThrough(const std::vector<DiskExtent>& extents)
{
    Walk walk(SystemRoot(), Walk::Reading);
    for (const DiskExtent& e : extents)
        walk.Block(e.disk, e.offset, e.length, 0);
    return walk.Result();
}

bool DescribeOpenSource(int fd, OpenSource* source)
{
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISBLK(st.st_mode)))
        return false;
    *source = OpenSource();
    source->block = S_ISBLK(st.st_mode);
    source->device = source->block ? st.st_rdev : st.st_dev;
    source->inode = source->block ? 0 : st.st_ino;
    char link[64];
    char name[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, name, sizeof name);
    const std::string deleted = " (deleted)";
    if (length > 0 && length < static_cast<ssize_t>(sizeof name) && name[0] == '/') {
        source->path.assign(name, static_cast<size_t>(length));
        if (source->path.size() > deleted.size() &&
            source->path.compare(source->path.size() - deleted.size(), deleted.size(), deleted) == 0)
            source->path.clear();
    }
    return true;
}

StorageExtents ExtentsReadFromSource(const OpenSource& source)
{
    Walk walk(SystemRoot(), Walk::Reading);
    walk.Source(source);
    return walk.Result();
}

StorageExtents ExtentsReadFromPath(const std::string& path)
{
    OpenSource source;
    bool regular = false;
    // The image reader opens regular files and block devices; anything else (a folder,
    // a pipe) is not walked.
    if (!StatPath(SystemRoot(), path, &source.device, &source.block, &source.inode, &regular) ||
        (!source.block && !regular))
        return StorageExtents();
    source.path = path;
    return ExtentsReadFromSource(source);
}

bool ExtentsOfMedia(const std::string& bsdName, std::vector<DiskExtent>* extents)
{
    int unit = 0, partition = 0;
    if (!diskinternal::ParseBsdName(bsdName, &unit, &partition))
        return false;
    const std::string root = SystemRoot();
    DiskExtent extent;
    if (!NodeExtent(root, Disks().DeviceNode(bsdName), &extent))
        return false;
    extents->assign(1, extent);
    // An APFS container (and each of its volumes) reads from all its stores.
    DiskDescription whole;
    if (Disks().Describe(diskinternal::BsdName(unit, 0), &whole)) {
        for (const std::string& store : whole.apfsPhysicalStores) {
            DiskExtent more;
            if (!NodeExtent(root, Disks().DeviceNode(store), &more))
                return false;
            if (!(more == extent))
                extents->push_back(more);
        }
    }
    return true;
}

void SetPathDeviceForTests(PathDevice seam)
{
    std::lock_guard<std::mutex> lock(g_seamLock);
    g_pathDevice = std::move(seam);
}

}  // namespace platform
