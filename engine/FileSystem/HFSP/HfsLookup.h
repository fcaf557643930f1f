// Looking a path up in the HFS+ catalog: a descent of the catalog B-tree by key from its
// root node, one path component at a time; and listing a folder tree from the catalog
// by the same lookups, hard links read through the files they name.
#ifndef TARNWELL_HFSLOOKUP_H
#define TARNWELL_HFSLOOKUP_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

    // The folder and file records held by a folder, in key order, from the record after
    // its thread record along the leaf chain. A hard link (a file of Finder type 'hlnk')
    // comes back as its target's record under the link's own key and file ID. false
    // when the folder has no thread record.
    bool GetFolderContents(uint32_t folderID, std::vector<hfsp::CatalogRecord>& out) const;
    // The file a hard link names: "iNode<reference>" in the root's hidden folder of link
    // targets. false when the record is no hard link or its target is missing.
    bool ResolveHardLink(const hfsp::CatalogRecord& link, hfsp::CatalogRecord& target) const;

    // Called for each file met, with the path of its folder; answers 0 to go on, 2 to
    // stop the listing.
    using FileVisitor = std::function<int(const hfsp::CatalogRecord& file, const std::string& folderPath)>;
    // Lists a folder's tree depth first: files go to visit, folders are entered (a
    // folder of valence 0, one met before, or one deeper than kMaxFolderDepth is not).
    // path names the folder itself. 0 done, 2 stopped.
    static constexpr int kMaxFolderDepth = 256;
    int DisplayFolder(uint32_t folderID, const std::string& path, const FileVisitor& visit) const;

private:
    // Search, also giving where the record sits.
    bool SearchPlace(uint32_t parentID, const std::u16string& name, hfsp::CatalogRecord& out, uint32_t* node,
                     unsigned* index) const;

    const CHfsVolume& m_volume;
};

// Whether a catalog record is a file hard link: a file of Finder type 'hlnk' by creator
// 'hfs+', whose bytes live in the file its link reference names.
bool IsFileHardLink(const hfsp::CatalogRecord& record);

// UTF-8 to UTF-16 units (invalid bytes become U+FFFD).
std::u16string Utf8ToUtf16(const std::string& text);

#endif
