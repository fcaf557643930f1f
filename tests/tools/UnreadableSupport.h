// Scans of a volume served with unreadable stretches, held against the scan of the same
// volume intact: what the FAT family's tests of unreadable sectors share.
#ifndef FENNICK_UNREADABLE_SUPPORT_H
#define FENNICK_UNREADABLE_SUPPORT_H

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "EioImage.h"
#include "TwscanSupport.h"

namespace unreadable {

using Stretch = std::pair<unsigned long long, unsigned long long>;   // first sector, count

struct Listed {
    long long size = 0;
    std::string md5;
};

struct Scan {
    std::map<std::string, Listed> files;   // "path/name"
    std::string result;
    int status = -1;
    std::string errors;
};

inline Scan ScanWithMd5(const std::string& image, int type) {
    Scan s;
    std::istringstream in(twscantest::Twscan(
        {"scan", "--image", image, "--partition", "0", "--type", std::to_string(type), "--md5"}, &s.status,
        &s.errors));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("result ", 0) == 0) {
            s.result = line;
            continue;
        }
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        if (f.size() < 5) continue;
        s.files[f[0] + "/" + f[1]] = Listed{std::stoll(f[2]), f[4]};
    }
    return s;
}

inline bool Touches(const std::vector<Stretch>& bad, const std::vector<Stretch>& where, unsigned long long align = 1) {
    for (const Stretch& w : where) {
        const unsigned long long first = w.first / align * align;
        const unsigned long long end = (w.first + w.second + align - 1) / align * align;
        for (const Stretch& b : bad)
            if (first < b.first + b.second && b.first < end) return true;
    }
    return false;
}

// A reader may read more than asked around a request (whole units, buffered reads of
// the stream) and a scanner a folder's whole cluster: a stretch may cost what shares
// such a 64 KiB unit with it, and no more.
constexpr unsigned long long kUnitSectors = 128;

// What the test knows of a listed file on the intact volume: the 512-byte sectors of its
// directory entry, of the entries of the folders above it (each as the whole unit the
// scanner reads it in), and of its data. found false for files it cannot place (they
// are not checked).
struct Placed {
    bool found = false;
    std::vector<Stretch> entries, data;
};

// The damaged scan ends with result 0 and lists every file of the intact scan whose
// entries are readable, with its size, and with its bytes exactly where its data is
// readable and never as whole where it is not.
// Returns the number of files checked.
inline int ExpectLikeIntact(const Scan& intact, const Scan& damaged, const std::vector<Stretch>& bad,
                            const std::function<Placed(const std::string& file)>& place) {
    EXPECT_EQ(damaged.result.rfind("result 0 ", 0), 0u) << damaged.result << "\n" << damaged.errors;
    EXPECT_TRUE(damaged.status == 0 || damaged.status == 3) << damaged.status << "\n" << damaged.errors;
    int checked = 0;
    for (const auto& f : intact.files) {
        const Placed p = place(f.first);
        if (!p.found) continue;
        if (Touches(bad, p.entries, kUnitSectors)) continue;
        ++checked;
        auto it = damaged.files.find(f.first);
        if (it == damaged.files.end()) {
            ADD_FAILURE() << "missing: " << f.first;
            continue;
        }
        EXPECT_EQ(it->second.size, f.second.size) << f.first;
        if (Touches(bad, p.data)) {
            EXPECT_NE(it->second.md5, f.second.md5) << f.first << " read as whole over unreadable sectors";
        } else if (!Touches(bad, p.data, kUnitSectors)) {
            EXPECT_EQ(it->second.md5, f.second.md5) << f.first;
        }
    }
    return checked;
}

// "VOLUME/folder/.../name" split at its slashes.
inline std::vector<std::string> PathParts(const std::string& file) {
    std::vector<std::string> parts;
    for (size_t at = 0, next; at <= file.size(); at = next + 1) {
        next = file.find('/', at);
        if (next == std::string::npos) next = file.size();
        parts.push_back(file.substr(at, next - at));
    }
    return parts;
}

// ExpectLikeIntact for each scan type the FAT family knows, the damaged volume served at
// served; the number of files checked over all of them.
inline int ExpectScansLikeIntact(const std::string& image, const std::string& served, const std::vector<Stretch>& bad,
                                 const std::function<Placed(const std::string& file)>& place) {
    int checked = 0;
    for (int type : {4, 8, 16, 32}) {
        SCOPED_TRACE("scan type " + std::to_string(type));
        const Scan intact = ScanWithMd5(image, type);
        EXPECT_EQ(intact.result.rfind("result 0 ", 0), 0u) << intact.result;
        if (intact.result.rfind("result 0 ", 0) != 0) return checked;
        checked += ExpectLikeIntact(intact, ScanWithMd5(served, type), bad, place);
    }
    return checked;
}

// How requests[from..] asked for the sectors of the stretch s: on their own and refused
// (*alone), and whether any request touched a sector after it was refused on its own
// (*again). The reader passes over a long dead stretch by skipping ahead after a run of
// failures and never asks for a refused sector twice; a scan that reads again what the
// reader already read around asks for more.
inline void Asked(const std::vector<testsupport::EioImage::Request>& requests, size_t from, const Stretch& s,
                  unsigned long long* alone, bool* again) {
    std::set<unsigned long long> refused;
    *alone = 0;
    *again = false;
    for (size_t i = from; i < requests.size(); ++i) {
        const testsupport::EioImage::Request& r = requests[i];
        const unsigned long long first = static_cast<unsigned long long>(r.offset) / 512;
        for (unsigned long long x = first; x < first + (static_cast<unsigned long long>(r.size) + 511) / 512; ++x)
            *again = *again || refused.count(x) != 0;
        if (r.failed && r.size == 512 && first >= s.first && first < s.first + s.second) {
            refused.insert(first);
            ++*alone;
        }
    }
}

}  // namespace unreadable

#endif
