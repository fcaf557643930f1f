#include "FileSystem/FAT/FatReadCopies.h"

#include <algorithm>
#include <cstring>

#include "ReadDamage.h"

namespace fatread {

namespace {

constexpr size_t kSector = 512;
constexpr size_t kTablePiece = 1u << 20;
constexpr size_t kThroughPiece = 64u << 10;

}  // namespace

Outcome ReadOnce(const ReadFn& read, uint64_t offset, unsigned char* out, size_t bytes) {
    const unsigned long long before = tw::ThreadUnreadableBytes();
    const long long got = read(offset, out, bytes);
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
    for (size_t done = 0; done < bytes; done += kSector) {
        const size_t n = std::min(kSector, bytes - done);
        bool got = false, gotWhole = false;
        for (uint64_t copy : copies) {
            const Outcome o = ReadOnce(read, copy + at + done, sector.data(), n);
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

long long ReadThrough(const ReadFn& read, uint64_t offset, unsigned char* out, size_t bytes, uint64_t end,
                      bool* damaged) {
    const size_t room = end <= offset ? 0 : static_cast<size_t>(std::min<uint64_t>(bytes, end - offset));
    const unsigned long long before = tw::ThreadUnreadableBytes();
    bool any = false;
    // Sector by sector over [from, to): after an answer that stopped short, the sectors
    // up to the bad one still read.
    const auto bySector = [&](size_t from, size_t to) {
        for (size_t s = from; s < to; s += kSector) {
            const size_t m = std::min(kSector, to - s);
            const long long q = read(offset + s, out + s, m);
            const size_t kept = q > 0 ? static_cast<size_t>(q) : 0;
            any = any || kept > 0;
            if (kept < m) memset(out + s + kept, 0, m - kept);
        }
    };
    const long long got = room == 0 ? 0 : read(offset, out, room);
    bool bad = got < 0 || static_cast<size_t>(got) < room;
    any = got > 0;
    if (bad) {
        size_t at = 0;
        if (got > 0) {
            // Sector by sector to the next piece boundary, then in pieces.
            const size_t from = static_cast<size_t>(got) / kSector * kSector;
            at = std::min(room, (from / kThroughPiece + 1) * kThroughPiece);
            bySector(from, at);
        }
        // Whether the piece before read at least in part: a failed piece is then tried
        // sector by sector (the edge of a bad stretch); inside a long stretch, and on a
        // source that fails everywhere, failed pieces are passed over whole.
        bool edge = true;
        for (; at < room; at += kThroughPiece) {
            const size_t n = std::min(kThroughPiece, room - at);
            const long long p = read(offset + at, out + at, n);
            if (p < 0) {
                if (edge) {
                    const bool before = any;
                    any = false;
                    bySector(at, at + n);
                    edge = any;
                    any = any || before;
                } else {
                    memset(out + at, 0, n);
                }
                continue;
            }
            any = any || p > 0;
            edge = true;
            if (static_cast<size_t>(p) < n) bySector(at + static_cast<size_t>(p) / kSector * kSector, at + n);
        }
    }
    if (tw::ThreadUnreadableBytes() != before) bad = true;
    if (damaged) *damaged = bad;
    if (!any && room != 0) return -1;
    return static_cast<long long>(room);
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
