// Loads the staged engine exactly as the main program does: dlopen by path, look up
// InitTarnwell, and from then on only virtual calls through the interface header.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "TarnwellInterface.h"
#include "TestSupport.h"

using testsupport::ReadFile;
using testsupport::ScopedChdir;
using testsupport::TempDir;

namespace {

class ContractTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_cwd.reset(new ScopedChdir(m_dir.path()));
        m_handle = dlopen(TARNWELL_STAGED_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr) << dlerror();
        m_init = reinterpret_cast<PFN_InitTarnwell>(dlsym(m_handle, "InitTarnwell"));
        ASSERT_NE(m_init, nullptr) << "InitTarnwell is not exported unmangled";
    }

    TempDir m_dir;
    std::unique_ptr<ScopedChdir> m_cwd;
    void* m_handle = nullptr;
    PFN_InitTarnwell m_init = nullptr;
};

struct CountingCallBack : ICallBack {
    int answer = 0;
    std::vector<int> seen;
    int notify(ENNotifyType type, unsigned long long, unsigned long long, void*) override {
        seen.push_back(type);
        return answer;
    }
};

TEST_F(ContractTest, EntryHandsOutOneManagerAndRefusesNullAddress) {
    EXPECT_EQ(m_init(nullptr), -1);

    IDiskManager* first = nullptr;
    IDiskManager* second = nullptr;
    ASSERT_EQ(m_init(&first), 0);
    ASSERT_EQ(m_init(&second), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);

    EXPECT_EQ(first->GetDisk(-1), nullptr);
    EXPECT_EQ(first->GetDisk(first->GetDiskCount()), nullptr);
    EXPECT_EQ(first->GetPCScanParam(nullptr), 0);

    IScanParam* a = nullptr;
    IScanParam* b = nullptr;
    EXPECT_EQ(first->GetPCScanParam(&a), 4);
    EXPECT_EQ(first->GetPCScanParam(&b), 4);
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->SetFileType(nullptr), -1);
    EXPECT_EQ(a->SetFileType("1|jpg;0|png"), 0);
}

TEST_F(ContractTest, LogHoldsVersionLineWithLevelAndTimeStamp) {
    IDiskManager* manager = nullptr;
    ASSERT_EQ(m_init(&manager), 0);
    std::string log = ReadFile(m_dir.file("Log/Tarnwell.log"));
    std::regex line(R"(DEBUG: \d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} \[[^:\]]+:\d+\]\[[^\]]+\] )"
                    R"(\*\*\*\*\*\*LibVersion:\(4\.0\.0\)\*\*\*\*\*\*)");
    EXPECT_TRUE(std::regex_search(log, line)) << log;
}

// The main program, as root, names a root-only folder for the engine's log; a named
// folder that someone else could write to, a link or a relative name is not taken, and
// the log goes to ./Log as without one.
TEST_F(ContractTest, LogGoesToTheFolderTheProgramNamesWhenItIsPrivate) {
    struct Case {
        const char* name;
        const char* named;   // relative to the test folder; "" leaves the variable unset, "-" sets it empty
        mode_t mode;
        bool link;
        const char* expected;   // where Tarnwell.log is written, relative to the test folder; "" nowhere
    };
    const Case cases[] = {
        {"unset", "", 0, false, "Log"},
        {"private folder", "private", 0700, false, "private"},
        {"folder others may write", "open", 0777, false, "Log"},
        {"link to a private folder", "link", 0700, true, "Log"},
        {"relative name", "relative", 0700, false, "Log"},
        {"set empty", "-", 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ScopedChdir cwd(dir.path());
        std::string named;
        const bool empty = std::string(c.named) == "-";
        if (*c.named != '\0' && !empty) {
            const std::string target = dir.file(c.link ? "target" : c.named);
            ASSERT_EQ(mkdir(target.c_str(), c.mode), 0);
            ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
            if (c.link) {
                ASSERT_EQ(symlink(target.c_str(), dir.file(c.named).c_str()), 0);
            }
            named = std::string(c.named) == "relative" ? "relative" : dir.file(c.named);
        }
        // The logger keeps the first file it opens for the life of the process.
        EXPECT_EXIT(
            {
                if (!named.empty() || empty)
                    setenv("TARNWELL_LOG_FOLDER", named.c_str(), 1);
                else
                    unsetenv("TARNWELL_LOG_FOLDER");
                IDiskManager* manager = nullptr;
                bool ok = m_init(&manager) == 0;
                if (*c.expected != '\0')
                    ok = ok && ReadFile(dir.file(std::string(c.expected) + "/Tarnwell.log")).find("LibVersion") !=
                                   std::string::npos;
                else   // nothing made in the working directory
                    ok = ok && rmdir(dir.path().c_str()) == 0 && mkdir(dir.path().c_str(), 0700) == 0;
                std::_Exit(ok ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST_F(ContractTest, WholeComputerOperationsFrameTheirWork) {
    IDiskManager* manager = nullptr;
    ASSERT_EQ(m_init(&manager), 0);
    // The trash scan lists the disks itself and frames each partition with 8 and 9.
    CountingCallBack cb;
    manager->GetPCTrashData(&cb);
    ASSERT_GE(cb.seen.size(), 2u);
    EXPECT_EQ(cb.seen.front(), NOTIFY_SCAN_BEGIN);
    EXPECT_EQ(cb.seen.back(), NOTIFY_SCAN_END);
    int open = 0;
    for (size_t i = 1; i + 1 < cb.seen.size(); ++i) {
        if (cb.seen[i] == NOTIFY_PARTITION_SCAN_BEGIN) {
            EXPECT_EQ(open++, 0);
        } else if (cb.seen[i] == NOTIFY_PARTITION_SCAN_END) {
            EXPECT_EQ(--open, 0);
        }
    }
    EXPECT_EQ(open, 0);

    CountingCallBack stop;
    stop.answer = -1;
    EXPECT_EQ(manager->GetPCLostPartition(SCAN_BLOCK_QUICK, &stop), 2);
    EXPECT_EQ(stop.seen, (std::vector<int>{NOTIFY_SCAN_BEGIN}));
}

TEST_F(ContractTest, TheUnreadableCountIsKeptPerThread) {
    // Savers ask the disk manager; a thread that has read nothing has met no unreadable
    // sector.
    IDiskManager* manager = nullptr;
    ASSERT_EQ(m_init(&manager), 0);
    unsigned long long fresh = ~0ull;
    std::thread([&]() { fresh = manager->GetThreadUnreadableBytes(); }).join();
    EXPECT_EQ(fresh, 0u);
    EXPECT_EQ(dlsym(m_handle, "TarnwellThreadUnreadableBytes"), nullptr);
}

TEST_F(ContractTest, OnlyTheEntryPointIsExported) {
    // Everything else is reached through the interfaces.
    EXPECT_EQ(dlsym(m_handle, "_ZN12CDiskManager11GetInstanceEv"), nullptr);
    EXPECT_EQ(dlsym(m_handle, "Log_Init"), nullptr);
}

}  // namespace
