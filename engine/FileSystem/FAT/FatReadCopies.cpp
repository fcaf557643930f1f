/*
 * Reads data so that damage costs as little as possible and is reported in the result. ReadTable
 * cuts a table into pieces and hands each to ReadFromCopies, which tries every copy as a whole
 * before it mixes sectors from several. Both rest on ReadOnce, which judges a single read and
 * zeroes what was not delivered.
 */
#include "FileSystem/FAT/FatReadCopies.h"

#include <algorithm>
#include <cstring>

#include "ReadDamage.h"

namespace fatread {

namespace {

constexpr size_t kSector = 512;
// A multiple of the sector size, so that pieces begin on sector borders of the table.
constexpr size_t kTablePiece = 1u << 20;

}  // namespace

Outcome ReadOnce(const ReadFn& read, uint64_t offset, unsigned char* out, size_t bytes) {
    const unsigned long long before = tw::ThreadUnreadableBytes();
    const long long got = read(offset, out, bytes);
    // The counter is compared per call because a tolerant read can return the full count despite
    // bad sectors.
    const bool damaged = tw::ThreadUnreadableBytes() != before;
    if (got <= 0) {
        memset(out, 0, bytes);
        return READ_NOTHING;
    }
    if (static_cast<size_t>(got) < bytes) {
        memset(out + got, 0, bytes - static_cast<size_t>(got));
        return READ_DAMAGED;
    }
    return damaged ? READ_DAMAGED : READ_WHOLE;
}

Outcome ReadFromCopies(const ReadFn& read, const std::vector<uint64_t>& copies, uint64_t at, unsigned char* out,
                       size_t bytes) {
    if (copies.empty() || bytes == 0) {
        memset(out, 0, bytes);
        return copies.empty() ? READ_NOTHING : READ_WHOLE;
    }
    for (uint64_t copy : copies)
        if (ReadOnce(read, copy + at, out, bytes) == READ_WHOLE) return READ_WHOLE;
    // No copy holds the piece whole: each sector from the first copy that has it whole,
    // else from the first that delivered it at all.
    std::vector<unsigned char> sector(kSector);
    bool any = false, whole = true;
    // If one copy is bad only in sector 3 and another only in sector 7, the mix is complete and
    // counts as READ_WHOLE.
    for (size_t done = 0; done < bytes; done += kSector) {
        const size_t n = std::min(kSector, bytes - done);
        bool got = false, gotWhole = false;
        for (uint64_t copy : copies) {
            const Outcome o = ReadOnce(read, copy + at + done, sector.data(), n);
            // A damaged sector is kept as a fallback: a later whole one replaces it, another
            // damaged one does not.
            if (o == READ_NOTHING || (got && o != READ_WHOLE)) continue;
            memcpy(out + done, sector.data(), n);
            got = true;
            if (o == READ_WHOLE) {
                gotWhole = true;
                break;
            }
        }
        if (!got) memset(out + done, 0, n);
        any = any || got;
        whole = whole && gotWhole;
    }
    if (whole) return READ_WHOLE;
    return any ? READ_DAMAGED : READ_NOTHING;
}

Outcome ReadTable(const ReadFn& read, const std::vector<uint64_t>& copies, unsigned char* out, size_t bytes) {
    bool any = false, whole = true;
    for (size_t done = 0; done < bytes; done += kTablePiece) {
        const size_t n = std::min(kTablePiece, bytes - done);
        const Outcome o = ReadFromCopies(read, copies, done, out + done, n);
        any = any || o != READ_NOTHING;
        whole = whole && o == READ_WHOLE;
    }
    if (whole) return READ_WHOLE;
    return any ? READ_DAMAGED : READ_NOTHING;
}

}  // namespace fatread
