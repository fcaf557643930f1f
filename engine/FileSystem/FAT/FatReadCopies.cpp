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
    bool bad = false;
    const size_t room = end <= offset ? 0 : static_cast<size_t>(std::min<uint64_t>(bytes, end - offset));
    const unsigned long long before = tw::ThreadUnreadableBytes();
    long long got = room == 0 ? 0 : read(offset, out, room);
    bool any = got > 0;
    if (got < 0 || static_cast<size_t>(got) < room) {
        bad = true;
        // Again in pieces from where the answer stopped.
        const size_t from = got > 0 ? static_cast<size_t>(got) / kSector * kSector : 0;
        for (size_t at = from; at < room; at += kThroughPiece) {
            const size_t n = std::min(kThroughPiece, room - at);
            const long long p = read(offset + at, out + at, n);
            if (p < 0) {
                memset(out + at, 0, n);
                continue;
            }
            any = any || p > 0;
            // A short piece inside the source: the rest of it sector by sector.
            for (size_t s = static_cast<size_t>(p) / kSector * kSector; s < n; s += kSector) {
                const size_t m = std::min(kSector, n - s);
                const long long q = read(offset + at + s, out + at + s, m);
                if (q > 0) any = true;
                if (q < static_cast<long long>(m)) memset(out + at + s + std::max<long long>(q, 0), 0,
                                                          m - static_cast<size_t>(std::max<long long>(q, 0)));
            }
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
