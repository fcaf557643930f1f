// The Unicode 10.0 tables of APFS name comparison (generated into ApfsNameTables.cpp by
// scripts/gen_apfs_name_tables.py). Every table is sorted by code point.
#ifndef TARNWELL_APFSNAMETABLES_H
#define TARNWELL_APFSNAMETABLES_H

#include <cstddef>
#include <cstdint>

struct ApfsCodeRange {
    uint32_t first, last;
};
struct ApfsCombiningClass {
    uint32_t cp;
    uint8_t ccc;
};
// A code point's replacement: length code points of kApfsSequences from offset.
struct ApfsMapping {
    uint32_t cp;
    uint16_t offset;
    uint8_t length;
};

extern const ApfsCodeRange kApfsAssigned[];
extern const size_t kApfsAssignedCount;
extern const ApfsCombiningClass kApfsCombining[];
extern const size_t kApfsCombiningCount;
// Full canonical decompositions (Hangul syllables excepted).
extern const ApfsMapping kApfsDecompositions[];
extern const size_t kApfsDecompositionCount;
// Canonical decomposition of the case folding of the canonical decomposition, where it
// differs from the decomposition alone.
extern const ApfsMapping kApfsFoldings[];
extern const size_t kApfsFoldingCount;
extern const uint32_t kApfsSequences[];
extern const size_t kApfsSequenceCount;

#endif
