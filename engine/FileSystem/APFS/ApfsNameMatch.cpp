#include "FileSystem/APFS/ApfsNameMatch.h"

#include <vector>

#include "FileSystem/APFS/ApfsNameFold.h"
#include "FileSystem/PathInFolder.h"

namespace apfs {

namespace {

constexpr uint64_t kCaseInsensitive = 0x01;
constexpr uint64_t kNormalizationInsensitive = 0x08;

size_t EncodedLength(uint32_t cp) {
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// The name's code points, or false when its bytes are not all well-formed UTF-8 (the
// decoder stops at the first bad sequence and takes overlong forms, so what it decoded
// must encode back to exactly as many bytes).
bool Decode(const std::string& name, std::vector<uint32_t>& out) {
    out = Utf8toUtf32(reinterpret_cast<const unsigned char*>(name.data()), name.size());
    size_t bytes = 0;
    for (uint32_t cp : out) bytes += EncodedLength(cp);
    return bytes == name.size();
}

}  // namespace

bool SameApfsName(const std::string& a, const std::string& b, uint64_t features) {
    if (a == b) return true;
    if ((features & (kCaseInsensitive | kNormalizationInsensitive)) == 0) return false;
    std::vector<uint32_t> da, db;
    if (!Decode(a, da) || !Decode(b, db)) return false;
    const bool fold = (features & kCaseInsensitive) != 0;
    std::vector<uint32_t> na, nb;
    // A code point that cannot be normalised leaves the names unequal unless their
    // bytes are.
    if (!NormalizeFoldString(da, na, fold) || !NormalizeFoldString(db, nb, fold)) return false;
    return na == nb;
}

bool ApfsPathInFolder(const std::string& path, const std::string& folder, uint64_t features) {
    return PathInFolder(path, folder,
                        [features](const std::string& a, const std::string& b) { return SameApfsName(a, b, features); });
}

}  // namespace apfs
