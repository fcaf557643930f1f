// Turns a path read from a scanned volume into a place below the extraction folder.
// Names from a disk are data: they may hold "..", "/" or control bytes.
#ifndef TWSCAN_SAFEPATH_H
#define TWSCAN_SAFEPATH_H

#include <string>
#include <vector>

namespace twscan {

// One name made into one harmless path component: control bytes and "/" become "_",
// "." and ".." get a leading "_", an empty name becomes "_".
std::string SafeComponent(const std::string& name);

// The folder path of a record split into safe components ("/", "\" separate; empty
// and "." parts are dropped).
std::vector<std::string> SafeFolders(const std::string& path);

// Creates the folders below root without following any symbolic link and opens a new
// file there named after name (" (n)" added when the name is taken). Answers the open
// descriptor, or -1 with errno set.
int CreateBelow(const std::string& root, const std::vector<std::string>& folders, const std::string& name,
                std::string* created);

}  // namespace twscan

#endif
