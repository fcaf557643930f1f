// Whether an exFAT file or folder counts as deleted, what kind of folder a sub-folder
// is, and the paths of found entries.
#ifndef TARNWELL_EXFATFILEINFO_H
#define TARNWELL_EXFATFILEINFO_H

#include <cstdint>
#include <string>

#include "FileSystem/FAT/exfat/ExFatFormat.h"

class CFileInfo;
class IFileInfo;

// The folder kinds: the root, a live folder, a deleted folder, and a trash folder or a live
// folder inside one (everything below a deleted or a trash folder counts as deleted; what
// is still in a trash folder is also marked as in the trash).
extern const char kExFatKindLocal[];
extern const char kExFatKindDir[];
extern const char kExFatKindDeleted[];
extern const char kExFatKindTrash[];

// One folder waiting in the walk's queue.
struct STFileInfo {
    std::string kind;
    std::string path;
    uint32_t firstCluster = 0;
    IFileInfo* record = nullptr;
};

class CExFatFileInfo {
public:
    // The kind of a sub-folder found in a folder of the given kind.
    static std::string FolderKind(const std::string& parentKind, const exfat::EntrySet& set);
    // Attribute and validity of a record found in a folder of the given kind: deleted
    // files 0x40 and validity 1, live ones 0x02 and 0; folders 0x80, or 0xC0 when deleted
    // or a trash folder.
    static void AnalysisFileStorage(CFileInfo& record, const std::string& parentKind, const exfat::EntrySet& set);
    // parent + "/" + name, the name kept one component ("/" inside it becomes "_").
    static std::string ChildPath(const std::string& parent, const std::string& name);
    static bool IsTrashName(const std::string& name);
};

#endif
