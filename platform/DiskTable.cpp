// The machine's disks: the unit table over /sys/block, descriptions from sysfs,
// libblkid and the mount table.
//
// The table is process-wide and refreshed on every call: /sys/block is listed anew,
// devices that went away free their units, new ones get the lowest free unit from 1
// up (unit 0 belongs to the disk that holds "/"); a drive without media (size 0) is no
// disk. A device is the same while its name, device number, disk sequence number and,
// for a loop device, backing file stay the same; a loop device detached and attached
// again is a new device.
#include <blkid/blkid.h>
#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "ApfsStores.h"
#include "SharedUnits.h"
#include "DiskInternal.h"
#include "Disks.h"
#include "SystemFacts.h"

namespace platform {

namespace diskinternal {

namespace {

std::string Unescape(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool octal = true;
            for (size_t k = 1; k <= 3; ++k) {
                if (field[i + k] < '0' || field[i + k] > '7')
                    octal = false;
            }
            if (octal) {
                int v = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
                out.push_back(static_cast<char>(v & 0xFF));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

}  // namespace

std::vector<MountEntry> ParseMountInfo(const std::string& text)
{
    std::vector<MountEntry> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream words(line);
        std::string word;
        while (words >> word)
            fields.push_back(word);
        // id parent major:minor root mount-point options [optional...] - type source super
        if (fields.size() < 10)
            continue;
        size_t dash = 6;
        while (dash < fields.size() && fields[dash] != "-")
            ++dash;
        if (dash + 2 >= fields.size())
            continue;
        MountEntry e;
        e.majorMinor = fields[2];
        e.root = Unescape(fields[3]);
        e.mountPoint = Unescape(fields[4]);
        e.fsType = Unescape(fields[dash + 1]);
        e.source = Unescape(fields[dash + 2]);
        if (dash + 3 < fields.size())
            e.superOptions = Unescape(fields[dash + 3]);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string SchemeContent(const std::string& ptType)
{
    if (ptType == "gpt")
        return "GUID_partition_scheme";
    if (ptType == "dos")
        return "FDisk_partition_scheme";
    if (ptType == "mac")
        return "Apple_partition_scheme";
    return std::string();
}

std::string PartitionContent(const std::string& scheme, int typeByte, const std::string& typeString)
{
    if (scheme == "gpt") {
        std::string guid = typeString;
        for (char& c : guid)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return guid;
    }
    if (scheme == "dos") {
        switch (typeByte) {
        case 0x01: return "DOS_FAT_12";
        case 0x04:
        case 0x06:
        case 0x0E: return "DOS_FAT_16";
        case 0x0B: return "DOS_FAT_32";
        case 0x0C: return "Windows_FAT_32";
        case 0x07: return "Windows_NTFS";
        case 0xAF: return "Apple_HFS";
        case 0xEE: return "EFI";
        case 0x83: return "Linux";
        default: break;
        }
        char text[8];
        std::snprintf(text, sizeof text, "0x%02X", typeByte & 0xFF);
        return text;
    }
    if (scheme == "mac")
        return typeString.empty() ? "Apple_HFS" : typeString;
    if (!typeString.empty())
        return typeString;
    if (typeByte > 0) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02X", typeByte & 0xFF);
        return text;
    }
    return std::string();
}

std::string VolumeKind(const std::string& fsType)
{
    if (fsType == "vfat" || fsType == "msdos")
        return "msdos";
    if (fsType == "exfat")
        return "exfat";
    if (fsType == "ntfs" || fsType == "ntfs3")
        return "ntfs";
    if (fsType == "hfsplus" || fsType == "hfs")
        return "hfs";
    if (fsType == "apfs")
        return "apfs";
    return fsType;
}

std::string VolumeTypeName(const std::string& fsType, const std::string& version)
{
    if (fsType == "vfat" || fsType == "msdos")
        return version.empty() ? "MS-DOS" : "MS-DOS (" + version + ")";
    if (fsType == "exfat")
        return "ExFAT";
    if (fsType == "ntfs" || fsType == "ntfs3")
        return "Windows NT File System (NTFS)";
    if (fsType == "hfsplus")
        return "Mac OS Extended";
    if (fsType == "hfs")
        return "Mac OS Standard";
    if (fsType == "apfs")
        return "APFS";
    return std::string();
}

}  // namespace diskinternal

namespace {

using diskinternal::BsdName;
using diskinternal::MountEntry;
using diskinternal::MountRef;

// ---- small file helpers

using diskinternal::Exists;
using diskinternal::ListDir;
using diskinternal::ReadNumber;
using diskinternal::ReadText;
using diskinternal::RealPath;
using diskinternal::Trim;

// ---- device names

bool AllDigits(const std::string& s, size_t from)
{
    if (from >= s.size())
        return false;
    for (size_t i = from; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
    }
    return true;
}

bool LettersAfter(const std::string& s, const char* prefix)
{
    size_t n = std::char_traits<char>::length(prefix);
    if (s.compare(0, n, prefix) != 0 || s.size() == n)
        return false;
    for (size_t i = n; i < s.size(); ++i) {
        if (s[i] < 'a' || s[i] > 'z')
            return false;
    }
    return true;
}

bool IsNvmeNamespace(const std::string& s)
{
    // nvme<digits>n<digits> (not the nvme<c>c<k>n<n> paths of a multipath device)
    if (s.compare(0, 4, "nvme") != 0)
        return false;
    size_t i = 4, start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i;
    if (i == start || i >= s.size() || s[i] != 'n')
        return false;
    return AllDigits(s, i + 1);
}

bool IsLoopName(const std::string& s) { return s.compare(0, 4, "loop") == 0 && AllDigits(s, 4); }

bool IsDiskName(const std::string& s)
{
    return LettersAfter(s, "sd") || LettersAfter(s, "vd") || LettersAfter(s, "xvd") ||
           LettersAfter(s, "hd") || IsNvmeNamespace(s) ||
           (s.compare(0, 6, "mmcblk") == 0 && AllDigits(s, 6)) || IsLoopName(s);
}

// Names sorted with their numbers compared as numbers (loop2 before loop10).
bool NaturalLess(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie])))
                ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je])))
                ++je;
            std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
            nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (na != nb)
                return na < nb;
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

// The node of a kernel device name ("cciss!c0d0" lives at /dev/cciss/c0d0).
std::string NodeOf(const std::string& name)
{
    std::string node = "/dev/" + name;
    std::replace(node.begin() + 5, node.end(), '!', '/');
    return node;
}

// ---- the unit table

struct Partition {
    int number = 0;
    std::string name;   // loop0p2
    std::string dev;    // its device number, "259:2"
};

struct Disk {
    int unit = -1;
    std::string name;      // loop0, sda
    std::string dev;       // its device number, "8:0"; empty for a synthesized container
    std::string backing;   // backing file of a loop device
    std::vector<Partition> partitions;   // by number
    // A synthesized APFS container disk: the kernel names of its main store and of the
    // second tier of a Fusion pair, and the whole disk that holds the main store. Such
    // a disk has no partitions of its own; its volumes are read from the container.
    std::string apfsMain, apfsSecond, apfsParent;
};

// What the table holds between refreshes.
struct Entry {
    std::string name;
    std::string identity;
    int unit;
};

std::string BlockDir(const std::string& root) { return root + "/sys/block"; }

std::vector<Partition> ListPartitions(const std::string& root, const std::string& disk)
{
    std::vector<Partition> parts;
    std::string dir = BlockDir(root) + "/" + disk;
    for (const std::string& child : ListDir(dir)) {
        if (child.compare(0, disk.size(), disk) != 0)
            continue;
        uint64_t number = 0;
        if (!ReadNumber(dir + "/" + child + "/partition", &number) || number < 1 || number > INT_MAX)
            continue;
        parts.push_back({static_cast<int>(number), child, Trim(ReadText(dir + "/" + child + "/dev"))});
    }
    std::sort(parts.begin(), parts.end(), [](const Partition& a, const Partition& b) {
        return a.number < b.number;
    });
    return parts;
}

// Device numbers ("major:minor", as sysfs and the mount table write them) of the known
// disks and partitions, each with its kernel name.
using DeviceNumbers = std::map<std::string, std::string>;

void AddNumbers(const Disk& d, DeviceNumbers* numbers)
{
    if (!d.dev.empty())
        (*numbers)[d.dev] = d.name;
    for (const Partition& p : d.partitions) {
        if (!p.dev.empty())
            (*numbers)[p.dev] = p.name;
    }
}

// The kernel name of the known block device a mount comes from; empty when it is none
// of them. The mount's device number tells, never its source text: that is whatever the
// mounter wrote, and any user may make a FUSE mount that calls itself /dev/sdb1 (such a
// mount has an anonymous 0:N number). A FUSE block mount (fuseblk, which only root may
// make) carries its device's own number. Btrfs alone shows an anonymous number in place
// of its device's; as a kernel file system only root mounts it, so for it the source
// path names the device.
std::string DeviceOfMount(const MountEntry& m, const std::string& root, const DeviceNumbers& numbers)
{
    auto known = numbers.find(m.majorMinor);
    if (known != numbers.end())
        return known->second;
    if (m.fsType != "btrfs" || m.majorMinor.compare(0, 2, "0:") != 0 || m.source.compare(0, 5, "/dev/") != 0)
        return std::string();
    std::string path = m.source;
    if (root.empty()) {
        // A link such as /dev/disk/by-uuid/... or /dev/mapper/...
        std::string target = RealPath(path);
        if (target.compare(0, 5, "/dev/") == 0)
            path = target;
    }
    std::string name = path.substr(5);
    std::replace(name.begin(), name.end(), '/', '!');
    for (const auto& entry : numbers) {
        if (entry.second == name)
            return name;
    }
    return std::string();
}

std::vector<MountEntry> ReadMounts(const std::string& root)
{
    return diskinternal::ParseMountInfo(ReadText(root + "/proc/self/mountinfo"));
}

struct Snapshot {
    std::string root;
    std::vector<Disk> disks;       // by unit
    std::vector<MountEntry> mounts;

    const Disk* FindUnit(int unit) const
    {
        for (const Disk& d : disks) {
            if (d.unit == unit)
                return &d;
        }
        return nullptr;
    }

    // The BSD name of a kernel device name; empty when it is not in the table.
    std::string BsdNameOf(const std::string& name) const
    {
        for (const Disk& d : disks) {
            if (d.name == name)
                return BsdName(d.unit, 0);
            for (const Partition& p : d.partitions) {
                if (p.name == name)
                    return BsdName(d.unit, p.number);
            }
        }
        return std::string();
    }

    DeviceNumbers Numbers() const
    {
        DeviceNumbers numbers;
        for (const Disk& d : disks)
            AddNumbers(d, &numbers);
        return numbers;
    }
};

// Defined with the partition-table reading below.
template <typename FoundList>
std::vector<ApfsStorePair> FindApfsContainers(const FoundList& found);

// A whole disk with media as sysfs shows it now (partitions listed, no device read), and
// what tells this attachment from a later one of the same name; false for a hidden disk,
// one without media and a loop device with nothing attached.
bool ReadWholeDisk(const std::string& root, const std::string& name, Disk* disk, std::string* identity)
{
    const std::string dir = BlockDir(root) + "/" + name;
    uint64_t hidden = 0;
    if (ReadNumber(dir + "/hidden", &hidden) && hidden != 0)
        return false;
    uint64_t sectors = 0;
    if (!ReadNumber(dir + "/size", &sectors) || sectors == 0)
        return false;   // no media (an empty card reader, a loop device on an empty file)
    disk->name = name;
    disk->dev = Trim(ReadText(dir + "/dev"));
    if (IsLoopName(name)) {
        if (!Exists(dir + "/loop/backing_file"))
            return false;   // a loop device with nothing attached
        disk->backing = Trim(ReadText(dir + "/loop/backing_file"));
    }
    disk->partitions = ListPartitions(root, name);
    // (The root is part of it: a device seen below another system root is another
    // device.)
    *identity = root + "|" + name + "|" + disk->dev + "|" + Trim(ReadText(dir + "/diskseq")) + "|" + disk->backing;
    return true;
}

class UnitTable {
public:
    Snapshot Refresh()
    {
        Snapshot snap;
        snap.root = SystemRoot();
        const std::string& root = snap.root;
        const std::string blockDir = BlockDir(root);

        struct Found {
            Disk disk;
            std::string identity;
        };
        std::vector<Found> found;
        for (const std::string& name : ListDir(blockDir)) {
            if (!IsDiskName(name))
                continue;
            Found f;
            if (ReadWholeDisk(root, name, &f.disk, &f.identity))
                found.push_back(std::move(f));
        }
        std::sort(found.begin(), found.end(),
                  [](const Found& a, const Found& b) { return NaturalLess(a.disk.name, b.disk.name); });

        snap.mounts = ReadMounts(root);
        std::string rootDisk = RootDisk(snap.mounts, root, found);
        // Each APFS container (one store, or the two of a Fusion pair) is a disk of its
        // own after the physical ones, as the system synthesizes it.
        std::vector<Found> containers;
        for (const ApfsStorePair& pair : FindApfsContainers(found)) {
            Found c;
            c.disk.name = "apfs:" + pair.main.name;
            c.disk.apfsMain = pair.main.name;
            c.disk.apfsSecond = pair.hasSecond ? pair.second.name : std::string();
            for (const Found& f : found) {
                for (const Partition& p : f.disk.partitions) {
                    if (p.name == pair.main.name)
                        c.disk.apfsParent = f.disk.name;
                }
            }
            char uuid[33];
            for (int i = 0; i < 16; ++i)
                std::snprintf(uuid + 2 * i, 3, "%02x", pair.main.header.containerUuid[i]);
            c.identity = root + "|apfs|" + pair.main.name + "|" + c.disk.apfsSecond + "|" + uuid + "|" +
                         Trim(ReadText(blockDir + "/" + c.disk.apfsParent + "/" + pair.main.name + "/dev"));
            containers.push_back(std::move(c));
        }
        for (Found& c : containers)
            found.push_back(std::move(c));

        // On the machine itself a unit is the machine's: the units every process handed
        // out are read first (and this process's own kept where they do not clash), so
        // that a device keeps its number in every program while it stays attached. Below
        // another system root the units are this process's alone.
        //
        // The file is locked only from here to the write-back, which reads no device: the
        // listing above opens every partition to look for APFS, and a device that hangs
        // (a dying stick, an image on a stalled network share) must not hold every other
        // process's listing. A holder that keeps the lock past the wait (a stopped process)
        // leaves this look to the process's own units.
        std::unique_ptr<SharedUnits> shared;
        if (root.empty())
            shared.reset(new SharedUnits());
        const bool machineUnits = shared && shared->ok();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (machineUnits)
            AdoptClaims(shared->Read());
        // Devices gone (or changed) free their units. Another process may have claimed a
        // device attached since the listing above: its claim stays while sysfs shows that
        // device.
        std::vector<Entry> kept;
        for (const Entry& e : m_entries) {
            bool present = std::any_of(found.begin(), found.end(), [&](const Found& f) {
                return f.disk.name == e.name && f.identity == e.identity;
            });
            if (!present && machineUnits)
                present = StillAttached(e);
            if (present)
                kept.push_back(e);
        }
        m_entries = std::move(kept);
        for (Found& f : found) {
            int unit = -1;
            for (const Entry& e : m_entries) {
                if (e.name == f.disk.name)
                    unit = e.unit;
            }
            if (unit < 0) {
                unit = f.disk.name == rootDisk && !UnitTaken(0) ? 0 : LowestFreeUnit();
                m_entries.push_back({f.disk.name, f.identity, unit});
            }
            f.disk.unit = unit;
            snap.disks.push_back(std::move(f.disk));
        }
        if (machineUnits) {
            std::vector<UnitClaim> claims;
            for (const Entry& e : m_entries)
                claims.push_back({e.name, e.identity, e.unit});
            shared->Write(claims);
        }
        std::sort(snap.disks.begin(), snap.disks.end(),
                  [](const Disk& a, const Disk& b) { return a.unit < b.unit; });
        return snap;
    }

private:
    // Whether the device of a claim is attached now, by sysfs alone (the machine's own
    // root): the same attachment of a whole disk, or the partition an APFS container was
    // found on.
    static bool StillAttached(const Entry& e)
    {
        static const std::string kContainer = "apfs:";
        if (e.name.compare(0, kContainer.size(), kContainer) == 0)
            return Exists("/sys/class/block/" + e.name.substr(kContainer.size()));
        if (!IsDiskName(e.name))
            return false;
        Disk now;
        std::string identity;
        return ReadWholeDisk(std::string(), e.name, &now, &identity) && identity == e.identity;
    }

    void AdoptClaims(const std::vector<UnitClaim>& claims)
    {
        std::vector<Entry> merged;
        for (const UnitClaim& c : claims) {
            const bool clash = std::any_of(merged.begin(), merged.end(), [&](const Entry& e) {
                return e.unit == c.unit || e.name == c.name;
            });
            if (!clash)
                merged.push_back({c.name, c.identity, c.unit});
        }
        for (const Entry& own : m_entries) {
            const bool clash = std::any_of(merged.begin(), merged.end(), [&](const Entry& e) {
                return e.unit == own.unit || e.name == own.name;
            });
            if (!clash)
                merged.push_back(own);
        }
        m_entries = std::move(merged);
    }

    bool UnitTaken(int unit) const
    {
        return std::any_of(m_entries.begin(), m_entries.end(), [unit](const Entry& e) { return e.unit == unit; });
    }

    int LowestFreeUnit() const
    {
        int unit = 1;
        while (UnitTaken(unit))
            ++unit;
        return unit;
    }

    // The whole disk that "/" is mounted from (the visible mount there); empty when it
    // is not one of the found disks (an overlay, a tmpfs, a device mapper volume).
    template <typename FoundList>
    static std::string RootDisk(const std::vector<MountEntry>& mounts, const std::string& root,
                                const FoundList& found)
    {
        const MountEntry* rootMount = nullptr;
        for (const MountEntry& m : mounts) {
            if (m.mountPoint == "/")
                rootMount = &m;
        }
        if (!rootMount)
            return std::string();
        DeviceNumbers numbers;
        for (const auto& f : found)
            AddNumbers(f.disk, &numbers);
        std::string device = DeviceOfMount(*rootMount, root, numbers);
        for (const auto& f : found) {
            if (f.disk.name == device)
                return device;
            for (const Partition& p : f.disk.partitions) {
                if (p.name == device)
                    return f.disk.name;
            }
        }
        return std::string();
    }

    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

UnitTable& Table()
{
    static UnitTable* table = new UnitTable;   // never destroyed: used at exit
    return *table;
}

// The look a OneDiskLook holds on this thread, if any.
thread_local const Snapshot* t_heldLook = nullptr;

// The machine's disks now, or as the thread's held look saw them.
Snapshot Look()
{
    return t_heldLook ? *t_heldLook : Table().Refresh();
}

// ---- libblkid

class Probe {
public:
    explicit Probe(const std::string& node) : m_probe(blkid_new_probe_from_filename(node.c_str())) {}
    ~Probe()
    {
        if (m_probe)
            blkid_free_probe(m_probe);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    blkid_probe get() const { return m_probe; }

    std::string Value(const char* name) const
    {
        const char* data = nullptr;
        size_t len = 0;
        if (!m_probe || blkid_probe_lookup_value(m_probe, name, &data, &len) != 0 || !data)
            return std::string();
        std::string s(data, len);
        while (!s.empty() && s.back() == '\0')
            s.pop_back();
        return s;
    }

private:
    blkid_probe m_probe;
};

struct TableEntry {
    std::string scheme;       // "gpt", "dos", "mac", ...
    int typeByte = 0;
    std::string typeString;   // GPT type GUID, APM type name
    std::string name;         // GPT/APM partition name
};

// The partition table of a whole disk: its type and its entries by number.
std::string ReadPartitionTable(const std::string& node, std::map<int, TableEntry>* entries)
{
    Probe probe(node);
    if (!probe.get())
        return std::string();
    blkid_partlist list = blkid_probe_get_partitions(probe.get());
    if (!list)
        return std::string();
    blkid_parttable table = blkid_partlist_get_table(list);
    std::string type = table && blkid_parttable_get_type(table) ? blkid_parttable_get_type(table) : "";
    if (entries) {
        int count = blkid_partlist_numof_partitions(list);
        for (int i = 0; i < count; ++i) {
            blkid_partition par = blkid_partlist_get_partition(list, i);
            if (!par)
                continue;
            TableEntry e;
            blkid_parttable own = blkid_partition_get_table(par);
            const char* scheme = own ? blkid_parttable_get_type(own) : nullptr;
            e.scheme = scheme ? scheme : type;
            e.typeByte = blkid_partition_get_type(par);
            const char* ts = blkid_partition_get_type_string(par);
            e.typeString = ts ? ts : "";
            const char* name = blkid_partition_get_name(par);
            e.name = name ? name : "";
            (*entries)[blkid_partition_get_partno(par)] = e;
        }
    }
    return type;
}

// The physical stores among the partitions (a GPT entry of the APFS container type
// whose first block is a valid container superblock), grouped into containers.
template <typename FoundList>
std::vector<ApfsStorePair> FindApfsContainers(const FoundList& found)
{
    std::vector<ApfsStore> stores;
    for (const auto& f : found) {
        std::vector<ApfsStore> candidates;
        for (const Partition& p : f.disk.partitions) {
            ApfsStore store;
            store.name = p.name;
            store.node = NodeOf(p.name);
            if (ReadApfsStoreHeader(store.node, &store.header))
                candidates.push_back(store);
        }
        if (candidates.empty())
            continue;
        std::map<int, TableEntry> entries;
        ReadPartitionTable(NodeOf(f.disk.name), &entries);
        for (const Partition& p : f.disk.partitions) {
            auto entry = entries.find(p.number);
            if (entry == entries.end() ||
                diskinternal::PartitionContent(entry->second.scheme, entry->second.typeByte,
                                               entry->second.typeString) != kApfsContainerGuid)
                continue;
            for (const ApfsStore& c : candidates) {
                if (c.name == p.name)
                    stores.push_back(c);
            }
        }
    }
    return PairApfsStores(stores);
}

// Fills the volume fields from the file system on node, if one is recognised.
void ReadVolume(const std::string& node, DiskDescription* d)
{
    Probe probe(node);
    if (!probe.get())
        return;
    blkid_probe_enable_partitions(probe.get(), 0);
    blkid_probe_enable_superblocks(probe.get(), 1);
    blkid_probe_set_superblocks_flags(probe.get(), BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID |
                                                       BLKID_SUBLKS_TYPE | BLKID_SUBLKS_VERSION);
    if (blkid_do_safeprobe(probe.get()) != 0)
        return;
    std::string type = probe.Value("TYPE");
    if (type.empty())
        return;
    d->volumeKind = diskinternal::VolumeKind(type);
    d->volumeType = diskinternal::VolumeTypeName(type, probe.Value("VERSION"));
    d->volumeName = probe.Value("LABEL");
    std::string uuid = probe.Value("UUID");
    d->volumeUuidKnown = !uuid.empty() && diskinternal::ParseUuidBytes(uuid, d->volumeUuid);
}

// ---- descriptions

std::string StripRoot(const std::string& path, const std::string& root)
{
    if (!root.empty() && path.compare(0, root.size(), root) == 0)
        return path.substr(root.size());
    return path;
}

std::string ProtocolOf(const std::string& name, const std::string& sysPath)
{
    if (IsLoopName(name))
        return "Virtual";
    if (sysPath.find("/usb") != std::string::npos)
        return "USB";
    if (sysPath.find("/nvme") != std::string::npos)
        return "PCI-Express";
    if (sysPath.find("/ata") != std::string::npos)
        return "SATA";
    if (sysPath.find("/virtio") != std::string::npos || LettersAfter(name, "vd") || LettersAfter(name, "xvd"))
        return "Virtual";
    if (name.compare(0, 6, "mmcblk") == 0)
        return "Secure Digital";
    return std::string();
}

// The test seam of the disk kind: a loop device whose kernel name is listed in the
// environment variable FENNICK_USB_LOOP_DEVICES (names separated by commas, such as
// "loop3,loop7") describes itself as a USB disk instead of a virtual one, so that what
// lists only external disks can be tried with an image file.
bool LoopMarkedUsb(const std::string& name)
{
    const char* list = getenv("FENNICK_USB_LOOP_DEVICES");
    if (list == nullptr)
        return false;
    std::stringstream entries{std::string(list)};
    std::string entry;
    while (std::getline(entries, entry, ','))
        if (Trim(entry) == name)
            return true;
    return false;
}

// Whether the known device `name` is one of the devices of the btrfs file system whose
// mount names the known device `source`.
bool InBtrfsOf(const Snapshot& snap, const DeviceNumbers& numbers, const std::string& source, const std::string& name)
{
    std::string sourceNumber;
    for (const auto& entry : numbers) {
        if (entry.second == source)
            sourceNumber = entry.first;
    }
    for (const std::string& member : diskinternal::BtrfsDevices(snap.root, sourceNumber)) {
        auto known = numbers.find(member);
        if (known != numbers.end() && known->second == name)
            return true;
    }
    return false;
}

// The first mount (of the whole file system) of a device; null when not mounted. A
// device of a btrfs file system over several devices counts as mounted wherever that
// file system is, though the mount table names only one of them.
const MountEntry* MountOf(const Snapshot& snap, const std::string& name)
{
    const DeviceNumbers numbers = snap.Numbers();
    for (const MountEntry& m : snap.mounts) {
        if (m.root != "/")
            continue;
        const std::string device = DeviceOfMount(m, snap.root, numbers);
        if (device == name || (m.fsType == "btrfs" && !device.empty() && InBtrfsOf(snap, numbers, device, name)))
            return &m;
    }
    return nullptr;
}

// Where the device is mounted, and what its file system is when it could not be read
// from the device itself (a system disk that this process may not open): a kernel
// mount's type is the file system's own name ("ext4"); a FUSE mount's is not.
void AddMount(const Snapshot& snap, const std::string& name, DiskDescription* d)
{
    const MountEntry* m = MountOf(snap, name);
    if (m == nullptr)
        return;
    d->volumePath = m->mountPoint;
    if (d->volumeKind.empty() && !m->fsType.empty() && m->fsType.compare(0, 4, "fuse") != 0)
        d->volumeKind = diskinternal::VolumeKind(m->fsType);
}

// The whole-disk part of a description: device, media, and for a loop device the
// image it shows. Partitions start from it.
DiskDescription DescribeDevice(const Snapshot& snap, const Disk& disk)
{
    DiskDescription d;
    const std::string dir = BlockDir(snap.root) + "/" + disk.name;
    const bool loop = IsLoopName(disk.name);
    std::string sysPath = StripRoot(RealPath(dir), snap.root);
    if (loop) {
        // Named after the file it shows. Attached read-only or not, it is a disk like any
        // other: nothing here marks it as one of the target's installer images.
        d.deviceModel = "Disk Image";
        d.deviceProtocol = LoopMarkedUsb(disk.name) ? "USB" : "Virtual";
        d.mediaImagePath = disk.backing;
        const size_t slash = disk.backing.rfind('/');
        d.mediaName = slash == std::string::npos ? disk.backing : disk.backing.substr(slash + 1);
        if (d.mediaName.empty())
            d.mediaName = "Disk Image";
        d.mediaPath = sysPath;
        d.mediaRemovableKnown = true;
        d.mediaRemovable = false;
    } else {
        d.deviceModel = Trim(ReadText(dir + "/device/model"));
        d.deviceVendor = Trim(ReadText(dir + "/device/vendor"));
        if (d.deviceVendor.compare(0, 2, "0x") == 0)
            d.deviceVendor.clear();   // a bus's vendor number (virtio), not a name
        d.deviceProtocol = ProtocolOf(disk.name, sysPath);
        for (const char* file : {"/device/serial", "/serial"}) {
            d.deviceSerial = Trim(ReadText(dir + file));
            if (!d.deviceSerial.empty())
                break;
        }
        d.mediaName = d.deviceModel;
        if (!d.deviceVendor.empty())
            d.mediaName = Trim(d.deviceVendor + " " + d.deviceModel);
        // Two disks of one model are told apart by their serial numbers.
        if (!d.mediaName.empty() && !d.deviceSerial.empty())
            d.mediaName += " " + d.deviceSerial;
        d.mediaPath = sysPath;
        uint64_t removable = 0;
        if (ReadNumber(dir + "/removable", &removable)) {
            d.mediaRemovableKnown = true;
            d.mediaRemovable = removable != 0;
        }
    }
    uint64_t sectors = 0, blockSize = 0;
    if (ReadNumber(dir + "/size", &sectors) && sectors <= UINT64_MAX / 512)
        d.mediaSize = sectors * 512;
    if (ReadNumber(dir + "/queue/logical_block_size", &blockSize) && blockSize <= UINT32_MAX)
        d.mediaBlockSize = static_cast<uint32_t>(blockSize);
    uint64_t readOnly = 0;
    if (ReadNumber(dir + "/ro", &readOnly))
        d.mediaWritable = readOnly == 0;
    d.mediaBsdUnit = disk.unit;
    uint64_t sequence = 0;
    if (ReadNumber(dir + "/diskseq", &sequence))
        d.mediaSequence = sequence;
    return d;
}

DiskDescription DescribeWhole(const Snapshot& snap, const Disk& disk)
{
    DiskDescription d = DescribeDevice(snap, disk);
    d.mediaWhole = true;
    d.mediaBsdName = BsdName(disk.unit, 0);
    const std::string node = NodeOf(disk.name);
    std::map<int, TableEntry> entries;
    const std::string ptType = ReadPartitionTable(node, &entries);
    if (entries.empty()) {
        // A file system straight on the disk, or nothing. A FAT, exFAT or NTFS boot
        // sector also reads as an empty "dos" table: a file system found there wins.
        DiskDescription volume = d;
        ReadVolume(node, &volume);
        AddMount(snap, disk.name, &volume);
        if (ptType.empty() || !volume.volumeKind.empty())
            return volume;
    }
    d.mediaContent = diskinternal::SchemeContent(ptType);
    return d;
}

DiskDescription DescribePartition(const Snapshot& snap, const Disk& disk, const DiskDescription& device,
                                  const Partition& part, const std::map<int, TableEntry>& entries)
{
    DiskDescription d;
    d.deviceModel = device.deviceModel;
    d.deviceVendor = device.deviceVendor;
    d.deviceProtocol = device.deviceProtocol;
    d.mediaRemovableKnown = device.mediaRemovableKnown;
    d.mediaRemovable = device.mediaRemovable;
    d.mediaWritable = device.mediaWritable;
    d.mediaBlockSize = device.mediaBlockSize;
    d.mediaBsdUnit = disk.unit;
    d.mediaBsdName = BsdName(disk.unit, part.number);
    d.mediaWhole = false;
    const std::string dir = BlockDir(snap.root) + "/" + disk.name + "/" + part.name;
    d.deviceSerial = device.deviceSerial;
    d.mediaImagePath = device.mediaImagePath;   // a partition of an image comes from the same file
    d.mediaPath = StripRoot(RealPath(dir), snap.root);
    uint64_t sectors = 0;
    if (ReadNumber(dir + "/size", &sectors) && sectors <= UINT64_MAX / 512)
        d.mediaSize = sectors * 512;
    auto it = entries.find(part.number);
    if (it != entries.end()) {
        d.mediaContent = diskinternal::PartitionContent(it->second.scheme, it->second.typeByte,
                                                        it->second.typeString);
        d.mediaName = it->second.name;
    }
    ReadVolume(NodeOf(part.name), &d);
    AddMount(snap, part.name, &d);
    return d;
}

// ---- synthesized APFS container disks

// The whole disk holding a partition, and the partition's size in bytes.
const Disk* HolderOf(const Snapshot& snap, const std::string& partition, uint64_t* size)
{
    for (const Disk& d : snap.disks) {
        for (const Partition& p : d.partitions) {
            if (p.name != partition)
                continue;
            uint64_t sectors = 0;
            if (size)
                *size = ReadNumber(BlockDir(snap.root) + "/" + d.name + "/" + p.name + "/size", &sectors) &&
                                sectors <= UINT64_MAX / 512
                            ? sectors * 512
                            : 0;
            return &d;
        }
    }
    return nullptr;
}

bool StorePair(const Disk& container, ApfsStorePair* pair)
{
    pair->main.name = container.apfsMain;
    pair->main.node = NodeOf(container.apfsMain);
    if (!ReadApfsStoreHeader(pair->main.node, &pair->main.header))
        return false;
    pair->hasSecond = !container.apfsSecond.empty();
    if (pair->hasSecond) {
        pair->second.name = container.apfsSecond;
        pair->second.node = NodeOf(container.apfsSecond);
        pair->hasSecond = ReadApfsStoreHeader(pair->second.node, &pair->second.header);
    }
    return true;
}

DiskDescription DescribeContainer(const Snapshot& snap, const Disk& container)
{
    DiskDescription d;
    uint64_t mainSize = 0, secondSize = 0;
    const Disk* parent = HolderOf(snap, container.apfsMain, &mainSize);
    if (parent)
        d = DescribeDevice(snap, *parent);
    if (!container.apfsSecond.empty())
        HolderOf(snap, container.apfsSecond, &secondSize);
    d.mediaWhole = true;
    d.mediaBsdUnit = container.unit;
    d.mediaBsdName = BsdName(container.unit, 0);
    d.mediaContent = kApfsContainerDiskContent;
    d.mediaSize = mainSize + secondSize;
    d.apfsPhysicalStores.push_back(snap.BsdNameOf(container.apfsMain));
    if (!container.apfsSecond.empty()) {
        d.apfsPhysicalStores.push_back(snap.BsdNameOf(container.apfsSecond));
        d.apfsFusion = true;
    }
    return d;
}

// The volumes of a container disk, diskKs1 up in the order of the container's slots.
std::vector<DiskDescription> ContainerVolumes(const Snapshot& snap, const Disk& container)
{
    std::vector<DiskDescription> volumes;
    ApfsStorePair pair;
    if (!StorePair(container, &pair))
        return volumes;
    const DiskDescription whole = DescribeContainer(snap, container);
    int number = 0;
    for (const ApfsVolumeEntry& v : ListApfsVolumes(pair)) {
        DiskDescription d;
        d.deviceModel = whole.deviceModel;
        d.deviceVendor = whole.deviceVendor;
        d.deviceProtocol = whole.deviceProtocol;
        d.mediaRemovableKnown = whole.mediaRemovableKnown;
        d.mediaRemovable = whole.mediaRemovable;
        d.mediaBlockSize = whole.mediaBlockSize;
        d.mediaPath = whole.mediaPath;
        d.mediaImagePath = whole.mediaImagePath;
        d.mediaBsdUnit = container.unit;
        d.mediaBsdName = BsdName(container.unit, ++number);
        d.mediaContent = kApfsVolumeGuid;
        d.mediaSize = whole.mediaSize;
        d.volumeKind = "apfs";
        d.volumeType = v.encrypted ? "APFS (Encrypted)" : "APFS";
        d.volumeName = v.name;
        d.volumeUuidKnown = true;
        std::memcpy(d.volumeUuid, v.uuid, 16);
        volumes.push_back(d);
    }
    return volumes;
}

class SystemDiskProvider : public DiskProvider {
public:
    std::vector<int> WholeDiskUnits() override
    {
        Snapshot snap = Look();
        std::vector<int> units;
        for (const Disk& d : snap.disks)
            units.push_back(d.unit);
        return units;
    }

    bool Describe(const std::string& bsdName, DiskDescription* out) override
    {
        int unit = 0, number = 0;
        if (!diskinternal::ParseBsdName(bsdName, &unit, &number))
            return false;
        Snapshot snap = Look();
        const Disk* disk = snap.FindUnit(unit);
        if (!disk)
            return false;
        if (!disk->apfsMain.empty()) {
            if (number == 0) {
                if (out)
                    *out = DescribeContainer(snap, *disk);
                return true;
            }
            std::vector<DiskDescription> volumes = ContainerVolumes(snap, *disk);
            if (number > static_cast<int>(volumes.size()))
                return false;
            if (out)
                *out = volumes[static_cast<size_t>(number - 1)];
            return true;
        }
        if (number == 0) {
            DiskDescription d = DescribeWhole(snap, *disk);
            if (out)
                *out = d;
            return true;
        }
        for (const Partition& p : disk->partitions) {
            if (p.number != number)
                continue;
            std::map<int, TableEntry> entries;
            ReadPartitionTable(NodeOf(disk->name), &entries);
            DiskDescription d = DescribePartition(snap, *disk, DescribeDevice(snap, *disk), p, entries);
            if (out)
                *out = d;
            return true;
        }
        return false;
    }

    std::vector<DiskDescription> Children(int unit) override
    {
        std::vector<DiskDescription> children;
        Snapshot snap = Look();
        const Disk* disk = snap.FindUnit(unit);
        if (disk && !disk->apfsMain.empty())
            return ContainerVolumes(snap, *disk);
        if (!disk || disk->partitions.empty())
            return children;
        std::map<int, TableEntry> entries;
        ReadPartitionTable(NodeOf(disk->name), &entries);
        DiskDescription device = DescribeDevice(snap, *disk);
        for (const Partition& p : disk->partitions)
            children.push_back(DescribePartition(snap, *disk, device, p, entries));
        return children;
    }

    std::string BsdNameForMountPoint(const std::string& path) override
    {
        return diskinternal::LookUpMountPoint(MountRefs(), path);
    }

    std::string BsdNameForPath(const std::string& path) override
    {
        return diskinternal::LookUpPath(MountRefs(), path);
    }

    std::string DeviceNode(const std::string& bsdName) override
    {
        int unit = 0, number = 0;
        if (!diskinternal::ParseBsdName(bsdName, &unit, &number))
            return std::string();
        Snapshot snap = Look();
        const Disk* disk = snap.FindUnit(unit);
        if (!disk)
            return std::string();
        // A container and its volumes read from the main store.
        if (!disk->apfsMain.empty())
            return number == 0 || Describe(bsdName, nullptr) ? NodeOf(disk->apfsMain) : std::string();
        if (number == 0)
            return NodeOf(disk->name);
        for (const Partition& p : disk->partitions) {
            if (p.number == number)
                return NodeOf(p.name);
        }
        return std::string();
    }

private:
    static std::vector<MountRef> MountRefs()
    {
        Snapshot snap = Look();
        const DeviceNumbers numbers = snap.Numbers();
        std::vector<MountRef> refs;
        for (const MountEntry& m : snap.mounts) {
            std::string device = DeviceOfMount(m, snap.root, numbers);
            refs.push_back({m.mountPoint, device.empty() ? std::string() : snap.BsdNameOf(device)});
        }
        return refs;
    }
};

}  // namespace

OneDiskLook::OneDiskLook()
{
    if (t_heldLook)
        return;   // an outer one holds the look
    t_heldLook = new Snapshot(Table().Refresh());
    m_look = t_heldLook;
}

OneDiskLook::~OneDiskLook()
{
    if (!m_look)
        return;
    t_heldLook = nullptr;
    delete static_cast<const Snapshot*>(m_look);
}

std::unique_ptr<DiskProvider> MakeSystemDiskProvider()
{
    return std::make_unique<SystemDiskProvider>();
}

}  // namespace platform
