// The deep-scan list on what the staged engine carves: pictures and a PDF made at test
// time are written into a raw image at known sectors, the image is opened and carved
// through the controller, and every folder of the deep-scan tree is listed: the rows
// carry the names, sizes and formats of the engine's records, and the records hold the
// planted bytes.
#include "CController.h"
#include "CDeepScanItemModel.h"
#include "CDeepScanTableViewList.h"
#include "ControllerSupport.h"
#include "StagedController.h"
#include "ExecutablePath.h"
#include "TarnwellInterface.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

using StagedEngine = controllertest::StagedController;

struct PlantedPicture {
    std::string file;    // its name in the temporary folder
    long long sector;    // where it is written into the image
    std::string format;  // the format the list must show
    std::string bytes;
};

bool Make(const std::vector<std::string>& argv)
{
    int status = -1;
    Run(argv, &status);
    return status == 0;
}

std::string Missing()
{
    for (const char* tool : {"convert", "tiff2pdf"})
        if (!HaveTool(tool))
            return std::string(tool) + " is not installed";
    return std::string();
}

TEST(DeepScanEngine, TheListShowsWhatTheCarvingFound)
{
    const std::string why = Missing();
    if (!why.empty())
        GTEST_SKIP() << why;
    TempDir tmp;
    ASSERT_TRUE(Make({"convert", "-seed", "3", "-size", "240x160", "plasma:", tmp.file("a.png")}));
    ASSERT_TRUE(Make({"convert", "-seed", "5", "-size", "400x300", "plasma:", "-quality", "90", tmp.file("b.jpg")}));
    ASSERT_TRUE(Make({"convert", "-seed", "8", "-size", "120x90", "plasma:", "-quality", "70", tmp.file("c.jpg")}));
    ASSERT_TRUE(Make({"convert", "-seed", "9", "-size", "160x120", "plasma:", "-depth", "8", "-compress", "lzw",
                      tmp.file("p.tif")}));
    ASSERT_TRUE(Make({"tiff2pdf", "-o", tmp.file("d.pdf"), tmp.file("p.tif")}));
    std::vector<PlantedPicture> planted = {
        {"a.png", 3, "PNG", {}}, {"b.jpg", 2000, "JPG", {}}, {"c.jpg", 3500, "JPG", {}}, {"d.pdf", 6001, "PDF", {}}};
    std::string disk(4 << 20, '\0');
    for (PlantedPicture& p : planted) {
        p.bytes = ReadFile(tmp.file(p.file));
        ASSERT_FALSE(p.bytes.empty()) << p.file;
        ASSERT_LE(p.sector * 512 + static_cast<long long>(p.bytes.size()), static_cast<long long>(disk.size()));
        disk.replace(static_cast<size_t>(p.sector * 512), p.bytes.size(), p.bytes);
    }
    const std::string image = tmp.file("carve.img");
    WriteFile(image, disk);

    StagedEngine staged;
    ASSERT_TRUE(staged.loaded);
    CController& c = staged.controller;
    ASSERT_TRUE(c.ScanVirDiskThread(QString::fromStdString(image)));
    controllertest::Finish(c.m_pScanVirDiskThread);
    ASSERT_TRUE(controllertest::WaitFor([&]() { return c.GetDisk() != nullptr; }));
    IScanParam* param = nullptr;
    c.GetDisk()->GetScanParam(&param);
    ASSERT_NE(param, nullptr);
    param->SetScanType(SCAN_TYPE_RAW);
    ASSERT_TRUE(c.ScanDataThread(0, nullptr, false, false, false, SCAN_MODE_DEEP));
    controllertest::Finish(c.m_pScanDataThread);
    const TREEVIEWTYPE& root = c.m_stDeepScanRoot;
    ASSERT_EQ(root.nFileCount, static_cast<int>(planted.size())) << controllertest::Dump(root);

    CDeepScanTableViewList pane;
    pane.SetController(&c);
    const CDeepScanItemModel& model = *pane.Model();
    auto list = [&](const QString& name) {
        QSignalSpy landed(&pane, &CDeepScanTableViewList::SignalListLoadFinish);
        pane.LoadListData(2, name, true);
        return landed.count() > 0 || landed.wait(10000);
    };

    // The root lists the categories that hold files, the categories their suffix
    // folders; each folder row stands for its node.
    std::map<std::string, int> formats;
    std::vector<std::string> records;
    ASSERT_TRUE(list(root.strName));
    ASSERT_EQ(model.rowCount(), root.listChild.size());
    for (const TREEVIEWTYPE& category : root.listChild) {
        SCOPED_TRACE(category.strName.toStdString());
        ASSERT_TRUE(list(category.strName));
        EXPECT_EQ(pane.ListedFolder(), &category);
        ASSERT_EQ(model.rowCount(), category.listChild.size());
        for (int row = 0; row < model.rowCount(); ++row) {
            const TREEVIEWTYPE& folder = category.listChild[row];
            EXPECT_TRUE(model.IsDir(row));
            EXPECT_EQ(model.Path(row), folder.strName);
            EXPECT_EQ(model.data(model.index(row, DEEP_COLUMN_SIZE)).toString(), "--");
        }
        for (const TREEVIEWTYPE& folder : category.listChild) {
            SCOPED_TRACE(folder.strName.toStdString());
            ASSERT_TRUE(list(folder.strName));
            ASSERT_EQ(model.rowCount(), folder.listChild.size());
            for (int row = 0; row < model.rowCount(); ++row) {
                IFileInfo* file = folder.listChild[row].pFileInfo;
                ASSERT_NE(file, nullptr);
                EXPECT_FALSE(model.IsDir(row));
                EXPECT_EQ(model.FilePointer(row), reinterpret_cast<quintptr>(file));
                EXPECT_EQ(model.Name(row), QString::fromUtf8(file->GetFileNameA()));
                EXPECT_EQ(model.data(model.index(row, DEEP_COLUMN_SIZE)).toLongLong(), file->GetSize());
                const QString format = model.data(model.index(row, DEEP_COLUMN_FORMAT)).toString();
                EXPECT_EQ(format, folder.strName.mid(folder.strName.lastIndexOf('/') + 1));
                ++formats[format.toStdString()];
                records.push_back(ReadAll(file, 65536));
            }
        }
    }
    EXPECT_EQ(formats, (std::map<std::string, int>{{"JPG", 2}, {"PDF", 1}, {"PNG", 1}}));
    // Each planted file is one record: the same bytes, give or take a line end or a few
    // bytes of padding where the format's end mark lies.
    for (const PlantedPicture& p : planted) {
        int found = 0;
        for (const std::string& record : records) {
            const size_t common = std::min(record.size(), p.bytes.size());
            const size_t apart = std::max(record.size(), p.bytes.size()) - common;
            if (common > 0 && apart <= 4 && record.compare(0, common, p.bytes, 0, common) == 0)
                ++found;
        }
        EXPECT_EQ(found, 1) << p.file;
    }
}

} // namespace
