#include "CarefulRead.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "BadSectors.h"
#include "DirectRead.h"
#include "ReadDamage.h"

namespace tw {

namespace {

constexpr long long kSector = BadSectors::kSector;
// The largest piece asked for at once.
constexpr long long kLargestPiece = 1 << 20;

long long SectorFloor(long long at) { return at - at % kSector; }
long long SectorCeil(long long at) { return SectorFloor(at + kSector - 1); }

// What a pread of a whole piece gave.
enum class Outcome { kRead, kEnd, kFailed };

// Reads n bytes at at; *got is how many arrived. kEnd when the source ends before any
// arrived, kFailed when the first read failed.
Outcome ReadPiece(DirectReader& source, unsigned char* p, size_t n, long long at, size_t* got) {
    size_t done = 0;
    while (done < n) {
        const long long r = source.Read(at + static_cast<long long>(done), p + done, n - done);
        if (r <= 0) {
            if (done > 0) break;
            return r == 0 ? Outcome::kEnd : Outcome::kFailed;
        }
        done += static_cast<size_t>(r);
    }
    *got = done;
    return Outcome::kRead;
}

// Notes the whole sectors of [a, b) that overlap the request [from, to) as unreadable.
void NoteOverlap(const BadSectors& source, long long a, long long b, long long from, long long to) {
    const long long lo = std::max(a, from), hi = std::min(b, to);
    if (lo < hi) NoteUnreadable(&source, SectorFloor(lo), SectorCeil(hi));
}

}  // namespace

CarefulResult ReadCarefully(int fd, BadSectors& bad, long long from, unsigned char* out, size_t size) {
    DirectReader plain(fd, false);
    return ReadCarefully(plain, bad, from, out, size);
}

CarefulResult ReadCarefully(DirectReader& source, BadSectors& bad, long long from, unsigned char* out, size_t size) {
    CarefulResult result;
    const long long to = from + static_cast<long long>(size);
    const long long end = SectorCeil(to);
    long long sourceEnd = to;
    memset(out, 0, size);
    std::vector<unsigned char> scratch;
    long long piece = bad.Failing() ? kSector : kLargestPiece;

    long long at = SectorFloor(from);
    while (at < end) {
        bool known = false;
        long long readable = 0;
        if (const long long zeros = bad.ZerosAt(at, end - at, &known, &readable)) {
            NoteOverlap(bad, at, at + zeros, from, to);
            at += zeros;
            continue;
        }
        const long long want = std::min(piece, readable);
        // Straight into the caller's buffer when the piece lies inside the request.
        const bool direct = at >= from && at + want <= to;
        unsigned char* dst = nullptr;
        if (direct) {
            dst = out + (at - from);
        } else {
            scratch.resize(static_cast<size_t>(want));
            dst = scratch.data();
        }
        size_t got = 0;
        const Outcome outcome = ReadPiece(source, dst, static_cast<size_t>(want), at, &got);
        if (outcome == Outcome::kEnd) {
            sourceEnd = std::min(sourceEnd, at);
            break;
        }
        if (outcome == Outcome::kRead) {
            bad.Succeeded();
            const long long lo = std::max(at, from);
            const long long hi = std::min(at + static_cast<long long>(got), to);
            if (lo < hi) {
                if (!direct) memcpy(out + (lo - from), scratch.data() + (lo - at), static_cast<size_t>(hi - lo));
                result.good += static_cast<unsigned long long>(hi - lo);
            }
            at += static_cast<long long>(got);
            if (piece < kLargestPiece) piece *= 2;
            continue;
        }
        if (want > kSector) {
            piece = std::max(kSector, SectorFloor(want / 2));
            continue;
        }
        bad.Failed(at, kSector);
        NoteOverlap(bad, at, at + kSector, from, to);
        at += kSector;
    }
    result.delivered = sourceEnd > from ? static_cast<unsigned long long>(sourceEnd - from) : 0;
    return result;
}

}  // namespace tw
