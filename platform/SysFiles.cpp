// The small file helpers of the /sys and /proc readers (DiskInternal.h).
#include "DiskInternal.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace platform {
namespace diskinternal {

// A file that cannot be opened and an empty one both give an empty string, so ReadNumber and
// BtrfsDevices test for empty text.
std::string ReadText(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return std::string();
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    // The cast matters because isspace is undefined for negative char values, which bytes above
    // 127 can be.
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// Accepts plain decimal digits only, once surrounding blanks are trimmed; on failure *value is
// left untouched.
bool ReadNumber(const std::string& path, uint64_t* value)
{
    const std::string text = Trim(ReadText(path));
    // The largest uint64_t, 18446744073709551615, has 20 digits.
    if (text.empty() || text.size() > 20)
        return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const uint64_t next = v * 10 + uint64_t(c - '0');
        // Dividing back exposes a wrap: 1844674407370955161 followed by 6 wraps to 0, and 0 / 10
        // is not the old v.
        if (next / 10 != v)
            return false;
        v = next;
    }
    *value = v;
    return true;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Names come in directory order, unsorted; a folder that cannot be opened looks like an empty one.
std::vector<std::string> ListDir(const std::string& path)
{
    std::vector<std::string> names;
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return names;
    while (struct dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

std::string RealPath(const std::string& path)
{
    char buf[PATH_MAX];
    if (!realpath(path.c_str(), buf))
        return std::string();
    return buf;
}

// Compares whole entries, so "ro" is not found in "rw,errors=remount-ro".
bool HasOption(const std::string& options, const std::string& option)
{
    std::stringstream list(options);
    std::string entry;
    while (std::getline(list, entry, ','))
        if (entry == option)
            return true;
    return false;
}

std::vector<std::string> BtrfsDevices(const std::string& root, const std::string& number)
{
    const std::string fsDir = root + "/sys/fs/btrfs";
    for (const std::string& uuid : ListDir(fsDir)) {
        const std::string devices = fsDir + "/" + uuid + "/devices";
        std::vector<std::string> members;
        bool ours = false;
        for (const std::string& name : ListDir(devices)) {
            const std::string member = Trim(ReadText(devices + "/" + name + "/dev"));
            if (member.empty())
                continue;
            members.push_back(member);
            ours = ours || member == number;
        }
        // Tested only after the whole folder is read, so members listed after the matching one are
        // included.
        if (ours)
            return members;
    }
    // With no file system listing the number, the device stands alone, so the result is never
    // empty.
    return {number};
}

}  // namespace diskinternal
}  // namespace platform
