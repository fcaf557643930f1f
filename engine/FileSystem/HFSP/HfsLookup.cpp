#include "FileSystem/HFSP/HfsLookup.h"

#include <unordered_set>
#include <vector>

#include "FileSystem/HFSP/HfsNameMatch.h"
#include "FileSystem/HFSP/HfsVolume.h"

namespace {
constexpr int kMaxTreeDepth = 64;
constexpr uint8_t kBinaryCompare = 0xBC;

constexpr uint32_t kHardLinkType = 0x686C6E6B;      // 'hlnk'
constexpr uint32_t kHardLinkCreator = 0x6866732B;   // 'hfs+'

// A zero unit folds to the highest unit: the hidden folder of link targets, whose name
// starts with four of them, sorts after every other name. Ignorable units fold to 0.
char16_t Fold(char16_t c) {
    if (c == u':') return u'/';
    return hfsp::FoldNameUnit(c);
}
}  // namespace

bool IsFileHardLink(const hfsp::CatalogRecord& record) {
    return record.type == hfsp::kFileRecord && record.file.fileType == kHardLinkType &&
           record.file.fileCreator == kHardLinkCreator;
}

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp = 0xFFFD;
        size_t n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6) {
            n = 2;
        } else if ((c >> 4) == 14) {
            n = 3;
        } else if ((c >> 3) == 30) {
            n = 4;
        }
        if (n > 1) {
            if (i + n > text.size()) {
                n = 1;
            } else {
                cp = c & (0x7F >> n);
                for (size_t k = 1; k < n; ++k) {
                    const unsigned char d = static_cast<unsigned char>(text[i + k]);
                    if ((d >> 6) != 2) {
                        cp = 0xFFFD;
                        n = 1;
                        break;
                    }
                    cp = (cp << 6) | (d & 0x3F);
                }
            }
        }
        i += n;
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp > 0xFFFF ? 0xFFFD : cp));
        }
    }
    return out;
}

int ChfsFormat::CatalogCompareCS(uint32_t parentA, const std::u16string& nameA, uint32_t parentB,
                                 const std::u16string& nameB) const {
    if (parentA != parentB) return parentA < parentB ? -1 : 1;
    const bool binary = m_volume.Header().signature == hfsp::kSignatureHfsX &&
                        m_volume.CatalogHeader().keyCompareType == kBinaryCompare;
    size_t i = 0, j = 0;
    for (;;) {
        if (!binary) {
            while (i < nameA.size() && Fold(nameA[i]) == 0) ++i;
            while (j < nameB.size() && Fold(nameB[j]) == 0) ++j;
        }
        if (i == nameA.size() || j == nameB.size()) break;
        const char16_t a = binary ? nameA[i] : Fold(nameA[i]);
        const char16_t b = binary ? nameB[j] : Fold(nameB[j]);
        if (a != b) return a < b ? -1 : 1;
        ++i;
        ++j;
    }
    if (i == nameA.size() && j == nameB.size()) return 0;
    return i == nameA.size() ? -1 : 1;
}

bool ChfsFormat::Search(uint32_t parentID, const std::u16string& name, hfsp::CatalogRecord& out) const {
    return SearchPlace(parentID, name, out, nullptr, nullptr);
}

bool ChfsFormat::SearchPlace(uint32_t parentID, const std::u16string& name, hfsp::CatalogRecord& out,
                             uint32_t* place, unsigned* index) const {
    const hfsp::HeaderRecord& h = m_volume.CatalogHeader();
    uint32_t node = h.rootNode;
    std::vector<unsigned char> buf;
    std::unordered_set<uint32_t> seen;
    hfsp::CatalogRecord record;
    for (int depth = 0; depth < kMaxTreeDepth && node != 0 && seen.insert(node).second; ++depth) {
        if (!m_volume.ReadCatalogNode(node, buf)) return false;
        hfsp::NodeDescriptor d;
        hfsp::DecodeNodeDescriptor(buf.data(), buf.size(), d);
        const bool leaf = d.kind == hfsp::kLeafNode;
        if (!leaf && d.kind != hfsp::kIndexNode) return false;
        uint32_t child = 0;
        for (unsigned i = 0; i < d.numRecords; ++i) {
            if (hfsp::DecodeCatalogRecord(buf.data(), buf.size(), i, leaf, 0, record) != hfsp::RecordStatus::kOk)
                continue;
            const int order = CatalogCompareCS(record.parentID, record.name, parentID, name);
            if (leaf) {
                if (order == 0) {
                    out = record;
                    if (place) *place = node;
                    if (index) *index = i;
                    return true;
                }
                if (order > 0) return false;
            } else {
                if (order > 0) break;
                child = record.childNode;
            }
        }
        if (leaf || child == 0) return false;
        node = child;
    }
    return false;
}

bool ChfsFormat::GetRecordFromPath(const std::string& path, hfsp::CatalogRecord& out, uint32_t* cnid,
                                   uint32_t startParent) const {
    hfsp::CatalogRecord record;
    if (path.empty() || path == "/") {
        // The root folder exists when its thread record does.
        if (!Search(hfsp::kRootFolderId, std::u16string(), record) || record.type != hfsp::kFolderThreadRecord)
            return false;
        out = record;
        if (cnid) *cnid = hfsp::kRootFolderId;
        return true;
    }
    uint32_t parent = path[0] == '/' ? hfsp::kRootFolderId : startParent;
    size_t at = 0;
    int components = 0;
    bool any = false;
    while (at <= path.size() && components < kMaxComponents) {
        const size_t slash = path.find('/', at);
        const std::string part = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        at = slash == std::string::npos ? path.size() + 1 : slash + 1;
        if (part.empty()) continue;
        ++components;
        if (any && record.type == hfsp::kFileRecord) return false;   // a file in the middle
        if (!Search(parent, Utf8ToUtf16(part), record)) return false;
        any = true;
        if (record.type == hfsp::kFolderRecord)
            parent = record.folder.folderID;
        else if (record.type != hfsp::kFileRecord)
            return false;
    }
    if (!any) return false;
    out = record;
    if (cnid) *cnid = record.type == hfsp::kFolderRecord ? record.folder.folderID : record.file.fileID;
    return true;
}

bool ChfsFormat::ResolveHardLink(const hfsp::CatalogRecord& link, hfsp::CatalogRecord& target) const {
    if (!IsFileHardLink(link)) return false;
    static const std::u16string kPrivateFolder = std::u16string(4, u'\0') + u"HFS+ Private Data";
    hfsp::CatalogRecord folder;
    if (!Search(hfsp::kRootFolderId, kPrivateFolder, folder) || folder.type != hfsp::kFolderRecord) return false;
    const std::string name = "iNode" + std::to_string(link.file.linkReference);
    if (!Search(folder.folder.folderID, Utf8ToUtf16(name), target) || target.type != hfsp::kFileRecord) return false;
    return true;
}

bool ChfsFormat::GetFolderContents(uint32_t folderID, std::vector<hfsp::CatalogRecord>& out) const {
    out.clear();
    hfsp::CatalogRecord record;
    uint32_t node = 0;
    unsigned index = 0;
    if (!SearchPlace(folderID, std::u16string(), record, &node, &index)) return false;
    const uint16_t maxKey = m_volume.CatalogHeader().maxKeyLength;
    std::vector<unsigned char> buf;
    std::unordered_set<uint32_t> walked;
    unsigned from = index + 1;
    while (node != 0 && walked.insert(node).second) {
        if (!m_volume.ReadCatalogNode(node, buf)) break;
        hfsp::NodeDescriptor d;
        hfsp::DecodeNodeDescriptor(buf.data(), buf.size(), d);
        if (d.kind != hfsp::kLeafNode) break;
        for (unsigned i = from; i < d.numRecords; ++i) {
            if (hfsp::DecodeCatalogRecord(buf.data(), buf.size(), i, true, maxKey, record) != hfsp::RecordStatus::kOk)
                continue;
            if (record.parentID != folderID) return true;   // past the folder's records
            if (record.type != hfsp::kFolderRecord && record.type != hfsp::kFileRecord) continue;
            hfsp::CatalogRecord target;
            if (ResolveHardLink(record, target)) {
                target.parentID = record.parentID;
                target.name = record.name;
                target.keyLength = record.keyLength;
                target.file.fileID = record.file.fileID;
                record = target;
            }
            out.push_back(record);
        }
        from = 0;
        node = d.fLink;
    }
    return true;
}

int ChfsFormat::DisplayFolder(uint32_t folderID, const std::string& path, const FileVisitor& visit) const {
    struct Pending {
        uint32_t id;
        std::string path;
        int depth;
    };
    // An explicit stack, entered in catalog order; a folder is never entered twice, so
    // a damaged tree that names an ancestor as a child cannot loop.
    std::vector<Pending> stack{{folderID, path, 0}};
    std::unordered_set<uint32_t> entered{folderID};
    std::vector<hfsp::CatalogRecord> contents;
    while (!stack.empty()) {
        Pending folder = std::move(stack.back());
        stack.pop_back();
        if (!GetFolderContents(folder.id, contents)) continue;
        std::vector<Pending> below;
        for (const hfsp::CatalogRecord& r : contents) {
            if (r.type == hfsp::kFileRecord) {
                if (visit && visit(r, folder.path) == 2) return 2;
                continue;
            }
            if (r.folder.valence == 0 || folder.depth + 1 > kMaxFolderDepth) continue;
            if (!entered.insert(r.folder.folderID).second) continue;
            below.push_back({r.folder.folderID, folder.path + "/" + hfsp::CatalogName(r), folder.depth + 1});
        }
        for (auto it = below.rbegin(); it != below.rend(); ++it) stack.push_back(std::move(*it));
    }
    return 0;
}
