// The HFS+ scanner's live listings (a chosen folder, the trash) over a stand-in for the
// mounted volume, its progress values, and the catalog listing by lookups with hard
// links, on volumes written by tests/fixtures/hfsplus_builder.py and read by The Sleuth
// Kit as the independent reader.
//
// No HFS+ volume mounts on these machines, so a folder tree filled with the volume's
// own files (by fls and icat) stands in for its mount point.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DiskIO.h"
#include "DiskTestTools.h"
#include "Disks.h"
#include "FileInfo.h"
#include "FileSystem/FAT/FileMethod.h"
#include "FileSystem/HFSP/HfsFileSystem.h"
#include "Partition.h"
#include "ScanParam.h"
#include "TestSupport.h"
#include "md5.h"

using disktests::BuildHfsImage;
using disktests::UnitOf;
using testsupport::HaveTool;
using testsupport::TempDir;

namespace {

std::string Md5Hex(const std::string& bytes) {
    return MD5(bytes).toStr();
}

// A manifest value: python prints it.
std::string ManifestValue(const std::string& manifest, const std::string& expression) {
    std::string out = testsupport::Run(
        {"python3", "-c", "import json,sys\nm=json.load(open(sys.argv[1]))\nprint(" + expression + ")", manifest});
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

struct HfsFlsEntry {
    std::string inode, path;
    bool folder = false;
};

// fls -r -p of a folder (by inode; the root when empty), regular files and folders.
std::vector<HfsFlsEntry> Fls(const std::string& image, const std::string& inode = "") {
    std::vector<std::string> argv{"fls", "-r", "-p", "-f", "hfs", image};
    if (!inode.empty()) argv.push_back(inode);
    std::vector<HfsFlsEntry> out;
    std::istringstream in(testsupport::Run(argv));
    for (std::string line; std::getline(in, line);) {
        const bool file = line.rfind("r/r ", 0) == 0;
        if (!file && line.rfind("d/d ", 0) != 0) continue;
        const size_t colon = line.find(':');
        const size_t tab = line.find('\t');
        HfsFlsEntry e{line.substr(4, colon - 4), line.substr(tab + 1), !file};
        if (e.path.empty() || e.path[0] == '$') continue;
        out.push_back(e);
    }
    return out;
}

std::string Icat(const std::string& image, const std::string& inode) {
    return testsupport::Run({"icat", "-f", "hfs", image, inode});
}

// Writes the files below a folder of the volume into dir, as a mount would show them;
// answers path below the folder -> MD5.
std::map<std::string, std::string> Materialize(const std::string& image, const std::string& inode,
                                               const std::string& dir) {
    std::map<std::string, std::string> files;
    mkdir(dir.c_str(), 0755);
    for (const HfsFlsEntry& e : Fls(image, inode)) {
        const std::string target = dir + "/" + e.path;
        if (e.folder) {
            mkdir(target.c_str(), 0755);
            continue;
        }
        const std::string bytes = Icat(image, e.inode);
        testsupport::WriteFile(target, bytes);
        files[e.path] = Md5Hex(bytes);
    }
    return files;
}

// A scratch folder of the test's own that stands in for the volume's mount point.
struct StandInMount {
    testsupport::TempDir dir;
    std::string path = dir.path();
};

class HfsCollector : public ICallBack {
public:
    int notify(ENNotifyType type, unsigned long long a, unsigned long long b, void* object) override {
        if (type == NOTIFY_PROGRESS) progress.emplace_back(a, b);
        if (type == NOTIFY_FILE_FOUND && object) files.push_back(static_cast<CHFSFileInfo*>(object));
        return 0;
    }
    std::vector<std::pair<unsigned long long, unsigned long long>> progress;
    std::vector<CHFSFileInfo*> files;
};

STPartitionInfo PartitionRecord(const std::string& device, int unit, long long bytes, const std::string& mount) {
    STPartitionInfo info;
    memset(&info, 0, sizeof info);
    info.eType = PARTITION_HFSP;
    info.nDiskNumber = unit;
    info.nSize = bytes;
    info.nSectorCount = bytes / 512;
    snprintf(info.szDeviceName, sizeof info.szDeviceName, "%s", device.c_str());
    snprintf(info.szVolumeLabel, sizeof info.szVolumeLabel, "Fixture");
    snprintf(info.szMountPath, sizeof info.szMountPath, "%s", mount.c_str());
    return info;
}

long long FileBytes(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

}  // namespace

TEST(HfspScanner, AChosenFolderIsListedLiveThenSearchedInTheJournal) {
    for (const char* tool : {"python3", "fls", "icat", "ifind"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    TempDir dir;
    const std::string image = dir.file("plus.img");
    ASSERT_TRUE(BuildHfsImage(image, {"--files", "40"}));
    StandInMount mount;
    std::string documents = testsupport::Run({"ifind", "-f", "hfs", "-n", "/documents", image});
    documents.erase(documents.find_last_not_of("\n") + 1);
    const auto expected = Materialize(image, documents, mount.path + "/documents");
    ASSERT_GT(expected.size(), 5u);

    // The volume is its whole disk: no partition table.
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    const int unit = UnitOf(loop.node());
    ASSERT_GE(unit, 1);
    const std::string disk = "disk" + std::to_string(unit);
    CPartition partition(PartitionRecord(disk, unit, FileBytes(image), mount.path));
    CHfsPFileSystem scanner(&partition);
    ASSERT_TRUE(scanner.Init());
    CScanParam param;
    param.SetScanType(SCAN_TYPE_FULL);
    param.AddFilePath((mount.path + "/documents").c_str());
    scanner.SetScanParam(&param);
    HfsCollector cb;
    EXPECT_EQ(scanner.GetData(&param, &cb), 0);
    EXPECT_TRUE(CFileMethod::GetInstance()->IsWholeDisk());

    std::map<std::string, std::string> live;
    std::map<std::string, std::string> deleted;
    for (CHFSFileInfo* f : cb.files) {
        const std::string path = f->GetPathA();
        ASSERT_EQ(path.rfind("Fixture/documents", 0), 0u) << path << " " << f->GetFileNameA();
        const std::string below = path.substr(std::string("Fixture/documents").size());
        const std::string key = (below.empty() ? "" : below.substr(1) + "/") + f->GetFileNameA();
        const std::string md5 = Md5Hex(testsupport::ReadAll(f, 4096));
        if (f->GetAttribute() == FILE_ATTR_02) {
            EXPECT_EQ(f->GetLiveFile(), 1);
            live[key] = md5;
        } else if (f->GetAttribute() == FILE_ATTR_DELETED) {
            deleted[key] = md5;
        }
    }
    // The live listing is the folder's tree as fls reads it; the journal adds the file
    // deleted from it; nothing outside the folder is reported.
    EXPECT_EQ(live, expected);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted.begin()->first, "deleted-letter.txt");
    EXPECT_EQ(deleted.begin()->second,
              ManifestValue(image + ".json", "[f['md5'] for f in m['files'] if f['state']=='deleted'][0]"));
    EXPECT_TRUE(scanner.GetDataIsEmpty() == false);

    // A chosen folder that this machine cannot open leaves the journal alone to search
    // (what it finds is then held to the filter path, which no volume path contains).
    CScanParam missing;
    missing.SetScanType(SCAN_TYPE_DELETED);
    missing.AddFilePath((mount.path + "/not-there").c_str());
    CHfsPFileSystem second(&partition);
    ASSERT_TRUE(second.Init());
    second.SetScanParam(&missing);
    HfsCollector cb2;
    EXPECT_EQ(second.GetData(&missing, &cb2), 0);
    EXPECT_TRUE(cb2.files.empty());
    const long long deletedId = std::stoll(
        ManifestValue(image + ".json", "[f['id'] for f in m['files'] if f['state']=='deleted'][0]"));
    ASSERT_NE(second.GetFileList()->GetFile(deletedId), nullptr);
    EXPECT_EQ(second.GetFileList()->GetFile(deletedId)->GetAttribute(), FILE_ATTR_DELETED);
}

TEST(HfspScanner, TheTrashListingKeepsEveryCatalogFileBesideIt) {
    for (const char* tool : {"python3", "sgdisk"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    TempDir dir;
    const std::string volume = dir.file("plus.img");
    ASSERT_TRUE(BuildHfsImage(volume, {"--files", "40"}));
    // The volume in a GPT partition, so the scanner reads a partition, not a whole disk.
    const std::string image = dir.file("gpt.img");
    testsupport::Run({"truncate", "-s", "40M", image});
    testsupport::Run({"sgdisk", "-n", "1:2048:+36M", "-t", "1:AF00", image});
    testsupport::Run({"dd", "if=" + volume, "of=" + image, "bs=512", "seek=2048", "conv=notrunc", "status=none"});
    StandInMount mount;
    // More trashed files than the first file ID of the volume: their keys must not
    // push catalog files out of the record list.
    mkdir((mount.path + "/.Trashes").c_str(), 0755);
    std::map<std::string, std::string> trashed;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "trashed" + std::to_string(i) + ".txt";
        const std::string bytes = "thrown away " + std::to_string(i) + "\n";
        testsupport::WriteFile(mount.path + "/.Trashes/" + name, bytes);
        trashed[name] = Md5Hex(bytes);
    }

    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());
    const int unit = UnitOf(loop.node());
    ASSERT_GE(unit, 1);
    STPartitionInfo info = PartitionRecord("disk" + std::to_string(unit) + "s1", unit, 36ll << 20, mount.path);
    info.nStartOffset = 2048ll * 512;
    CPartition partition(info);
    CHfsPFileSystem scanner(&partition);
    ASSERT_TRUE(scanner.Init());
    CScanParam param;
    param.SetScanType(SCAN_TYPE_FULL | SCAN_TYPE_TRASH);
    scanner.SetScanParam(&param);
    HfsCollector cb;
    EXPECT_EQ(scanner.GetData(&param, &cb), 0);
    EXPECT_FALSE(CFileMethod::GetInstance()->IsWholeDisk());

    // Only the trash is reported (the trash scan's display path), each with its bytes.
    std::map<std::string, std::string> reported;
    for (CHFSFileInfo* f : cb.files) {
        EXPECT_STREQ(f->GetPathA(), "Fixture/.Trash");
        EXPECT_EQ(f->GetAttribute(), FILE_ATTR_DELETED | FILE_ATTR_TRASH) << "deleted for the user, still in the trash";
        reported[f->GetFileNameA()] = Md5Hex(testsupport::ReadAll(f, 4096));
    }
    EXPECT_EQ(reported, trashed);
    // Every file of the catalog and the journal is in the record list all the same.
    std::set<long long> ids;
    for (const auto& entry : scanner.GetFileList()->GetResource()) ids.insert(entry.first);
    std::istringstream manifest(ManifestValue(volume + ".json", "' '.join(str(f['id']) for f in m['files'])"));
    size_t files = 0;
    for (long long id; manifest >> id; ++files) EXPECT_TRUE(ids.count(id)) << id;
    EXPECT_EQ(ids.size(), files + trashed.size());
}

TEST(HfspScanner, ProgressFollowsTheJournalTheFoldersAndTheFiles) {
    for (const char* tool : {"python3", "fls"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir dir;
    const std::string image = dir.file("plus.img");
    ASSERT_TRUE(BuildHfsImage(image, {"--files", "40"}));
    const long long bytes = FileBytes(image);
    CDiskIO io;
    ASSERT_EQ(io.Open(image.c_str(), 0), 0);
    STPartitionInfo info = PartitionRecord("", 0, bytes, "");
    info.bImageBacked = 1;
    info.pParentIO = &io;
    CPartition partition(info);
    CHfsPFileSystem scanner(&partition);
    ASSERT_TRUE(scanner.Init());
    CScanParam param;
    param.SetScanType(SCAN_TYPE_DELETED);
    HfsCollector cb;
    ASSERT_EQ(scanner.GetData(&param, &cb), 0);
    ASSERT_FALSE(cb.progress.empty());
    for (const auto& p : cb.progress) ASSERT_EQ(p.second, static_cast<unsigned long long>(bytes));
    EXPECT_EQ(cb.progress.back().first, static_cast<unsigned long long>(bytes));

    // The journal (64 blocks of 4,096 bytes, nodes of 4,096) is reported at each 512-byte
    // position up to the first where a node no longer fits; the records of the node
    // copy repeat the position they were found at.
    const unsigned long long journal = 64 * 4096, node = 4096;
    std::vector<unsigned long long> positions;
    size_t i = 0;
    for (; i < cb.progress.size() && cb.progress[i].first <= journal; ++i)
        if (positions.empty() || positions.back() != cb.progress[i].first) positions.push_back(cb.progress[i].first);
    ASSERT_EQ(positions.size(), (journal - node) / 512 + 2);
    for (size_t k = 0; k < positions.size(); ++k) EXPECT_EQ(positions[k], 512 * k);
    EXPECT_GT(i, positions.size());   // record notifications
    // Then 65,536 per folder of the volume (its root included), 512 per file found in
    // the journal, and the end.
    size_t folders = 1;
    for (const HfsFlsEntry& e : Fls(image)) folders += e.folder;
    unsigned long long at = cb.progress[i - 1].first;
    size_t k = 0;
    for (; k < folders; ++k, ++i) {
        ASSERT_LT(i, cb.progress.size());
        EXPECT_EQ(cb.progress[i].first, at + 65536 * (k + 1));
    }
    at += 65536 * folders;
    size_t files = 0;
    for (; i + 1 < cb.progress.size(); ++i) EXPECT_EQ(cb.progress[i].first, at + 512 * ++files);
    EXPECT_GT(files, 0u);
}

TEST(HfspScanner, TheCatalogListingReadsHardLinksThroughTheirTargets) {
    for (const char* tool : {"python3", "fls", "icat"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TempDir dir;
    const std::string image = dir.file("links.img");
    ASSERT_TRUE(BuildHfsImage(image, {"--files", "60", "--hard-link"}));
    CDiskIO io;
    ASSERT_EQ(io.Open(image.c_str(), 0), 0);
    STPartitionInfo info = PartitionRecord("", 0, FileBytes(image), "");
    info.bImageBacked = 1;
    info.pParentIO = &io;
    CPartition partition(info);
    CHfsPFileSystem scanner(&partition);
    ASSERT_TRUE(scanner.Init());
    CScanParam param;
    param.SetScanType(SCAN_TYPE_FULL);
    scanner.SetScanParam(&param);
    HfsCollector cb;
    scanner.SetCallback(&cb);
    ASSERT_EQ(scanner.ScanVolumeByLookup(), 0);

    // fls's tree, with icat's bytes (a link read through its target), the hidden folder
    // of link targets under the name the scanner gives it.
    std::map<std::string, std::string> oracle;
    for (const HfsFlsEntry& e : Fls(image)) {
        if (e.folder) continue;
        std::string path = e.path;
        if (path.compare(0, 4, std::string(4, '\0')) == 0 || path.rfind("^^^^", 0) == 0)
            path = "hfs+privateData" + path.substr(path.find('/'));
        oracle["Fixture/" + path] = Md5Hex(Icat(image, e.inode));
    }
    std::map<std::string, std::string> listed;
    for (CHFSFileInfo* f : cb.files)
        listed[std::string(f->GetPathA()) + "/" + f->GetFileNameA()] = Md5Hex(testsupport::ReadAll(f, 65536));
    EXPECT_EQ(listed, oracle);
    const std::string link = "Fixture/documents/report-link.txt";
    ASSERT_TRUE(listed.count(link));
    EXPECT_EQ(listed[link], ManifestValue(image + ".json", "m['hard_link']['md5']"));
}

// The full scan lists a hard link under its own name and folder with its target's size
// and bytes (a fragmented target's overflow extents included); a link whose target is
// missing is held at the level of records that cannot be read, so it is never reported
// as an empty file.
TEST(HfspScanner, TheFullScanReadsHardLinksThroughTheirTargets) {
    if (!HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    struct Case {
        const char* what;
        std::vector<std::string> options;
        bool dangling;
    };
    const Case cases[] = {
        {"target in one piece", {"--hard-link"}, false},
        {"target in twelve pieces", {"--hard-link", "--link-target-fragments", "12"}, false},
        {"HFSX volume", {"--hard-link", "--hfsx"}, false},
        {"missing target", {"--dangling-link"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string image = dir.file("links.img");
        std::vector<std::string> options{"--files", "0"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        ASSERT_TRUE(BuildHfsImage(image, options));
        const std::string entry = c.dangling ? "dangling_link" : "hard_link";
        const long long linkId = std::stoll(ManifestValue(image + ".json", "m['" + entry + "']['id']"));
        CDiskIO io;
        ASSERT_EQ(io.Open(image.c_str(), 0), 0);
        STPartitionInfo info = PartitionRecord("", 0, FileBytes(image), "");
        info.bImageBacked = 1;
        info.pParentIO = &io;
        CPartition partition(info);
        CHfsPFileSystem scanner(&partition);
        ASSERT_TRUE(scanner.Init());
        CScanParam param;
        param.SetScanType(SCAN_TYPE_FULL);
        HfsCollector cb;
        ASSERT_EQ(scanner.GetData(&param, &cb), 0);

        CHFSFileInfo* link = nullptr;
        for (CHFSFileInfo* f : cb.files)
            if (f->GetFileID() == linkId) link = f;
        if (c.dangling) {
            EXPECT_EQ(link, nullptr) << "reported with " << link->GetSize() << " bytes";
            IFileInfo* held = scanner.GetFileList()->GetFile(linkId);
            ASSERT_NE(held, nullptr);
            EXPECT_STREQ(held->GetFileNameA(), "lost-link.txt");
            EXPECT_GT(held->GetValidityLevel(), param.GetFileValidity());
            continue;
        }
        ASSERT_NE(link, nullptr);
        EXPECT_STREQ(link->GetFileNameA(), "report-link.txt");
        EXPECT_STREQ(link->GetPathA(), "Fixture/documents");
        EXPECT_EQ(link->GetValidityLevel(), 0);
        EXPECT_EQ(link->GetSize(), std::stoll(ManifestValue(image + ".json", "m['hard_link']['size']")));
        EXPECT_EQ(Md5Hex(testsupport::ReadAll(link, 65536)), ManifestValue(image + ".json", "m['hard_link']['md5']"));
        if (HaveTool("fls") && HaveTool("icat")) {
            // The independent reader follows the link to the same bytes.
            for (const HfsFlsEntry& e : Fls(image)) {
                if (e.path == "documents/report-link.txt") {
                    EXPECT_EQ(Md5Hex(Icat(image, e.inode)), Md5Hex(testsupport::ReadAll(link, 65536)));
                }
            }
        }
    }
}

// A file whose later extents lay in an extents-overflow node that is lost (here wiped)
// would read short: it is listed as damaged, the files around it as sound.
TEST(HfspScanner, AFileMissingItsOverflowExtentsIsListedDamaged) {
    if (!HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    const std::string image = dir.file("wiped.img");
    ASSERT_TRUE(BuildHfsImage(image, {"--files", "0"}));
    const long long node = std::stoll(ManifestValue(image + ".json", "m['layout']['extents'] + 1")) * 4096;
    {
        FILE* f = fopen(image.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        const std::string zeros(4096, '\0');
        ASSERT_EQ(fseek(f, static_cast<long>(node), SEEK_SET), 0);
        ASSERT_EQ(fwrite(zeros.data(), 1, zeros.size(), f), zeros.size());
        fclose(f);
    }
    CDiskIO io;
    ASSERT_EQ(io.Open(image.c_str(), 0), 0);
    STPartitionInfo info = PartitionRecord("", 0, FileBytes(image), "");
    info.bImageBacked = 1;
    info.pParentIO = &io;
    CPartition partition(info);
    CHfsPFileSystem scanner(&partition);
    ASSERT_TRUE(scanner.Init());
    CScanParam param;
    param.SetScanType(SCAN_TYPE_FULL);
    HfsCollector cb;
    ASSERT_EQ(scanner.GetData(&param, &cb), 0);
    for (const char* name : {"fragmented.raw", "report.txt", "root-binary.bin"}) {
        SCOPED_TRACE(name);
        const long long id = std::stoll(
            ManifestValue(image + ".json", "[f['id'] for f in m['files'] if f['name'] == '" + std::string(name) + "'][0]"));
        IFileInfo* held = scanner.GetFileList()->GetFile(id);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->GetValidityLevel(), std::string(name) == "fragmented.raw" ? 3 : 0);
    }
}

// A chosen folder with capitals in its path is opened as given, and the deleted file the
// journal names in it is matched with it the way the volume compares names: case-folded
// on HFS+, exactly on a case-sensitive HFSX volume (where DOCUMENTS is another folder).
TEST(HfspScanner, AChosenFolderKeepsItsCaseAndMatchesByTheVolumesNameRule) {
    for (const char* tool : {"python3", "fls", "icat", "ifind"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    struct Case {
        bool hfsx;
        const char* chosen;   // the chosen folder's name as the mount shows it
        bool deletedFileMatches;
    };
    const Case cases[] = {
        {false, "Documents", true},
        {false, "DOCUMENTS", true},
        {true, "Documents", true},
        {true, "DOCUMENTS", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hfsx ? "HFSX " : "HFS+ ") + c.chosen);
        TempDir dir;
        const std::string image = dir.file("plus.img");
        std::vector<std::string> options{"--files", "8", "--folder-name", "Documents"};
        if (c.hfsx) options.push_back("--hfsx");
        ASSERT_TRUE(BuildHfsImage(image, options));
        // The stand-in mount point has capitals of its own.
        const std::string mount = dir.file("Volumes-Fixture");
        mkdir(mount.c_str(), 0755);
        std::string documents = testsupport::Run({"ifind", "-f", "hfs", "-n", "/Documents", image});
        documents.erase(documents.find_last_not_of("\n") + 1);
        const auto expected = Materialize(image, documents, mount + "/" + c.chosen);
        ASSERT_FALSE(expected.empty());

        testsupport::LoopDevice loop(image);
        ASSERT_TRUE(loop.ok());
        const int unit = UnitOf(loop.node());
        ASSERT_GE(unit, 1);
        CPartition partition(PartitionRecord("disk" + std::to_string(unit), unit, FileBytes(image), mount));
        CHfsPFileSystem scanner(&partition);
        ASSERT_TRUE(scanner.Init());
        CScanParam param;
        param.SetScanType(SCAN_TYPE_FULL);
        param.AddFilePath((mount + "/" + c.chosen).c_str());
        scanner.SetScanParam(&param);
        HfsCollector cb;
        EXPECT_EQ(scanner.GetData(&param, &cb), 0);

        // The live listing, by path below the chosen folder; the deleted files.
        const std::string top = std::string("Fixture/") + c.chosen;
        std::map<std::string, std::string> live;
        std::set<std::string> deleted;
        for (CHFSFileInfo* f : cb.files) {
            const std::string path = f->GetPathA();
            if (f->GetAttribute() == FILE_ATTR_02) {
                ASSERT_EQ(path.rfind(top, 0), 0u) << path;
                const std::string below = path.size() > top.size() ? path.substr(top.size() + 1) + "/" : "";
                live[below + f->GetFileNameA()] = Md5Hex(testsupport::ReadAll(f, 4096));
            } else if (f->GetAttribute() == FILE_ATTR_DELETED) {
                deleted.insert(path + "/" + f->GetFileNameA());
            }
        }
        EXPECT_EQ(live, expected);
        if (c.deletedFileMatches)
            EXPECT_EQ(deleted, std::set<std::string>{"Fixture/Documents/deleted-letter.txt"});
        else
            EXPECT_TRUE(deleted.empty());
    }
}
