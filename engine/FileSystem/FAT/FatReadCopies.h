// Reads that survive unreadable sectors, for the FAT family's scanners.
//
// A read counts as whole only when it delivered every byte asked and the reader noted no
// unreadable byte on the way (a tolerant reader hands back zeros for sectors it could not
// read and reports them through tw::NoteUnreadable). A table kept in several copies (the
// FATs) is read piece by piece from the first copy that delivers the piece whole, and
// sector by sector across the copies where none does.
#ifndef TARNWELL_FATREADCOPIES_H
#define TARNWELL_FATREADCOPIES_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace fatread {

// A positioned read: the bytes delivered, or -1.
using ReadFn = std::function<long long(uint64_t offset, unsigned char* out, size_t bytes)>;

enum Outcome {
    READ_WHOLE = 0,     // every byte delivered and readable
    READ_DAMAGED = 1,   // some bytes were unreadable (they are zeros in out)
    READ_NOTHING = 2,   // nothing delivered (out is all zeros)
};

// One read; out is zeros wherever nothing was delivered.
Outcome ReadOnce(const ReadFn& read, uint64_t offset, unsigned char* out, size_t bytes);

// `bytes` of a table from `at` within it, from the copies that start at the given offsets.
// READ_WHOLE when every sector came whole from some copy; READ_NOTHING when no sector of
// any copy could be read (out is zeros); else READ_DAMAGED, with the sectors no copy
// delivered whole taken from the first copy that delivered them at all (zeros otherwise).
Outcome ReadFromCopies(const ReadFn& read, const std::vector<uint64_t>& copies, uint64_t at, unsigned char* out,
                       size_t bytes);

// A whole table read piece by piece through ReadFromCopies: READ_WHOLE when every piece
// was, READ_NOTHING when none gave anything, else READ_DAMAGED.
Outcome ReadTable(const ReadFn& read, const std::vector<uint64_t>& copies, unsigned char* out, size_t bytes);

}  // namespace fatread

#endif
