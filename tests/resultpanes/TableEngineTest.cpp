// The loader on what the staged engine finds: a FAT32 volume made with mtools (folders,
// files with chosen modification times, one deleted file) on a loop device, scanned
// through the controller, listed folder by folder from the path tree; the rows agree
// with The Sleuth Kit's listing of the volume and with the files put there.
#include "CController.h"
#include "ControllerSupport.h"
#include "ExecutablePath.h"
#include "MainWindowGlobals.h"
#include "TableTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <sstream>

using namespace tabletest;
using testsupport::RunQuiet;

namespace {

struct Planted {
    std::string folder, name;
    size_t size;
    time_t modified;   // even: FAT keeps two-second steps
    bool deleted;
};

// One entry of `fls -r -p -l`: its path and size, and whether it is deleted.
struct Listed {
    bool folder = false, deleted = false;
    long long size = 0;
};

std::map<std::string, Listed> Fls(const std::string& image)
{
    std::map<std::string, Listed> entries;
    std::istringstream in(testsupport::Run({"fls", "-r", "-p", "-l", "-f", "fat", image}));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        if (fields.size() < 7)
            continue;
        const std::string& head = fields[0];   // "r/r * 12:" or "d/d 5:"
        const std::string& path = fields[1];
        if (path.empty() || path[0] == '$' || path.find("/$") != std::string::npos)
            continue;   // the file system's own entries
        Listed entry;
        entry.folder = head.rfind("d/d", 0) == 0;
        entry.deleted = head.find('*') != std::string::npos;
        entry.size = std::atoll(fields[6].c_str());
        entries[path] = entry;
    }
    return entries;
}

struct StagedController {
    CController controller;
    bool loaded = false;
    StagedController()
    {
        platform::app::SetExecutablePathForTests(FENNICK_MACOS_DIR "/Fennick");
        loaded = controller.Init();
        platform::app::SetExecutablePathForTests("");
        CController::SetRefileSecondForTests(0);
    }
    ~StagedController()
    {
        controllertest::Finish(controller.m_pScanDataThread);
        controller.CleanDeepScanData();
        controller.CleanScanData();
        controller.ReleaseScanData();
        CController::SetRefileSecondForTests(1000);
    }
};

std::string Unusable()
{
    if (geteuid() != 0)
        return "needs root for loop devices";
    const std::string reason = testsupport::LoopDevicesUnusableReason();
    if (!reason.empty())
        return reason;
    for (const char* tool : {"mkfs.fat", "mcopy", "mmd", "mdel", "fls"})
        if (!testsupport::HaveTool(tool))
            return std::string(tool) + " is not installed";
    return std::string();
}

TEST(TableEngine, FolderListingsOfAScannedFatVolumeAgreeWithTheSleuthKit)
{
    const std::string why = Unusable();
    if (!why.empty())
        GTEST_SKIP() << why;
    const char* oldTz = getenv("TZ");
    const std::string keptTz = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();

    testsupport::TempDir tmp;
    const std::string image = tmp.file("fat32.img");
    const std::string label = "RP" + std::to_string(getpid() % 100000000);
    ASSERT_EQ(RunQuiet({"truncate", "-s", "40M", image}), 0);
    ASSERT_EQ(RunQuiet({"mkfs.fat", "-F", "32", "-n", label, image}), 0);
    const std::vector<Planted> planted = {
        {"", "readme.txt", 1234, 1500000000, false},
        {"", "Zebra.IMG", 5000, 1600000000, false},
        {"DCIM", "img_0001.jpg", 70000, 1262304000, false},
        {"DCIM", "gone.jpg", 33000, 1400000000, true},
        {"DCIM/Sub", "deep.bin", 4096, 946684800, false},
        {"Docs", "noext", 10, 2000000000, false},
    };
    std::set<std::string> made;
    for (const Planted& f : planted) {
        for (size_t slash = 0; !f.folder.empty() && slash != std::string::npos;) {
            slash = f.folder.find('/', slash + 1);
            const std::string folder = f.folder.substr(0, slash);
            if (made.insert(folder).second) {
                ASSERT_EQ(RunQuiet({"mmd", "-i", image, "::/" + folder}), 0);
            }
        }
        const std::string local = tmp.file("plant");
        testsupport::WriteFile(local, std::string(f.size, 'x'));
        const struct timeval times[2] = {{f.modified, 0}, {f.modified, 0}};
        ASSERT_EQ(utimes(local.c_str(), times), 0);
        const std::string target = "::/" + (f.folder.empty() ? "" : f.folder + "/") + f.name;
        ASSERT_EQ(RunQuiet({"mcopy", "-m", "-i", image, local, target}), 0);
    }
    for (const Planted& f : planted)
        if (f.deleted) {
            ASSERT_EQ(RunQuiet({"mdel", "-i", image, "::/" + f.folder + "/" + f.name}), 0);
        }
    const std::map<std::string, Listed> listed = Fls(image);
    testsupport::LoopDevice loop(image);
    ASSERT_TRUE(loop.ok());

    StagedController staged;
    ASSERT_TRUE(staged.loaded);
    CController& c = staged.controller;
    ASSERT_TRUE(c.LoadDisk());
    IPartition* volume = nullptr;
    for (auto it = c.m_mapDiskPartitions.begin(); it != c.m_mapDiskPartitions.end(); ++it)
        for (IPartition* partition : it.value())
            if (label == partition->GetPartitionInfo()->szVolumeLabel)
                volume = partition;
    ASSERT_NE(volume, nullptr) << "the engine does not list " << label << " on " << loop.node();
    IScanParam* param = nullptr;
    volume->GetScanParam(&param);
    ASSERT_NE(param, nullptr);
    param->SetScanType(SCAN_TYPE_DELETED);
    param->SetScanExistFile(true);
    ASSERT_TRUE(c.ScanDataThread(0, volume, false, false, false, SCAN_MODE_NORMAL));
    controllertest::Finish(c.m_pScanDataThread);
    const QString root = QString::fromStdString(label);
    ASSERT_EQ(c.m_stPathRoot.strName, root) << controllertest::Dump(c.m_stPathRoot);

    // Each folder of the path tree, listed by the loader, against the entries that the
    // Sleuth Kit finds directly in it. A deleted FAT name has lost its first character.
    CTableDataLoadThread loader;
    loader.SetController(&c);
    CustomStandardItemModel model;
    std::set<std::string> seen, folders = {""};
    for (const auto& entry : listed)
        if (entry.second.folder)
            folders.insert(entry.first);
    std::vector<const TREEVIEWTYPE*> pending{&c.m_stPathRoot};
    while (!pending.empty()) {
        const TREEVIEWTYPE* folder = pending.back();
        pending.pop_back();
        const std::string where = folder == &c.m_stPathRoot ? "" : folder->strName.mid(root.size() + 1).toStdString();
        SCOPED_TRACE("folder /" + where);
        seen.insert(where);
        EXPECT_EQ(RunLoad(loader, model, LOAD_DIR_SHOW, 1, const_cast<TREEVIEWTYPE*>(folder)),
                  (QList<int>{LOAD_DIR_SHOW}));
        std::map<std::string, Listed> expected;
        for (const auto& entry : listed) {
            const size_t slash = entry.first.rfind('/');
            const std::string parent = slash == std::string::npos ? "" : entry.first.substr(0, slash);
            if (parent == where && entry.first.find("(Volume Label Entry)") == std::string::npos)
                expected[entry.first.substr(slash == std::string::npos ? 0 : slash + 1)] = entry.second;
        }
        int rows = 0;
        for (const customData& row : model.Rows()) {
            ++rows;
            std::string name = row.strName.toStdString();
            // A file shows the folder it is in, a folder its own path.
            const std::string in = label + (where.empty() ? "" : "/" + where);
            EXPECT_EQ(row.strPath.toStdString(), row.bIsDir ? in + "/" + name : in) << name;
            auto found = expected.find(name);
            if (found == expected.end()) {
                for (auto it = expected.begin(); it != expected.end(); ++it)
                    if (it->second.deleted && it->first.substr(1) == name.substr(1))
                        found = it;
            }
            ASSERT_NE(found, expected.end()) << name << " is not listed by fls";
            EXPECT_EQ(row.bIsDir, found->second.folder) << name;
            if (row.bIsDir) {
                EXPECT_EQ(row.nSize, -1);
                pending.push_back(row.pNode);
                continue;
            }
            EXPECT_EQ(row.nSize, found->second.size) << name;
            bool matched = false;
            for (const Planted& f : planted) {
                if (f.folder != where || f.name.substr(1) != name.substr(1))
                    continue;
                matched = true;
                EXPECT_EQ(row.nModifyTime, f.modified) << name;
                EXPECT_EQ(row.nSize, static_cast<qint64>(f.size)) << name;
                EXPECT_EQ(f.deleted, found->second.deleted) << name;
            }
            EXPECT_TRUE(matched) << name;
        }
        EXPECT_EQ(rows, static_cast<int>(expected.size()));
    }
    EXPECT_EQ(seen, folders);
    if (oldTz)
        setenv("TZ", keptTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
