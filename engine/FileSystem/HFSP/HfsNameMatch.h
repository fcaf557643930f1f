// Name comparison the HFS+ way: names on a case-insensitive volume are compared unit by
// unit after case folding, with the format's ignorable units left out; a case-sensitive
// HFSX volume (binary key compare) compares its names exactly. Used to match a chosen
// folder with the paths of found files.
#ifndef TARNWELL_HFSNAMEMATCH_H
#define TARNWELL_HFSNAMEMATCH_H

#include <string>

namespace hfsp {

// The folded value of one UTF-16 unit: 0 for a unit that names ignore (joiners and
// direction marks), 0xFFFF for a zero unit (so that names starting with zero units, like
// the hidden folder of hard-link targets, sort last), the lower case of a capital letter
// that has no decomposed form (Latin, Greek, Cyrillic, Armenian, full-width Latin), and
// the unit itself otherwise.
char16_t FoldNameUnit(char16_t unit);

// Whether two UTF-8 names are the same name on the volume.
bool SameHfsName(const std::string& a, const std::string& b, bool binary);

// Whether a "/"-separated path lies in folder (is the folder itself or below it), each
// component compared as a name. Empty components (doubled or trailing separators) are
// passed over; an empty folder holds nothing.
bool HfsPathInFolder(const std::string& path, const std::string& folder, bool binary);

}  // namespace hfsp

#endif
