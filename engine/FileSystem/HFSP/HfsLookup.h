// Looking a path up in the HFS+ catalog: a descent of the catalog B-tree by key from its
// root node, one path component at a time.
#ifndef TARNWELL_HFSLOOKUP_H
#define TARNWELL_HFSLOOKUP_H

#include <cstdint>
#include <string>

#include "FileSystem/HFSP/HfsStructures.h"

class CHfsVolume;

class ChfsFormat {
public:
    // A path never has more components than this.
    static constexpr int kMaxComponents = 1024;

    // The catalog header of the volume must be loaded.
    explicit ChfsFormat(const CHfsVolume& volume) : m_volume(volume) {}

    // Key order of the catalog: parent IDs as unsigned numbers, then names unit by unit,
    // skipping zero units; case-folded unless the volume compares names as binary.
    // Answers -1, 0 or 1.
    int CatalogCompareCS(uint32_t parentA, const std::u16string& nameA, uint32_t parentB,
                         const std::u16string& nameB) const;
    // The leaf record with exactly this key; false when there is none (or a node on the
    // way cannot be read).
    bool Search(uint32_t parentID, const std::u16string& name, hfsp::CatalogRecord& out) const;
    // The record a path names: "" and "/" give the root folder (its thread record); a
    // relative path starts in startParent. A file in the middle of the path, or a missing component, gives
    // false. *cnid receives the folder or file ID.
    bool GetRecordFromPath(const std::string& path, hfsp::CatalogRecord& out, uint32_t* cnid,
                           uint32_t startParent = hfsp::kRootFolderId) const;

private:
    const CHfsVolume& m_volume;
};

// UTF-8 to UTF-16 units (invalid bytes become U+FFFD).
std::u16string Utf8ToUtf16(const std::string& text);

#endif
