// A scan's count of unreadable sectors: reported just before its end when there is any,
// never when there is none, and a scan run inside another hands its count on.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ComFun.h"
#include "ReadDamage.h"
#include "ScanDamage.h"
#include "TarnwellInterface.h"

namespace {

struct Recorder : ICallBack {
    struct Call {
        int type;
        unsigned long long a, b;
    };
    int notify(ENNotifyType type, unsigned long long a, unsigned long long b, void*) override {
        calls.push_back({static_cast<int>(type), a, b});
        return 0;
    }
    std::vector<Call> calls;
};

TEST(ScanDamage, ReportedBeforeTheEndAndHandedOutward) {
    Recorder outerCb, innerCb, cleanCb;
    {
        tw::ScanDamage outer;
        tw::NoteUnreadable(&outerCb, 0, 3 * 512);
        {
            tw::ScanDamage inner;
            tw::NoteUnreadable(&outerCb, 8192, 9216);
            tw::NoteUnreadable(&outerCb, 9216, 9728);
            // Met again, and within one sector: counted once.
            tw::NoteUnreadable(&outerCb, 8192, 9728);
            tw::NoteUnreadable(&outerCb, 9300, 9301);
            NotifyScanEnd(&innerCb, 0);
            {
                tw::ScanDamage clean;
                NotifyScanEnd(&cleanCb, 0);
            }
        }
        NotifyScanEnd(&outerCb, 7);
    }
    ASSERT_EQ(innerCb.calls.size(), 2u);
    EXPECT_EQ(innerCb.calls[0].type, NOTIFY_UNREADABLE);
    EXPECT_EQ(innerCb.calls[0].a, 3u);
    EXPECT_EQ(innerCb.calls[0].b, 1u);
    EXPECT_EQ(innerCb.calls[1].type, NOTIFY_SCAN_END);
    ASSERT_EQ(cleanCb.calls.size(), 1u);
    EXPECT_EQ(cleanCb.calls[0].type, NOTIFY_SCAN_END);
    ASSERT_EQ(outerCb.calls.size(), 2u);
    EXPECT_EQ(outerCb.calls[0].type, NOTIFY_UNREADABLE);
    EXPECT_EQ(outerCb.calls[0].a, 6u);
    EXPECT_EQ(outerCb.calls[0].b, 2u);
    EXPECT_EQ(outerCb.calls[1].a, 7u);
    // Outside any scan nothing is counted and the end goes alone.
    Recorder none;
    NotifyScanEnd(&none, 0);
    ASSERT_EQ(none.calls.size(), 1u);
    EXPECT_EQ(none.calls[0].type, NOTIFY_SCAN_END);
}

}  // namespace

namespace {

// A dying disk met in thousands of separate places keeps the count's memory bounded:
// beyond the limit a stretch joins its nearest neighbour, so nothing noted is ever lost
// from the count (it may then include a good gap) and two sources stay apart.
TEST(ReadDamageCount, ManyStretchesStayBoundedAndNothingIsLost) {
    tw::ReadDamage sink;
    int a = 0, b = 0;
    for (long long i = 0; i < 6000; ++i) sink.Add(&a, i * 4096, i * 4096 + 512);
    sink.Add(&b, 0, 1024);
    EXPECT_LE(sink.Stretches(), 4097u);
    EXPECT_GE(sink.Sectors(), 6002u);
    EXPECT_LE(sink.Sectors(), 6000u * 8 + 2);
    tw::ReadDamage outer;
    outer.AddAll(sink);
    EXPECT_EQ(outer.Sectors(), sink.Sectors());
}

}  // namespace
