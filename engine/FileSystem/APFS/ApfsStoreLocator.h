// Where the physical stores of a listed APFS volume's container are: read from the
// system's "diskutil apfs list" output, checked before any of it becomes a device path
// or a partition index.
#ifndef TARNWELL_APFSSTORELOCATOR_H
#define TARNWELL_APFSSTORELOCATOR_H

#include <string>
#include <vector>

struct ApfsStoreName {
    std::string disk;     // "disk0": "disk" and digits only
    int partition = 0;    // 1 and up
    bool Known() const { return !disk.empty(); }
};

struct ApfsStoreLocation {
    bool fusion = false;
    ApfsStoreName main;
    ApfsStoreName second;
};

// Parses one store name as the listing writes it after its marker: "disk0s2", maybe
// followed by a blank and more text. False (and the name left empty) for anything that
// is not "disk", 1 to 9 digits, "s" and 1 to 9 digits naming a partition of 1 or more.
bool ParseApfsStoreName(const std::string& text, ApfsStoreName* out);

// The container's stores from the listing's lines. A line holding both "APFS Container
// Reference:" and "Fusion" marks a Fusion pair. Each "APFS Physical Store Disk:" line
// names a store: without Fusion the first valid one is the main store; with Fusion the
// one that also says "Main" is the main store and "Secondary" the second, and the search
// ends when both are known. Lines whose name fails the check are skipped.
ApfsStoreLocation ParseApfsListOutput(const std::vector<std::string>& lines);

#endif
