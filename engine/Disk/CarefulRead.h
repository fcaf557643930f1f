// The careful way of reading a source that has failed a read: piece by piece, past the
// system's cache where the source allows it (DirectRead.h),
// halving the piece after each failure down to single 512-byte sectors and doubling it
// again after each success. Sectors that will not read come back as zeros; each is
// remembered (BadSectors), counted (NoteUnreadable) and never asked for again. Known-bad
// sectors and the skip ahead of a run of failures are zeros at once, without a read.
#ifndef TARNWELL_CAREFULREAD_H
#define TARNWELL_CAREFULREAD_H

#include <cstddef>

namespace tw {

class BadSectors;
class DirectReader;

struct CarefulResult {
    unsigned long long good = 0;     // bytes of the request that were read
    unsigned long long delivered = 0;   // bytes of the request before the source ended
};

// Reads size bytes at the absolute offset from of the file behind fd into out. Reads
// whole 512-byte sectors around the request; bytes past the end of the source are not
// delivered (out keeps zeros there). The unreadable sectors that overlap the request are
// reported with NoteUnreadable.
CarefulResult ReadCarefully(DirectReader& source, BadSectors& bad, long long from, unsigned char* out, size_t size);
// The same through plain positioned reads of fd.
CarefulResult ReadCarefully(int fd, BadSectors& bad, long long from, unsigned char* out, size_t size);

}  // namespace tw

#endif
