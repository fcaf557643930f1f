// The subset of "diskutil" that the engine runs: "diskutil apfs list [container]",
// answered from the disk table's synthesized APFS container disks in the layout of the
// system's own listing (the markers "APFS Container Reference:" and "APFS Physical
// Store Disk:" are what its readers rely on).
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "DiskInternal.h"
#include "Disks.h"
#include "Process.h"

namespace platform {

namespace {

std::string UuidText(const uint8_t* b)
{
    char text[40];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

// "diskN" of "/dev/rdiskN", "/dev/diskN" or "diskN" (partitions too); empty otherwise.
std::string TargetName(const std::string& target)
{
    std::string name = target;
    if (name.compare(0, 6, "/dev/r") == 0)
        name = name.substr(6);
    else if (name.compare(0, 5, "/dev/") == 0)
        name = name.substr(5);
    return diskinternal::ParseBsdName(name, nullptr, nullptr) ? name : std::string();
}

// Names are data: a control character (a line feed above all) would start a line of
// its own that a reader could take for a marker.
std::string OneLine(const std::string& text)
{
    std::string out = text;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return out;
}

struct Container {
    int unit;
    DiskDescription whole;
    std::vector<DiskDescription> volumes;
};

int ApfsList(const std::vector<std::string>& args, std::vector<std::string>* lines)
{
    auto emit = [lines](const std::string& line) {
        if (lines)
            lines->push_back(line);
    };
    DiskProvider& disks = Disks();
    std::vector<Container> containers;
    std::string wanted;
    if (!args.empty()) {
        wanted = TargetName(args[0]);
        if (wanted.empty()) {
            emit("Error: " + args[0] + " is not a valid disk identifier");
            return 1;
        }
    }
    for (int unit : disks.WholeDiskUnits()) {
        Container c{unit, {}, {}};
        const std::string name = diskinternal::BsdName(unit, 0);
        if (!disks.Describe(name, &c.whole) || c.whole.apfsPhysicalStores.empty())
            continue;
        if (!wanted.empty()) {
            bool match = wanted == name;
            for (const std::string& store : c.whole.apfsPhysicalStores)
                match = match || wanted == store;
            int u = 0, part = 0;
            if (!match && diskinternal::ParseBsdName(wanted, &u, &part) && u == unit)
                match = true;   // one of its volumes
            if (!match)
                continue;
        }
        c.volumes = disks.Children(unit);
        containers.push_back(std::move(c));
    }
    if (!wanted.empty() && containers.empty()) {
        emit("Error: " + args[0] + " is not an APFS Container");
        return 1;
    }
    char text[256];
    std::snprintf(text, sizeof text, "APFS Container%s (%zu found)", containers.size() == 1 ? "" : "s",
                  containers.size());
    emit(text);
    for (const Container& c : containers) {
        const std::string name = diskinternal::BsdName(c.unit, 0);
        emit("|");
        emit("+-- Container " + name);
        emit("    ====================================================");
        emit("    APFS Container Reference:     " + name + (c.whole.apfsFusion ? " (Fusion)" : ""));
        std::snprintf(text, sizeof text, "    Size (Capacity Ceiling):      %" PRIu64 " B", c.whole.mediaSize);
        emit(text);
        for (size_t i = 0; i < c.whole.apfsPhysicalStores.size(); ++i) {
            const std::string& store = c.whole.apfsPhysicalStores[i];
            std::string role;
            if (c.whole.apfsFusion)
                role = i == 0 ? " (Main)" : " (Secondary)";
            emit("    |");
            emit("    +-< Physical Store " + store);
            emit("    |   -----------------------------------------------------------");
            emit("    |   APFS Physical Store Disk:   " + store + role);
        }
        for (const DiskDescription& v : c.volumes) {
            emit("    |");
            emit("    +-> Volume " + v.mediaBsdName + " " + (v.volumeUuidKnown ? UuidText(v.volumeUuid) : ""));
            emit("        ---------------------------------------------------");
            emit("        APFS Volume Disk (Role):   " + v.mediaBsdName + " (No specific role)");
            emit("        Name:                      " + OneLine(v.volumeName));
            emit("        FileVault:                 " +
                 std::string(v.volumeType.find("Encrypted") != std::string::npos ? "Yes" : "No"));
        }
    }
    return 0;
}

}  // namespace

int RunSystemCommand(const std::vector<std::string>& argv, std::vector<std::string>* lines)
{
    if (argv.empty())
        return -1;
    if (argv[0] == "diskutil") {
        if (argv.size() >= 3 && argv[1] == "apfs" && argv[2] == "list")
            return ApfsList(std::vector<std::string>(argv.begin() + 3, argv.end()), lines);
        if (lines)
            lines->push_back("Error: this diskutil answers only \"apfs list\"");
        return 1;
    }
    return RunProgram(argv, lines);
}

}  // namespace platform
