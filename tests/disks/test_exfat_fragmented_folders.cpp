// The exFAT scanner over a volume with 4 KiB clusters written through exfat-fuse so that
// folders are fragmented: "many" holds 300 files and "sub" 60 folders with a file each,
// so entry sets cross from one cluster of a folder into another far away. Files deleted
// after being written alternately with others (their chains are cleared) must read as
// The Sleuth Kit's icat reads them, or be flagged as possibly overwritten; names beyond
// the first Unicode plane must come back as written. fls and icat are the references.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ByteOrder.h"
#include "DiskIO.h"
#include "FileInfo.h"
#include "Partition.h"
#include "TestSupport.h"

namespace {

using testsupport::HaveTool;
using testsupport::RandomBytes;

const long long kFragmentedVolumeBytes = 64LL << 20;
const char kLabel[] = "SPLITS";

struct Written {
    std::string path;   // below the root
    std::string data;
    bool deleted;
    bool mayBeOverwritten;   // its clusters were handed to another file after it went
};

// What a scan reported, by path below the root.
struct Found {
    int attribute = 0;
    int validity = 0;
    std::string data;
    int count = 0;
};

class FolderCollector : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void* object) override {
        if (type == NOTIFY_FILE_FOUND && object) files.push_back(static_cast<IFileInfo*>(object));
        return 0;
    }
    std::vector<IFileInfo*> files;
};

std::vector<Written>* g_written = nullptr;
testsupport::TempDir* g_folderDir = nullptr;
std::string* g_image = nullptr;

// Writes two files piece by piece, turn by turn, each piece pushed to the volume before
// the next, so their clusters interleave.
bool WriteAlternately(const std::string& a, const std::string& da, const std::string& b, const std::string& db) {
    FILE* fa = fopen(a.c_str(), "wb");
    FILE* fb = fopen(b.c_str(), "wb");
    bool ok = fa && fb;
    for (size_t at = 0; ok && (at < da.size() || at < db.size()); at += 8192) {
        for (auto f : {std::make_pair(fa, &da), std::make_pair(fb, &db)}) {
            if (at >= f.second->size()) continue;
            const size_t n = std::min<size_t>(8192, f.second->size() - at);
            ok = ok && fwrite(f.second->data() + at, 1, n, f.first) == n && fflush(f.first) == 0 &&
                 fsync(fileno(f.first)) == 0;
        }
    }
    if (fa) fclose(fa);
    if (fb) fclose(fb);
    return ok;
}

// Makes the volume; empty when it was made, else why not.
std::string MakeFragmentedVolume(const std::string& image, std::vector<Written>& written) {
    if (geteuid() != 0) return "needs root for loop devices and FUSE";
    for (const char* tool : {"mkfs.exfat", "mount.exfat-fuse", "fls", "icat"})
        if (!HaveTool(tool)) return std::string(tool) + " is not installed";
    std::string why = testsupport::LoopDevicesUnusableReason();
    if (why.empty()) why = testsupport::FuseUnusableReason();
    if (!why.empty()) return why;
    testsupport::WriteFile(image, "");
    if (truncate(image.c_str(), kFragmentedVolumeBytes) != 0) return "cannot size the image";
    testsupport::LoopDevice loop(image);
    if (!loop.ok()) return "cannot attach the image";
    if (testsupport::RunQuiet({"mkfs.exfat", "-c", "4K", "-L", kLabel, loop.node()}) != 0) return "mkfs.exfat failed";
    const std::string mnt = g_folderDir->file("mnt");
    testsupport::ScopedMount mount({"mount.exfat-fuse", loop.node(), mnt}, mnt);
    if (!mount.ok()) return "mount.exfat-fuse failed";
    auto put = [&](const std::string& path, const std::string& data, bool deleted = false, bool reused = false) {
        testsupport::WriteFile(mnt + "/" + path, data);
        written.push_back({path, data, deleted, reused});
    };
    if (mkdir((mnt + "/many").c_str(), 0755) != 0 || mkdir((mnt + "/sub").c_str(), 0755) != 0) return "mkdir failed";
    // Each file's cluster lands between the folder's clusters.
    for (int i = 0; i < 300; ++i) {
        char name[32];
        snprintf(name, sizeof name, "many/file_%03d.txt", i);
        put(name, RandomBytes(2000, 100 + i));
    }
    for (int i = 0; i < 60; ++i) {
        const std::string folder = "sub/d" + std::to_string(i);
        if (mkdir((mnt + "/" + folder).c_str(), 0755) != 0) return "mkdir failed";
        put(folder + "/x.txt", "inside " + folder + "\n");
    }
    put("caf\xc3\xa9 \xf0\x9f\x98\x80 \xe5\x90\x8d\xe5\x89\x8d.txt", RandomBytes(3000, 1));
    put("\xf0\x9d\x84\x9e clef \xe2\x80\x93 \xc3\xbcn\xc3\xaf.bin", RandomBytes(5000, 2), true);
    // c.bin is deleted and a new file takes the lowest free cluster, its first; a.bin is
    // deleted with its clusters left free between those of b.bin.
    // Nothing is made in "reuse" after c.bin goes, so its entries stay.
    if (mkdir((mnt + "/reuse").c_str(), 0755) != 0) return "mkdir failed";
    written.push_back({"reuse/c.bin", RandomBytes(40000, 3), true, true});
    written.push_back({"reuse/d.bin", RandomBytes(40000, 4), false, false});
    if (!WriteAlternately(mnt + "/reuse/c.bin", written[written.size() - 2].data, mnt + "/reuse/d.bin",
                          written.back().data))
        return "writing c.bin and d.bin failed";
    if (unlink((mnt + "/reuse/c.bin").c_str()) != 0) return "unlink failed";
    put("sub/e.bin", RandomBytes(3000, 5));
    written.push_back({"a.bin", RandomBytes(50000, 6), true, false});
    written.push_back({"b.bin", RandomBytes(50000, 7), false, false});
    if (!WriteAlternately(mnt + "/a.bin", written[written.size() - 2].data, mnt + "/b.bin", written.back().data))
        return "writing a.bin and b.bin failed";
    for (const Written& w : written)
        if (w.deleted && w.path != "reuse/c.bin" && unlink((mnt + "/" + w.path).c_str()) != 0) return "unlink failed";
    mount.Unmount();
    sync();
    return std::string();
}

class ExfatFragmentedFolders : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_folderDir = new testsupport::TempDir;
        g_written = new std::vector<Written>;
        g_image = new std::string(g_folderDir->file("exfat.img"));
        s_why = MakeFragmentedVolume(*g_image, *g_written);
        if (s_why.empty()) s_fls = Fls();
    }
    static void TearDownTestSuite() {
        delete g_written;
        delete g_image;
        delete g_folderDir;
        g_written = nullptr;
        g_image = nullptr;
        g_folderDir = nullptr;
    }
    void SetUp() override {
        if (!s_why.empty()) GTEST_SKIP() << s_why;
    }

    // fls -r -p: regular files by path below the root, with their inode; deleted ones
    // under "*" + path. The file system's own metadata files are left out.
    static std::map<std::string, std::string> Fls() {
        std::map<std::string, std::string> out;
        std::istringstream in(testsupport::Run({"timeout", "120", "fls", "-r", "-p", "-f", "exfat", *g_image}));
        for (std::string line; std::getline(in, line);) {
            const size_t tab = line.find('\t');
            if (tab == std::string::npos || line.rfind("r/r ", 0) != 0) continue;
            const std::string head = line.substr(0, tab), path = line.substr(tab + 1);
            if (path.empty() || path[0] == '$' || path.find("(Volume Label Entry)") != std::string::npos) continue;
            const bool deleted = head.find('*') != std::string::npos;
            const size_t digits = head.find_first_of("0123456789");
            out[(deleted ? "*" : "") + path] = head.substr(digits, head.find(':') - digits);
        }
        return out;
    }

    static std::map<std::string, Found> Scan(int type, const std::string& image = *g_image) {
        std::map<std::string, Found> found;
        CDiskIO io;
        EXPECT_EQ(io.Open(image.c_str(), 0), 0);
        STPartitionInfo info;
        memset(&info, 0, sizeof info);
        info.eType = PARTITION_EXFAT;
        info.nSize = kFragmentedVolumeBytes;
        info.nSectorCount = kFragmentedVolumeBytes / 512;
        info.bImageBacked = 1;
        info.pParentIO = &io;
        strcpy(info.szVolumeLabel, kLabel);
        CPartition partition(info);
        IScanParam* param = nullptr;
        partition.GetScanParam(&param);
        param->SetScanType(type);
        FolderCollector cb;
        EXPECT_EQ(partition.GetScanData(&cb), 0);
        const std::string root = std::string(kLabel);
        for (IFileInfo* f : cb.files) {
            std::string path = f->GetPathA();
            if (path == root)
                path.clear();
            else if (path.rfind(root + "/", 0) == 0)
                path = path.substr(root.size() + 1) + "/";
            else
                path += "/";   // "Lost Location/...": kept apart from the tree
            Found& one = found[path + f->GetFileNameA()];
            ++one.count;
            one.attribute = f->GetAttribute();
            one.validity = f->GetValidityLevel();
            one.data = f->GetSize() > 0 ? testsupport::ReadAll(f, 65536) : std::string();
        }
        partition.Release();
        return found;
    }

    static std::string s_why;
    static std::map<std::string, std::string> s_fls;
};

std::string ExfatFragmentedFolders::s_why;
std::map<std::string, std::string> ExfatFragmentedFolders::s_fls;

TEST_F(ExfatFragmentedFolders, EveryLiveFileIsListedLiveInItsFolder) {
    for (int type : {4, 8}) {
        SCOPED_TRACE("scan type " + std::to_string(type));
        const std::map<std::string, Found> found = Scan(type);
        size_t live = 0, missing = 0;
        for (const auto& entry : s_fls) {
            if (entry.first[0] == '*') continue;
            ++live;
            auto it = found.find(entry.first);
            if (type == 4) {
                // The deleted-file scan reports no live file at all.
                EXPECT_EQ(it, found.end()) << entry.first;
                continue;
            }
            if (it == found.end()) {
                ++missing;
                ADD_FAILURE() << entry.first << " is not listed in its folder";
                continue;
            }
            EXPECT_EQ(it->second.count, 1) << entry.first;
            EXPECT_EQ(it->second.attribute, FILE_ATTR_02) << entry.first << " is not listed as live";
        }
        size_t wrote = 0;
        for (const Written& w : *g_written) wrote += w.deleted ? 0 : 1;
        EXPECT_EQ(live, wrote) << "fls does not list every live file that was written";
        EXPECT_EQ(missing, 0u);
        for (const auto& f : found)
            EXPECT_TRUE(f.second.attribute & FILE_ATTR_DELETED || s_fls.count(f.first))
                << f.first << " is listed live but fls does not know it";
    }
}

TEST_F(ExfatFragmentedFolders, DeletedAndNamedFilesReadAsWritten) {
    for (int type : {4, 8}) {
        SCOPED_TRACE("scan type " + std::to_string(type));
        const std::map<std::string, Found> found = Scan(type);
        for (const Written& w : *g_written) {
            if (!w.deleted && (type == 4 || w.path.rfind("many/", 0) == 0 || w.path.rfind("sub/", 0) == 0)) continue;
            SCOPED_TRACE(w.path);
            auto it = found.find(w.path);
            if (it == found.end()) {
                ADD_FAILURE() << "not listed under its name and folder";
                continue;
            }
            EXPECT_EQ(it->second.attribute, w.deleted ? FILE_ATTR_DELETED : FILE_ATTR_02);
            if (!w.deleted) {
                EXPECT_TRUE(it->second.data == w.data);
                continue;
            }
            auto inode = s_fls.find("*" + w.path);
            ASSERT_NE(inode, s_fls.end()) << "fls does not list the deleted file";
            const std::string icat = testsupport::Run({"timeout", "60", "icat", "-f", "exfat", *g_image, inode->second});
            const bool flagged = it->second.validity >= 2;
            if (!w.mayBeOverwritten) {
                EXPECT_TRUE(it->second.data == w.data) << it->second.data.size() << " bytes, validity "
                                                      << it->second.validity;
                EXPECT_TRUE(icat == w.data) << "icat disagrees with what was written";
                EXPECT_FALSE(flagged);
            } else {
                EXPECT_TRUE(flagged || it->second.data == icat)
                    << "neither flagged nor what icat reads; validity " << it->second.validity;
                EXPECT_TRUE(flagged || it->second.data == w.data) << "wrong bytes, not flagged";
            }
        }
    }
}

// The FAT entry of the first cluster of "many" cleared: the folder's later clusters are
// no longer known as its own, so the sets there have no folder. They are still in use,
// in clusters the bitmap marks in use, so they are live files, under "Lost Location".
TEST_F(ExfatFragmentedFolders, SetsWhoseFolderIsNotKnownStayLiveWhereTheBitmapSaysSo) {
    std::string bytes = testsupport::ReadFile(*g_image);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const uint64_t fat = LE32(b + 80) * 512ull, heap = LE32(b + 88) * 512ull;
    const uint64_t cluster = 512ull << b[109], root = heap + cluster * (LE32(b + 96) - 2);
    uint32_t many = 0;
    for (uint64_t at = root; at + 96 <= root + cluster && many == 0; at += 32)
        if (b[at] == 0x85 && b[at + 64] == 0xC1 && b[at + 35] == 4 && memcmp(b + at + 66, "m\0a\0n\0y\0", 8) == 0)
            many = LE32(b + at + 52);
    ASSERT_GE(many, 2u) << "no entry for many in the root";
    ASSERT_NE(LE32(b + fat + 4ull * many), 0xFFFFFFFFu) << "many is in one cluster";
    memset(&bytes[fat + 4ull * many], 0, 4);
    const std::string image = g_folderDir->file("cut.img");
    testsupport::WriteFile(image, bytes);

    const std::map<std::string, Found> found = Scan(8, image);
    size_t lost = 0, unread = 0;
    for (const auto& entry : s_fls) {
        if (entry.first.rfind("many/", 0) != 0) continue;
        const std::string name = entry.first.substr(5);
        auto it = found.find(entry.first);
        if (it == found.end() && (it = found.find("Lost Location/" + name)) != found.end()) ++lost;
        if (it == found.end()) {
            ++unread;   // its set crosses the cut: its end is nowhere to be known
            continue;
        }
        EXPECT_EQ(it->second.attribute, FILE_ATTR_02) << entry.first;
    }
    EXPECT_GT(lost, 0u) << "the cut chain left every file in its folder";
    EXPECT_LE(unread, 1u);
}

}  // namespace
