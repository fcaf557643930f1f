// Turns a path read from a scanned volume into a place below the extraction folder.
// Names from a disk are data: they may hold "..", "/" or control bytes, and may be
// longer than this machine allows.
#ifndef TWSCAN_SAFEPATH_H
#define TWSCAN_SAFEPATH_H

#include <string>
#include <vector>

namespace twscan {

// Longest name of one path component on this machine, in bytes.
const size_t kNameMax = 255;

// One name made into one harmless path component: control bytes and "/" become "_",
// "." and ".." get a leading "_", an empty name becomes "_".
std::string SafeComponent(const std::string& name);

// The folder path of a record split into safe components ("/", "\" separate; empty
// and "." parts are dropped).
std::vector<std::string> SafeFolders(const std::string& path);

// The n-th name tried for a safe component: the name itself for 0, "stem (n).ext"
// after, shortened to kNameMax bytes at a character boundary, the extension kept.
std::string NumberedName(const std::string& name, int n);

// One copy being written below the extraction folder. Begin creates the folders without
// following any symbolic link (a folder whose name is taken by something else gets a
// numbered name, as files do) and opens a temporary file in the last one; Commit gives
// the finished copy the first free name of "name", "name (1)", ...; a copy that is not
// committed is removed, so no file under a final name is ever incomplete.
class PendingCopy {
public:
    PendingCopy() = default;
    ~PendingCopy();
    PendingCopy(const PendingCopy&) = delete;
    PendingCopy& operator=(const PendingCopy&) = delete;

    // False with errno set when a folder or the temporary file cannot be made.
    bool Begin(const std::string& root, const std::vector<std::string>& folders, const std::string& name);
    // Writes all of data; false with errno set.
    bool Write(const void* data, size_t size);
    // Closes and names the copy; its path goes to *created. False with errno set (the
    // temporary file is then removed).
    bool Commit(std::string* created);
    // Removes the temporary file.
    void Abandon();

private:
    int m_dir = -1;
    int m_fd = -1;
    std::string m_folder;      // shown path of the folder
    std::string m_temporary;   // name of the temporary file in it
    std::string m_name;        // safe name of the copy
};

}  // namespace twscan

#endif
