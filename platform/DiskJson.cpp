// A described machine: the disks and partitions of a JSON file, for tests.
//
// The file:
//
//   {
//     "disks": [
//       {
//         "unit": 2,                          whole disk disk2 (required, 0 or more)
//         "node": "disk2.img",                optional: what DeviceNode answers; a
//                                             relative path is taken from the JSON
//                                             file's folder
//         "deviceModel": "Disk Image",        description fields, by the member names
//         "deviceProtocol": "Virtual",        of DiskDescription (all optional):
//         "mediaContent": "GUID_partition_scheme",
//         "mediaSize": 268435456,             strings: deviceModel, deviceVendor,
//         "mediaBlockSize": 512,                deviceProtocol, deviceSerial, mediaName,
//         "mediaRemovable": false,              mediaContent, mediaPath, mediaImagePath,
//                                               volumeKind, volumeType,
//         "partitions": [                       volumeName, volumePath,
//           {                                   coreStorageLvgUuid,
//             "number": 1,                      coreStoragePhysicalLvgUuid
//             "node": "part1.img",            booleans: mediaRemovable (also makes
//             "mediaContent": "C12A7328-F81F-11D2-BA4B-00A0C93EC93B",
//             "volumeKind": "msdos",            mediaRemovableKnown true),
//             "volumeName": "EFI",              mediaRemovableKnown, coreStorage,
//             "volumePath": "/mnt/efi",         coreStorageEncrypted, mediaWritable
//             "volumeUuid": "ABCD-1234"       numbers: mediaSize, mediaBlockSize
//           }                                 volumeUuid: UUID text or hex digits
//         ]                                     (up to 16 bytes; "" = none)
//       }
//     ]
//   }
//
// mediaBsdName, mediaBsdUnit and mediaWhole come from "unit" and "number" (diskN,
// diskNsM; given values are overridden). A partition takes deviceModel, deviceVendor,
// deviceProtocol, mediaPath, mediaRemovable, mediaWritable and mediaBlockSize from its disk unless
// it gives them. Keys beginning with "_" are comments. Anything else - an unknown key,
// a value of the wrong type, a repeated unit or partition number, malformed JSON -
// makes the whole file unreadable (MakeJsonDiskProvider answers null), so a typing
// mistake in a test's machine never passes unnoticed.
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "DiskInternal.h"
#include "Disks.h"
#include "Json.h"

namespace platform {

namespace {

using diskinternal::BsdName;
using diskinternal::MountRef;

// One partition as read from the file. The 0 is a placeholder: ReadPartition accepts only numbers
// from 1, because 0 stands for the whole disk in BSD names.
struct JsonPartition {
    int number = 0;
    std::string node;
    DiskDescription description;
};

// A whole disk with its partitions. The -1 never reaches the provider, since ReadDisk refuses a
// disk without a unit of 0 or more.
struct JsonDisk {
    int unit = -1;
    std::string node;
    DiskDescription description;
    // Kept in ascending order by ReadDisk, whatever order the file lists them in.
    std::vector<JsonPartition> partitions;   // by number
};

// Fields a partition inherits from its disk unless it names them.
struct Given {
    // These flags record that a key was present, because the value alone cannot tell: a partition
    // that says false or "" on purpose must not be overwritten by its disk's value.
    bool deviceModel = false, deviceVendor = false, deviceProtocol = false;
    bool mediaPath = false, mediaRemovable = false, mediaBlockSize = false, mediaWritable = false;
};

// A value of another type leaves *out as it was and returns false, which the callers pass up until
// the whole file is refused.
bool ReadString(const JsonValue& v, std::string* out)
{
    if (!v.IsString())
        return false;
    *out = v.AsString();
    return true;
}

bool ReadBool(const JsonValue& v, bool* out)
{
    if (!v.IsBool())
        return false;
    *out = v.AsBool();
    return true;
}

// One description field; false for an unknown key or a value of the wrong type.
bool ReadField(const std::string& key, const JsonValue& v, DiskDescription* d, Given* given)
{
    struct StringField {
        const char* key;
        std::string DiskDescription::*member;
    };
    // Maps each key to the member it fills, so a plain text field needs only a row here. One that
    // partitions should inherit also needs a flag in Given, set in the loop below, and a copy step
    // in ReadPartition.
    static const StringField strings[] = {
        {"deviceModel", &DiskDescription::deviceModel},
        {"deviceVendor", &DiskDescription::deviceVendor},
        {"deviceProtocol", &DiskDescription::deviceProtocol},
        {"deviceSerial", &DiskDescription::deviceSerial},
        {"mediaName", &DiskDescription::mediaName},
        {"mediaImagePath", &DiskDescription::mediaImagePath},
        {"mediaBsdName", &DiskDescription::mediaBsdName},
        {"mediaContent", &DiskDescription::mediaContent},
        {"mediaPath", &DiskDescription::mediaPath},
        {"volumeKind", &DiskDescription::volumeKind},
        {"volumeType", &DiskDescription::volumeType},
        {"volumeName", &DiskDescription::volumeName},
        {"volumePath", &DiskDescription::volumePath},
        {"coreStorageLvgUuid", &DiskDescription::coreStorageLvgUuid},
        {"coreStoragePhysicalLvgUuid", &DiskDescription::coreStoragePhysicalLvgUuid},
    };
    for (const StringField& f : strings) {
        if (key == f.key) {
            // Only the strings that a partition can inherit are flagged; the others stay as the
            // partition's own object leaves them.
            if (key == "deviceModel")
                given->deviceModel = true;
            else if (key == "deviceVendor")
                given->deviceVendor = true;
            else if (key == "deviceProtocol")
                given->deviceProtocol = true;
            else if (key == "mediaPath")
                given->mediaPath = true;
            return ReadString(v, &(d->*f.member));
        }
    }
    struct BoolField {
        const char* key;
        bool DiskDescription::*member;
    };
    static const BoolField bools[] = {
        {"mediaRemovableKnown", &DiskDescription::mediaRemovableKnown},
        {"mediaWhole", &DiskDescription::mediaWhole},
        {"coreStorage", &DiskDescription::coreStorage},
        {"coreStorageEncrypted", &DiskDescription::coreStorageEncrypted},
    };
    for (const BoolField& f : bools) {
        if (key == f.key)
            return ReadBool(v, &(d->*f.member));
    }
    if (key == "mediaWritable") {
        given->mediaWritable = true;
        return ReadBool(v, &d->mediaWritable);
    }
    // Naming the value at all, even as false, makes it known. That keeps "not removable" apart
    // from "nobody said".
    if (key == "mediaRemovable") {
        given->mediaRemovable = true;
        d->mediaRemovableKnown = true;
        return ReadBool(v, &d->mediaRemovable);
    }
    if (key == "mediaSize") {
        // Negative sizes are refused before the cast, which would otherwise turn -1 into the
        // largest 64-bit number.
        if (!v.IsInt() || v.AsInt() < 0)
            return false;
        d->mediaSize = static_cast<uint64_t>(v.AsInt());
        return true;
    }
    if (key == "mediaBlockSize") {
        // The upper bound keeps the cast below from wrapping: 4294967296 would become a block size
        // of 0.
        if (!v.IsInt() || v.AsInt() < 0 || v.AsInt() > int64_t(UINT32_MAX))
            return false;
        given->mediaBlockSize = true;
        d->mediaBlockSize = static_cast<uint32_t>(v.AsInt());
        return true;
    }
    // Any integer passes and is dropped here; ReadDisk and ReadPartition store the real unit
    // afterwards. Another type still makes the file unreadable.
    if (key == "mediaBsdUnit")
        return v.IsInt();   // derived from the unit
    // The text becomes raw bytes, so "ABCD-1234" yields the four bytes AB CD 12 34. Text that
    // ParseUuidBytes refuses, such as an odd number of digits, fails the whole file.
    if (key == "volumeUuid") {
        std::string text;
        if (!ReadString(v, &text))
            return false;
        // Handled before parsing, because ParseUuidBytes answers false for text without digits and
        // an intended "no UUID" would then count as an error.
        if (text.empty()) {
            d->volumeUuidKnown = false;
            return true;
        }
        d->volumeUuidKnown = diskinternal::ParseUuidBytes(text, d->volumeUuid);
        return d->volumeUuidKnown;
    }
    // A key that matched nothing above ends here, which is how a misspelt field name gets the file
    // refused.
    return false;
}

// Takes the result of Find directly: a null pointer, meaning the key is absent, counts as a
// failure, so whatever is read through here is required. The INT32_MAX limit keeps the cast exact;
// 2147483648 is refused.
bool ReadInt(const JsonValue* v, int minimum, int* out)
{
    if (!v || !v->IsInt() || v->AsInt() < minimum || v->AsInt() > INT32_MAX)
        return false;
    *out = static_cast<int>(v->AsInt());
    return true;
}

// "disk2.img" in folder "/tmp/m" becomes "/tmp/m/disk2.img". An empty node stays empty, so that
// "no node" does not turn into the folder itself, and an empty folder leaves the path relative to
// the working directory.
std::string ResolveNode(const std::string& node, const std::string& folder)
{
    if (node.empty() || node[0] == '/' || folder.empty())
        return node;
    // The root folder already ends in a slash; joining it like the others would give
    // "//disk2.img".
    return folder == "/" ? "/" + node : folder + "/" + node;
}

// Reads one object's members: the description fields, and the structural keys the
// caller allows (their values are checked by the caller).
bool ReadDescription(const JsonValue& object, const std::vector<std::string>& structural,
                     DiskDescription* d, Given* given)
{
    // Keys and values are parallel lists: values[i] belongs to keys[i].
    const auto& keys = object.Keys();
    const auto& values = object.Items();
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string& key = keys[i];
        if (!key.empty() && key[0] == '_')
            continue;
        // Only the keys named by the caller are let through, so "partitions" inside a partition,
        // or "number" on a disk, goes on to ReadField and is refused as unknown.
        if (std::find(structural.begin(), structural.end(), key) != structural.end())
            continue;
        if (!ReadField(key, values[i], d, given))
            return false;
    }
    return true;
}

// Needs the disk's unit and description to be complete already, since both are copied from here.
// The partition's own fields are read first, then the gaps are filled from the disk, and the names
// derived from the numbers come last.
bool ReadPartition(const JsonValue& object, const std::string& folder, const JsonDisk& disk,
                   const Given& diskGiven, JsonPartition* p)
{
    if (!object.IsObject())
        return false;
    if (!ReadInt(object.Find("number"), 1, &p->number))
        return false;
    if (const JsonValue* node = object.Find("node")) {
        if (!node->IsString())
            return false;
        p->node = ResolveNode(node->AsString(), folder);
    }
    Given given;
    DiskDescription& d = p->description;
    if (!ReadDescription(object, {"number", "node"}, &d, &given))
        return false;
    const DiskDescription& parent = disk.description;
    if (!given.deviceModel)
        d.deviceModel = parent.deviceModel;
    if (!given.deviceVendor)
        d.deviceVendor = parent.deviceVendor;
    if (!given.deviceProtocol)
        d.deviceProtocol = parent.deviceProtocol;
    if (!given.mediaPath)
        d.mediaPath = parent.mediaPath;
    // Copied only when the disk itself gave the value. Otherwise a partition that sets just
    // mediaRemovableKnown would lose it to the disk's default.
    if (!given.mediaRemovable && diskGiven.mediaRemovable) {
        d.mediaRemovableKnown = parent.mediaRemovableKnown;
        d.mediaRemovable = parent.mediaRemovable;
    }
    if (!given.mediaWritable)
        d.mediaWritable = parent.mediaWritable;
    if (!given.mediaBlockSize)
        d.mediaBlockSize = parent.mediaBlockSize;
    // Set after the fields are read, so they replace any mediaBsdName or mediaWhole in the file:
    // unit 2 and number 1 always give "disk2s1".
    d.mediaBsdName = BsdName(disk.unit, p->number);
    d.mediaBsdUnit = disk.unit;
    d.mediaWhole = false;
    return true;
}

// Reads every field of the disk before any partition, so inheritance works even where "partitions"
// stands before "deviceModel" in the file. On failure *disk may be half filled and must be
// dropped, as the caller does.
bool ReadDisk(const JsonValue& object, const std::string& folder, JsonDisk* disk)
{
    if (!object.IsObject())
        return false;
    if (!ReadInt(object.Find("unit"), 0, &disk->unit))
        return false;
    if (const JsonValue* node = object.Find("node")) {
        if (!node->IsString())
            return false;
        disk->node = ResolveNode(node->AsString(), folder);
    }
    Given given;
    DiskDescription& d = disk->description;
    if (!ReadDescription(object, {"unit", "node", "partitions"}, &d, &given))
        return false;
    d.mediaBsdName = BsdName(disk->unit, 0);
    d.mediaBsdUnit = disk->unit;
    d.mediaWhole = true;
    if (const JsonValue* parts = object.Find("partitions")) {
        if (!parts->IsArray())
            return false;
        for (const JsonValue& item : parts->Items()) {
            JsonPartition p;
            if (!ReadPartition(item, folder, *disk, given, &p))
                return false;
            // A repeated number is refused because Find could only ever reach the first partition
            // bearing it.
            for (const JsonPartition& other : disk->partitions) {
                if (other.number == p.number)
                    return false;
            }
            disk->partitions.push_back(std::move(p));
        }
        // A file listing partitions 3, 1, 2 is therefore answered as 1, 2, 3 by Children.
        std::sort(disk->partitions.begin(), disk->partitions.end(),
                  [](const JsonPartition& a, const JsonPartition& b) { return a.number < b.number; });
    }
    return true;
}

// Answers from the data read at construction; neither member changes afterwards, so the pointers
// that Find hands out stay valid as long as the provider.
class JsonDiskProvider : public DiskProvider {
public:
    explicit JsonDiskProvider(std::map<int, JsonDisk> disks) : m_disks(std::move(disks))
    {
        // Walks m_disks, not the parameter, which has been moved from. Mounts are added by
        // ascending unit, each disk before its partitions, and this order matters: of two entries
        // with the same volumePath the later hides the earlier, so disk3s1 wins over disk2.
        for (const auto& entry : m_disks) {
            const JsonDisk& disk = entry.second;
            if (!disk.description.volumePath.empty())
                m_mounts.push_back({disk.description.volumePath, disk.description.mediaBsdName});
            for (const JsonPartition& p : disk.partitions) {
                if (!p.description.volumePath.empty())
                    m_mounts.push_back({p.description.volumePath, p.description.mediaBsdName});
            }
        }
    }

    std::vector<int> WholeDiskUnits() override
    {
        std::vector<int> units;
        // The map is keyed by unit, so the units come out in ascending order.
        for (const auto& entry : m_disks)
            units.push_back(entry.first);
        return units;
    }

    bool Describe(const std::string& bsdName, DiskDescription* out) override
    {
        const JsonDisk* disk = nullptr;
        const JsonPartition* part = nullptr;
        if (!Find(bsdName, &disk, &part))
            return false;
        // A null out is allowed and turns the call into a plain check that the name exists.
        if (out)
            *out = part ? part->description : disk->description;
        return true;
    }

    std::vector<DiskDescription> Children(int unit) override
    {
        std::vector<DiskDescription> children;
        auto it = m_disks.find(unit);
        // An unknown unit gives an empty list, just like a disk without partitions; callers who
        // need the difference can ask Describe.
        if (it != m_disks.end()) {
            for (const JsonPartition& p : it->second.partitions)
                children.push_back(p.description);
        }
        return children;
    }

    std::string BsdNameForMountPoint(const std::string& path) override
    {
        return diskinternal::LookUpMountPoint(m_mounts, path);
    }

    std::string BsdNameForPath(const std::string& path) override
    {
        return diskinternal::LookUpPath(m_mounts, path);
    }

    std::string DeviceNode(const std::string& bsdName) override
    {
        const JsonDisk* disk = nullptr;
        const JsonPartition* part = nullptr;
        if (!Find(bsdName, &disk, &part))
            return std::string();
        // Empty when the file gave no "node", which looks the same as the answer for an unknown
        // name.
        return part ? part->node : disk->node;
    }

private:
    // Turns a name into pointers into m_disks: "disk2" sets *disk and leaves *part null, "disk2s1"
    // sets both. The outputs count only when the result is true; for a missing partition *disk is
    // already set although the answer is false.
    bool Find(const std::string& bsdName, const JsonDisk** disk, const JsonPartition** part) const
    {
        int unit = 0, number = 0;
        if (!diskinternal::ParseBsdName(bsdName, &unit, &number))
            return false;
        auto it = m_disks.find(unit);
        if (it == m_disks.end())
            return false;
        *disk = &it->second;
        *part = nullptr;
        if (number == 0)
            return true;
        for (const JsonPartition& p : it->second.partitions) {
            if (p.number == number) {
                *part = &p;
                return true;
            }
        }
        return false;
    }

    std::map<int, JsonDisk> m_disks;
    std::vector<MountRef> m_mounts;
};

}  // namespace

// Builds the provider only if the whole file is accepted; the first error anywhere gives null,
// never a machine with some disks left out.
std::unique_ptr<DiskProvider> MakeJsonDiskProvider(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    std::ostringstream text;
    text << file.rdbuf();
    JsonValue root;
    if (!ParseJson(text.str(), &root) || !root.IsObject())
        return nullptr;
    const JsonValue* list = root.Find("disks");
    if (!list || !list->IsArray())
        return nullptr;
    // The top level is as strict as the objects below it: only "disks" and comment keys may
    // appear.
    for (const std::string& key : root.Keys()) {
        if (key != "disks" && (key.empty() || key[0] != '_'))
            return nullptr;
    }
    // The base for relative nodes: "/t/m.json" gives "/t", "/m.json" gives "/", and a bare
    // "m.json" leaves it empty.
    std::string folder;
    size_t slash = path.rfind('/');
    if (slash != std::string::npos)
        folder = slash == 0 ? "/" : path.substr(0, slash);
    std::map<int, JsonDisk> disks;
    for (const JsonValue& item : list->Items()) {
        JsonDisk disk;
        if (!ReadDisk(item, folder, &disk))
            return nullptr;
        // Checked explicitly because emplace would quietly keep the first disk and ignore the
        // second.
        if (disks.count(disk.unit))
            return nullptr;
        // Copied out first so that the key does not depend on an object being moved from in the
        // same call.
        int unit = disk.unit;
        disks.emplace(unit, std::move(disk));
    }
    return std::make_unique<JsonDiskProvider>(std::move(disks));
}

}  // namespace platform
