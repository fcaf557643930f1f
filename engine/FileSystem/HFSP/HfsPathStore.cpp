// The path store of CHFSMethod: folders by ID and file paths built from them.
#include <set>
#include <unordered_set>

#include "FileSystem/HFSP/HfsExtents.h"
#include "FileSystem/HFSP/HfsStructures.h"

CHFSMethod& CHFSMethod::GetInstance() {
    static CHFSMethod store;
    return store;
}

int CHFSMethod::Add(unsigned long long id) { return m_seen.insert(id).second ? 0 : -1; }

int CHFSMethod::Add(STHfsFileIDInfo& info) {
    const bool seen = Add(static_cast<unsigned long long>(info.folderID)) != 0;
    if (info.kind == 1) {
        m_folders.emplace(info.folderID, info);
        return seen ? 1 : 0;
    }
    if (seen) return 1;
    SortData(info);
    return 0;
}

void CHFSMethod::SortData(STHfsFileIDInfo& file) const {
    if (file.parentID == hfsp::kRootFolderId && m_bRootKnown) {
        file.path = m_root.name + "/" + file.name;
        file.pathState = 2;
        return;
    }
    // The names above the file, innermost first, up to the root folder (whose parent
    // is 1), which is named with the store's name.
    std::vector<const std::string*> names;
    std::unordered_set<uint32_t> walked;
    uint32_t id = file.parentID;
    bool reached = false;
    for (int depth = 0; depth < kMaxPathDepth; ++depth) {
        auto it = m_folders.find(id);
        if (it == m_folders.end() || !walked.insert(id).second) break;
        if (it->second.parentID == hfsp::kRootParentId) {
            reached = true;
            break;
        }
        names.push_back(&it->second.name);
        id = it->second.parentID;
    }
    if (!reached && names.empty()) {
        // Nothing known above the file.
        file.path = m_strName;
        file.pathState = 2;
        return;
    }
    std::string path = m_strName;
    for (auto n = names.rbegin(); n != names.rend(); ++n) path += "/" + **n;
    file.path = path + "/" + file.name;
    file.pathState = 2;
}

void CHFSMethod::DeleRepeat(std::map<uint32_t, STHfsFileIDInfo>& folders) {
    std::set<std::string> paths;
    for (auto it = folders.begin(); it != folders.end();) {
        if (it->first == hfsp::kRootFolderId) {
            m_root = it->second;
            m_bRootKnown = true;
        }
        // Ascending IDs: the first folder met with a path keeps it.
        if (!it->second.path.empty() && !paths.insert(it->second.path).second) {
            it = folders.erase(it);
            continue;
        }
        ++it;
    }
}
