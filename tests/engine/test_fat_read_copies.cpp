// Reading off a source with unreadable sectors. A table kept in two copies: each sector
// comes from a copy that reads it whole, and only sectors no copy gives are zeros (the
// source either fails a whole request that touches a bad sector, or hands back zeros for
// the bad sectors and reports them, as a tolerant reader does).
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "FileSystem/FAT/FatReadCopies.h"
#include "ReadDamage.h"

namespace {

constexpr uint64_t kSector = 512;
constexpr uint64_t kTableSectors = 8;
constexpr uint64_t kSecondCopy = 64 * kSector;

struct Source {
    std::vector<unsigned char> bytes;
    std::set<uint64_t> bad;   // sector numbers
    bool tolerant = false;
    long long Read(uint64_t offset, unsigned char* out, size_t n) const {
        bool hit = false;
        for (uint64_t s = offset / kSector; s * kSector < offset + n; ++s) hit = hit || bad.count(s) != 0;
        if (!hit) {
            memcpy(out, bytes.data() + offset, n);
            return static_cast<long long>(n);
        }
        if (!tolerant) return -1;
        // A tolerant reader answers -1 only when no sector of the request could be read.
        bool any = false;
        for (uint64_t at = 0; at < n; at += kSector) any = any || bad.count((offset + at) / kSector) == 0;
        if (!any) {
            tw::NoteUnreadable(this, static_cast<long long>(offset), static_cast<long long>(offset + n));
            return -1;
        }
        for (uint64_t at = 0; at < n; at += kSector) {
            const bool isBad = bad.count((offset + at) / kSector) != 0;
            if (isBad) tw::NoteUnreadable(this, static_cast<long long>(offset + at), static_cast<long long>(offset + at + kSector));
            memcpy(out + at, bytes.data() + offset + at, kSector);
            if (isBad) memset(out + at, 0, kSector);
        }
        return static_cast<long long>(n);
    }
};

struct Case {
    const char* name;
    std::set<uint64_t> bad;            // sectors of the source (the second copy's start at 64)
    fatread::Outcome outcome;
    std::set<uint64_t> zeroed;         // table sectors that must come back as zeros
};

TEST(FatReadCopies, EachSectorFromACopyThatReadsIt) {
    const std::vector<Case> cases = {
        {"intact", {}, fatread::READ_WHOLE, {}},
        {"first copy bad in one sector", {3}, fatread::READ_WHOLE, {}},
        {"first copy unreadable", {0, 1, 2, 3, 4, 5, 6, 7}, fatread::READ_WHOLE, {}},
        {"both copies bad in other sectors", {1, 64 + 2, 64 + 5}, fatread::READ_WHOLE, {}},
        {"both copies bad in one sector", {4, 64 + 4}, fatread::READ_DAMAGED, {4}},
        {"nothing readable", {0, 1, 2, 3, 4, 5, 6, 7, 64, 65, 66, 67, 68, 69, 70, 71}, fatread::READ_NOTHING,
         {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    std::string table;
    for (uint64_t i = 0; i < kTableSectors * kSector; ++i) table.push_back(static_cast<char>(1 + i % 251));
    for (bool tolerant : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (tolerant ? ", tolerant reader" : ", failing reader"));
            Source source;
            source.bytes.assign(kSecondCopy * 2, 0xEE);
            memcpy(source.bytes.data(), table.data(), table.size());
            memcpy(source.bytes.data() + kSecondCopy, table.data(), table.size());
            source.bad = c.bad;
            source.tolerant = tolerant;
            const fatread::ReadFn read = [&source](uint64_t offset, unsigned char* out, size_t n) {
                return source.Read(offset, out, n);
            };
            std::vector<unsigned char> out(table.size(), 0xCC);
            // The piece starts one sector into the table, as a later piece of a long one.
            const uint64_t at = kSector;
            EXPECT_EQ(fatread::ReadFromCopies(read, {0, kSecondCopy}, at, out.data(), out.size() - at), c.outcome);
            for (uint64_t s = 1; s < kTableSectors; ++s) {
                const std::string got(reinterpret_cast<const char*>(out.data()) + (s - 1) * kSector, kSector);
                if (c.zeroed.count(s))
                    EXPECT_EQ(got, std::string(kSector, '\0')) << "sector " << s;
                else
                    EXPECT_EQ(got, table.substr(s * kSector, kSector)) << "sector " << s;
            }
        }
    }
}

}  // namespace
