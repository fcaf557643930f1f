// Scans of a volume served with unreadable stretches, held against the scan of the same
// volume intact: what the FAT family's tests of unreadable sectors share.
#ifndef FENNICK_UNREADABLE_SUPPORT_H
#define FENNICK_UNREADABLE_SUPPORT_H

#include <gtest/gtest.h>

#include <functional>
#include <map>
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

inline bool Touches(const std::vector<Stretch>& bad, unsigned long long first, unsigned long long count) {
    for (const Stretch& b : bad)
        if (first < b.first + b.second && b.first < first + count) return true;
    return false;
}

// What the test knows of a listed file on the intact volume: the 512-byte sectors of its
// directory entry and of its data. found false for files it cannot place (they are not
// checked).
struct Placed {
    bool found = false;
    std::vector<Stretch> entry, data;
};

// The damaged scan ends with result 0 and lists every file of the intact scan whose
// entry is readable, with its size, and with its bytes exactly where its data is
// readable and never as whole where it is not.
inline void ExpectLikeIntact(const Scan& intact, const Scan& damaged, const std::vector<Stretch>& bad,
                             const std::function<Placed(const std::string& file)>& place) {
    ASSERT_EQ(damaged.result.rfind("result 0 ", 0), 0u) << damaged.result << "\n" << damaged.errors;
    EXPECT_TRUE(damaged.status == 0 || damaged.status == 3) << damaged.status << "\n" << damaged.errors;
    int checked = 0;
    for (const auto& f : intact.files) {
        const Placed p = place(f.first);
        if (!p.found) continue;
        bool entryLost = false, dataHit = false;
        for (const Stretch& s : p.entry) entryLost = entryLost || Touches(bad, s.first, s.second);
        for (const Stretch& s : p.data) dataHit = dataHit || Touches(bad, s.first, s.second);
        if (entryLost) continue;
        ++checked;
        auto it = damaged.files.find(f.first);
        if (it == damaged.files.end()) {
            ADD_FAILURE() << "missing: " << f.first;
            continue;
        }
        EXPECT_EQ(it->second.size, f.second.size) << f.first;
        if (dataHit)
            EXPECT_NE(it->second.md5, f.second.md5) << f.first << " read as whole over unreadable sectors";
        else
            EXPECT_EQ(it->second.md5, f.second.md5) << f.first;
    }
    EXPECT_GT(checked, 0) << "no file of the intact scan was placed";
}

}  // namespace unreadable

#endif
