// Whether a found file's path lies in a chosen folder, compared name by name with the
// file system's own rule for names.
#ifndef TARNWELL_PATHINFOLDER_H
#define TARNWELL_PATHINFOLDER_H

#include <functional>
#include <string>

using SameName = std::function<bool(const std::string& a, const std::string& b)>;

// Whether a "/"-separated path is the folder itself or lies below it, each component
// compared with same. Empty components (doubled or trailing separators) are passed over;
// an empty folder holds nothing.
bool PathInFolder(const std::string& path, const std::string& folder, const SameName& same);

#endif
