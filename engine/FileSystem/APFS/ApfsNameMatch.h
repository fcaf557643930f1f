// Name comparison the APFS way, to match a chosen folder with the paths of found files:
// a case-insensitive volume compares names decomposed and case-folded, a volume that is
// only normalisation-insensitive compares them decomposed, and any other volume compares
// their bytes.
#ifndef TARNWELL_APFSNAMEMATCH_H
#define TARNWELL_APFSNAMEMATCH_H

#include <cstdint>
#include <string>

namespace apfs {

// Whether two UTF-8 names are the same name on a volume with the given incompatible
// features (bit 0x01 case-insensitive, bit 0x08 normalisation-insensitive). A name that
// is not valid UTF-8 is only ever the same as itself.
bool SameApfsName(const std::string& a, const std::string& b, uint64_t features);

// Whether a "/"-separated path lies in folder (is the folder itself or below it), each
// component compared as a name. Empty components (doubled or trailing separators) are
// passed over; an empty folder holds nothing.
bool ApfsPathInFolder(const std::string& path, const std::string& folder, uint64_t features);

}  // namespace apfs

#endif
