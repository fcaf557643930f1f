#include "FileSystem/FAT/exfat/ExFatFileInfo.h"

#include "FileInfo.h"

const char kExFatKindLocal[] = "local";
const char kExFatKindDir[] = "dirfile";
const char kExFatKindDeleted[] = "deletefile";
const char kExFatKindTrash[] = "trashfile";

bool CExFatFileInfo::IsTrashName(const std::string& name) {
    return name.find("$RECYCLE.BIN") != std::string::npos || name.find(".Trashes") != std::string::npos;
}

std::string CExFatFileInfo::FolderKind(const std::string& parentKind, const exfat::EntrySet& set) {
    if (set.deleted || parentKind == kExFatKindDeleted) return kExFatKindDeleted;
    if (parentKind == kExFatKindTrash || set.name == "$RECYCLE.BIN" || set.name == ".Trashes")
        return kExFatKindTrash;
    return kExFatKindDir;
}

void CExFatFileInfo::AnalysisFileStorage(CFileInfo& record, const std::string& parentKind,
                                         const exfat::EntrySet& set) {
    if (set.IsFolder()) {
        const bool gone = set.deleted || IsTrashName(set.name);
        record.SetAttribute(gone ? (FILE_ATTR_DIR | FILE_ATTR_DELETED) : FILE_ATTR_DIR);
        record.SetValidityLevel(gone ? 1 : 0);
        return;
    }
    const bool trashed = !set.deleted && parentKind == kExFatKindTrash;
    const bool gone = set.deleted || parentKind == kExFatKindDeleted || trashed;
    record.SetAttribute(trashed ? (FILE_ATTR_DELETED | FILE_ATTR_TRASH) : gone ? FILE_ATTR_DELETED : FILE_ATTR_02);
    record.SetValidityLevel(gone ? 1 : 0);
}

std::string CExFatFileInfo::ChildPath(const std::string& parent, const std::string& name) {
    std::string component = name;
    for (char& c : component)
        if (c == '/') c = '_';
    if (parent == "/") return "/" + component;
    return parent + "/" + component;
}
