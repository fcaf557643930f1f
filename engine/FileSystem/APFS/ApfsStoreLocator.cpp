#include "FileSystem/APFS/ApfsStoreLocator.h"

#include "Logger.h"

namespace {

const char kUnit[] = "CAPFSFileSystem";
const char kStoreMarker[] = "APFS Physical Store Disk:";
const char kContainerMarker[] = "APFS Container Reference:";

// 1 to 9 digits from at (so the value fits an int); the count read, 0 when none.
size_t Digits(const std::string& text, size_t at, int* value)
{
    size_t n = 0;
    long v = 0;
    while (at + n < text.size() && text[at + n] >= '0' && text[at + n] <= '9') {
        if (++n > 9)
            return 0;
        v = v * 10 + (text[at + n - 1] - '0');
    }
    *value = static_cast<int>(v);
    return n;
}

}  // namespace

bool ParseApfsStoreName(const std::string& text, ApfsStoreName* out)
{
    ApfsStoreName name;
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos || text.compare(at, 4, "disk") != 0) {
        if (out)
            *out = name;
        return false;
    }
    int unit = 0, partition = 0;
    const size_t unitDigits = Digits(text, at + 4, &unit);
    const size_t s = at + 4 + unitDigits;
    size_t partDigits = 0;
    if (unitDigits > 0 && s < text.size() && text[s] == 's')
        partDigits = Digits(text, s + 1, &partition);
    const size_t end = s + 1 + partDigits;
    const bool ok = partDigits > 0 && partition >= 1 && (end == text.size() || text[end] == ' ' || text[end] == '\t');
    if (ok) {
        name.disk = text.substr(at, 4 + unitDigits);
        name.partition = partition;
    }
    if (out)
        *out = name;
    return ok;
}

ApfsStoreLocation ParseApfsListOutput(const std::vector<std::string>& lines)
{
    ApfsStoreLocation where;
    for (const std::string& line : lines) {
        if (line.find(kContainerMarker) != std::string::npos && line.find("Fusion") != std::string::npos)
            where.fusion = true;
        const size_t marker = line.find(kStoreMarker);
        if (marker == std::string::npos)
            continue;
        ApfsStoreName name;
        if (!ParseApfsStoreName(line.substr(marker + sizeof kStoreMarker - 1), &name)) {
            TW_LOG(LOG_LEVEL_WARN, kUnit, "Physical store line not understood.\n");
            continue;
        }
        if (!where.fusion) {
            where.main = name;
            break;
        }
        if (!where.main.Known() && line.find("Main") != std::string::npos)
            where.main = name;
        else if (!where.second.Known() && line.find("Secondary") != std::string::npos)
            where.second = name;
        if (where.main.Known() && where.second.Known())
            break;
    }
    return where;
}
