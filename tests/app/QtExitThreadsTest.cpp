// Qt ends a few threads of its own only at exit (its D-Bus connection thread, the threads
// of its global pool), and their wait returns before the thread has dropped Qt's
// per-thread data. A program of a sanitizer build waits for them before QtCore deletes the
// key of that cleanup; else, on a busy machine, the data of a thread still ending is
// never freed and the leak checker reports it now and then. Here such a thread is held
// at its very end, as a busy machine may hold it, and no key may be deleted meanwhile.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QtExitThreads, QtsOwnThreadsHaveEndedBeforeQtDropsTheirData)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only a sanitizer build checks for leaks at exit, and waits for Qt's threads";
#endif
    const struct {
        const char* kind;
        const char* thread;   // as Qt names it, and the kernel shows it
    } cases[] = {{"bus", "QDBusConnection"}, {"pool", "Thread (pooled)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        int status = -1;
        std::string errors;
        testsupport::Run({"env", "LD_PRELOAD=" SLOW_THREAD_EXIT_PATH, "ASAN_OPTIONS=verify_asan_link_order=0",
                          std::string("FENNICK_HOLD_THREAD=") + c.thread, "FENNICK_HOLD_MS=500", APP_PROBE_PATH,
                          "qt-exit-thread", c.kind},
                         &status, std::string(), &errors);
        EXPECT_NE(errors.find(std::string("held ") + c.thread), std::string::npos)
            << "Qt's thread was not ended at exit:\n" << errors;
        EXPECT_EQ(errors.find("key deleted while ending"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("LeakSanitizer"), std::string::npos) << errors;
        EXPECT_EQ(status, 0) << errors;
    }
}

}  // namespace
