// Names a damaged or hostile disk may carry, filed into the result trees by the scan
// controller on the stand-in engine exactly as a scan files them, then saved from the
// path tree and the type tree: nothing may land outside the output folder, every name
// made is one component within the name limit, and every file's bytes arrive whole.
#include "RecoverTestTools.h"
#include "RecoverSupport.h"

#include "ControllerSupport.h"
#include "MainWindowGlobals.h"
#include "SafeOutput.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>

#include <algorithm>

using namespace recovertest;
using testsupport::TempDir;

namespace {

using recovertools::TickAll;
using recovertools::TotalOf;

TEST(RecoverHostileNames, NothingIsWrittenOutsideTheOutputFolder)
{
    CController controller;
    controller.SetEngineFolder(QStringLiteral(FAKE_ENGINE_DIR));
    ASSERT_TRUE(controller.Init());
    fake::Manager* engine = controllertest::FakeEngine();
    ASSERT_NE(engine, nullptr);
    engine->Reset();
    CController::SetRefileSecondForTests(0);

    // The label is a path itself. On saving it becomes the single folder "_.._etc": the leading
    // dots are gone and each slash is an underscore.
    const std::string label = "../../etc";
    const std::string longName = std::string(300, 'n') + ".txt";
    const std::string longFolder = std::string(300, 'd');
    // With its extension this name has 154 characters but 304 bytes, so a limit of 255 counted in
    // characters would let it through. As 255 is odd, a plain cut there would also split a
    // two-byte character.
    std::string wide;   // 300 bytes of two-byte characters
    for (int i = 0; i < 150; ++i)
        wide += "\xc3\xa9";
    // The scan steps keep raw pointers to the records. Holding each one through unique_ptr keeps
    // its address fixed while the vector grows.
    std::vector<std::unique_ptr<Record>> records;
    auto record = [&](const std::string& path, const std::string& name) {
        records.push_back(std::make_unique<Record>(path, name, "bytes of " + path + " | " + name));
        return records.back().get();
    };
    record(label, "../x");
    record(label, "a/b");
    record(label, ".");
    record(label, "..");
    record(label, "...");
    record(label, longName);
    record(label, wide + ".jpg");
    record(label, "/etc/passwd");
    // Here the folder path climbs, not the file name, so every part of a path has to be made into
    // a valid name too.
    record(label + "/../../up", "deep.txt");
    record(label + "/./..", "dots.txt");
    record(label + "/" + longFolder, "in-long-folder.txt");
    // These paths do not start with the volume's label, yet their files are expected below the
    // label's folder at the end.
    record("Lost Location", "../lost.txt");
    record("Lost Location/../../..", "z.txt");
    record("/", "..");

    fake::Partition* volume = engine->AddDisk("disk9")->AddPartition(label.c_str());
    volume->scan.steps.push_back({NOTIFY_SCAN_BEGIN, 0, 0, reinterpret_cast<void*>(0x10)});
    for (const auto& r : records)
        volume->scan.steps.push_back({NOTIFY_FILE_FOUND, 0, 0, r.get()});
    volume->scan.steps.push_back({NOTIFY_SCAN_END, 0, 0, nullptr});
    ASSERT_TRUE(controller.ScanDataThread(0, volume, false, false, false, SCAN_MODE_NORMAL));
    controllertest::Finish(controller.m_pScanDataThread);
    // The root keeps the label exactly as the disk gave it, so turning it into a folder name is
    // left to the save.
    ASSERT_EQ(controller.m_stPathRoot.strName, QString::fromStdString(label))
        << controllertest::Dump(controller.m_stPathRoot);

    TempDir tmp;
    // The chosen folder lies three levels down, so that a name climbing out of it by a few levels
    // still lands inside the temporary folder, where the listing finds it.
    const std::string chosen = tmp.file("deep/er/chosen");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(chosen)));
    testsupport::WriteFile(tmp.file("deep/canary"), "untouched");
    const auto before = ListTree(tmp.path());

    gController = &controller;
    struct Save {
        const char* what;
        TREEVIEWTYPE* root;
        int view;
    };
    const Save saves[] = {{"path tree", &controller.m_stPathRoot, VIEW_PATH},
                          {"type tree", &controller.m_stFileTypeRoot, VIEW_FILE_TYPE}};
    std::vector<std::string> outputs;
    int second = 0;
    for (const Save& save : saves) {
        SCOPED_TRACE(save.what);
        TickAll(*save.root);
        // The seconds count up, 14:03:00 and then 14:03:01, which gives the two saves different
        // output folders.
        const QString out = SafeOutput::DatedOutputFolder(QString::fromStdString(chosen),
                                                          QDateTime(QDate(2024, 5, 6), QTime(14, 3, second++)));
        outputs.push_back(out.toStdString());
        CRecoverFileThread writer(TotalOf(*save.root), save.root, out, RECOVER_STATUS_RUN, nullptr);
        writer.SetViewType(save.view);
        SaveRun run;
        run.Go(writer);
        EXPECT_EQ(run.finished, 1);
        EXPECT_EQ(writer.GetOutcome(), RECOVER_OUTCOME_COMPLETE);
        EXPECT_EQ(writer.GetFailedCount(), 0);
        EXPECT_EQ(writer.GetSavedCount(), static_cast<int>(records.size()))
            << controllertest::Dump(*save.root);

        // Every record's bytes are there once, under some safe name.
        std::multiset<std::string> expected, found;
        for (const auto& r : records)
            expected.insert(r->Content());
        for (const auto& entry : ListTree(out.toStdString())) {
            if (entry.first.back() != '/')
                found.insert(entry.second);
            size_t start = 0;
            const std::string& path = entry.first;
            // A folder entry ends with a slash, which yields no empty component: for "a/b/" start
            // goes 0, 2, 4, and 4 is the length, so the loop ends.
            while (start < path.size()) {
                size_t end = path.find('/', start);
                if (end == std::string::npos)
                    end = path.size();
                const std::string component = path.substr(start, end - start);
                EXPECT_LE(component.size(), 255u) << path;
                EXPECT_NE(component, "..");
                EXPECT_NE(component, ".");
                start = end + 1;
            }
        }
        // A multiset also counts repeats, so a file that was overwritten, lost or saved twice
        // makes the two sides differ.
        EXPECT_EQ(found, expected);
    }
    // The global points to a local controller and must not outlive it.
    gController = nullptr;

    // Whatever is new lies below one of the two output folders.
    const std::string prefix = tmp.path() + "/";
    for (const auto& entry : ListTree(tmp.path())) {
        if (before.count(entry.first))
            continue;
        const std::string full = prefix + entry.first;
        const bool inside = std::any_of(outputs.begin(), outputs.end(), [&](const std::string& out) {
            // A folder is listed with a slash at its end, so the first test matches the output
            // folder itself and the second whatever lies below it. The added slash keeps out a
            // neighbour whose name merely starts the same way.
            return full == out + "/" || full.rfind(out + "/", 0) == 0;
        });
        EXPECT_TRUE(inside) << entry.first;
    }
    // The loop above skips names that existed before, so an overwritten file would go unnoticed
    // without this look at its content.
    EXPECT_EQ(testsupport::ReadFile(tmp.file("deep/canary")), "untouched");
    // The lost files went below the volume's label made into one folder.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(outputs[0] + "/_.._etc/Lost Location")).isDir())
        << controllertest::Dump(controller.m_stPathRoot);

    controller.CleanScanData();
    // This setting is static and would carry over into later tests, so the 0 set at the start is
    // replaced.
    CController::SetRefileSecondForTests(1000);
    engine->Reset();
}

}  // namespace
