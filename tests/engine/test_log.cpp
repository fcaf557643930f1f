// The engine log: line layout, threshold, rotation over the "_N" alternatives, the
// refusal of planted links, and the cut of over-long lines. Each test uses its own
// ILogger in a temporary folder; WARN_W is process-wide and only Log_Init touches it
// (in a child process).
#include "Logger.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

const long long kFull = ILogger::kRotateSize;   // 10,485,760

// A file of the given size; the content is a hole, so 10 MiB costs nothing.
void MakeSparse(const std::string& path, long long size)
{
    WriteFile(path, "");
    ASSERT_EQ(0, truncate(path.c_str(), size)) << path;
}

long long FileSize(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

std::string ReadFrom(const std::string& path, long long offset)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(offset);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets TZ for the life of the object.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz)
    {
        const char* old = getenv("TZ");
        m_had = old != nullptr;
        if (old) m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had) setenv("TZ", m_old.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

std::string LocalStamp(time_t t)
{
    struct tm local;
    localtime_r(&t, &local);
    char text[64];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

TEST(LoggerTest, WritesPrefixedLinesAtOrAboveThreshold)
{
    ScopedTimeZone tz("XXT-5");   // five hours east of UTC: local time differs from UTC
    TempDir dir;
    const std::string path = dir.file("Tarnwell.log");
    ILogger log;
    ASSERT_TRUE(log.LogInit(LOG_LEVEL_NOTICE, path.c_str(), true, false));

    time_t before = time(nullptr);
    EXPECT_TRUE(log.Log(LOG_LEVEL_WARN, "[%s:%d][%s] hello %d\n", "Unit", 12, "Fn", 7));
    time_t after = time(nullptr);
    EXPECT_FALSE(log.Log(LOG_LEVEL_TRACE, "dropped\n"));
    EXPECT_TRUE(log.Log(static_cast<ENLogLevel>(6), "odd\n"));
    EXPECT_TRUE(log.Log(LOG_LEVEL_NOTICE, "no line end"));
    EXPECT_TRUE(log.LogClose());
    EXPECT_FALSE(log.LogClose());

    const std::string text = ReadFile(path);
    std::smatch m;
    const std::regex layout(
        "WARN: (\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}) \\[Unit:12\\]\\[Fn\\] hello 7\n"
        "UNKNOWN: \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} odd\n"
        "NOTICE: \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} no line end");
    ASSERT_TRUE(std::regex_match(text, m, layout)) << text;
    bool stampInRange = false;
    for (time_t t = before; t <= after; ++t)
        stampInRange = stampInRange || m[1].str() == LocalStamp(t);
    EXPECT_TRUE(stampInRange) << m[1].str();
}

TEST(LoggerTest, LevelNames)
{
    const struct { int level; const char* name; } cases[] = {
        {0, "UNKNOWN"}, {1, "DEBUG"}, {2, "TRACE"}, {3, "NOTICE"},
        {4, "WARN"},    {5, "ERROR"}, {6, "UNKNOWN"}, {-1, "UNKNOWN"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.name, ILogger::LogLevelToString(static_cast<ENLogLevel>(c.level))) << c.level;
}

TEST(LoggerTest, SecondInitChangesNothing)
{
    TempDir dir;
    const std::string first = dir.file("first.log");
    const std::string second = dir.file("second.log");
    ILogger log;
    ASSERT_TRUE(log.LogInit(LOG_LEVEL_WARN, first.c_str(), true, false));
    EXPECT_FALSE(log.LogInit(LOG_LEVEL_DEBUG, second.c_str(), false, true));
    EXPECT_EQ(LOG_LEVEL_WARN, log.GetLevel());
    EXPECT_EQ(first, log.GetPath());
    EXPECT_EQ(-1, FileSize(second));
    EXPECT_FALSE(log.Log(LOG_LEVEL_NOTICE, "below\n"));
    EXPECT_TRUE(log.Log(LOG_LEVEL_WARN, "kept\n"));
    log.LogClose();
    EXPECT_NE(std::string::npos, ReadFile(first).find("kept\n"));
}

TEST(LoggerTest, BeforeInitMessagesGoToStderrWithoutPrefix)
{
    ILogger log;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(log.Log(LOG_LEVEL_ERROR, "boom %d\n", 5));
    EXPECT_FALSE(log.Log(LOG_LEVEL_TRACE, "quiet\n"));   // load-time threshold is NOTICE
    EXPECT_EQ("boom 5\n", testing::internal::GetCapturedStderr());

    // A failed open keeps the given threshold for the lines that go to stderr.
    TempDir dir;
    const std::string path = dir.file("missing/Tarnwell.log");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(log.LogInit(LOG_LEVEL_DEBUG, path.c_str(), true, false));
    EXPECT_TRUE(log.Log(LOG_LEVEL_TRACE, "now shown\n"));
    EXPECT_EQ("cannot open log file,file location is " + path + "\nnow shown\n",
              testing::internal::GetCapturedStderr());
}

TEST(LoggerTest, PathLimit)
{
    TempDir dir;
    const std::string base = dir.path() + "/";
    for (size_t length : {ILogger::kPathLimit - 1, ILogger::kPathLimit}) {
        const std::string path = base + std::string(length - base.size() - 4, 'p') + ".log";
        ASSERT_EQ(length, path.size());
        ILogger log;
        testing::internal::CaptureStderr();
        bool opened = log.LogInit(LOG_LEVEL_DEBUG, path.c_str(), true, false);
        const std::string err = testing::internal::GetCapturedStderr();
        if (length < ILogger::kPathLimit) {
            EXPECT_TRUE(opened);
            EXPECT_EQ(path, log.GetPath());
        } else {
            EXPECT_FALSE(opened);
            EXPECT_EQ("the path of log file is too long:249 limit:249\n", err);
            EXPECT_EQ(-1, FileSize(path));
        }
    }
}

// Rotation: the sizes found on disk decide which file the run writes to, and whether
// the run starts after an empty line.
struct RotationCase {
    const char* name;
    std::vector<long long> sizes;   // Tarnwell.log, then _1, _2, ...; -1 = absent
    bool append;
    int expectIndex;                // 0 = Tarnwell.log, N = Tarnwell_N.log
    bool expectBlankLine;
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class LoggerRotationTest : public testing::TestWithParam<RotationCase> {};

std::string RotationName(const TempDir& dir, int index)
{
    return dir.file(index == 0 ? "Tarnwell.log" : "Tarnwell_" + std::to_string(index) + ".log");
}

TEST_P(LoggerRotationTest, PicksFileInUse)
{
    const RotationCase& c = GetParam();
    TempDir dir;
    for (size_t i = 0; i < c.sizes.size(); ++i) {
        if (c.sizes[i] >= 0)
            MakeSparse(RotationName(dir, static_cast<int>(i)), c.sizes[i]);
    }

    ILogger log;
    ASSERT_TRUE(log.LogInit(LOG_LEVEL_DEBUG, RotationName(dir, 0).c_str(), c.append, false));
    const std::string inUse = RotationName(dir, c.expectIndex);
    EXPECT_EQ(inUse, log.GetPath());
    EXPECT_TRUE(log.Log(LOG_LEVEL_ERROR, "line\n"));
    log.LogClose();

    // Only the file in use changed.
    for (int i = 0; i < 10; ++i) {
        if (i == c.expectIndex)
            continue;
        long long was = static_cast<size_t>(i) < c.sizes.size() ? c.sizes[i] : -1;
        EXPECT_EQ(was, FileSize(RotationName(dir, i))) << i;
    }
    long long kept = 0;
    if (c.append && static_cast<size_t>(c.expectIndex) < c.sizes.size() && c.expectIndex < 9)
        kept = std::max(0LL, c.sizes[c.expectIndex]);
    const std::string added = ReadFrom(inUse, kept);
    const std::string lead = c.expectBlankLine ? "\r\n" : "";
    EXPECT_EQ(lead, added.substr(0, lead.size()));
    EXPECT_TRUE(std::regex_match(added.substr(lead.size()),
                                 std::regex("ERROR: [-0-9]{10} [:0-9]{8} line\n")))
        << added;
}

const std::vector<long long> kAllFull(10, kFull);

INSTANTIATE_TEST_SUITE_P(
    Sizes, LoggerRotationTest,
    testing::Values(
        RotationCase{"NewFile", {}, true, 0, false},
        RotationCase{"EmptyFile", {0}, true, 0, false},
        RotationCase{"JustBelowLimit", {kFull - 1}, true, 0, true},
        RotationCase{"AtLimit", {kFull}, true, 1, false},
        RotationCase{"FirstAlternativeHasRoom", {kFull, kFull, 100}, true, 2, true},
        RotationCase{"AllButNinthFull", {kFull, kFull, kFull, kFull, kFull, kFull, kFull, kFull, kFull, 5},
                     true, 9, false},
        RotationCase{"AllFull", kAllFull, true, 9, false},
        RotationCase{"RewriteModeEmptiesFile", {kFull}, false, 0, false}),
    [](const testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

TEST(LoggerTest, PlantedLinksAreNotFollowed)
{
    for (bool append : {true, false}) {
        for (int linked : {0, 1}) {   // the log file itself, or the rotation alternative
            TempDir dir;
            const std::string victim = dir.file("victim");
            WriteFile(victim, "keep");
            if (linked == 1)
                MakeSparse(dir.file("Tarnwell.log"), kFull);
            const std::string planted = dir.file(linked == 0 ? "Tarnwell.log" : "Tarnwell_1.log");
            ASSERT_EQ(0, symlink(victim.c_str(), planted.c_str()));

            ILogger log;
            testing::internal::CaptureStderr();
            bool opened = log.LogInit(LOG_LEVEL_DEBUG, dir.file("Tarnwell.log").c_str(), append, false);
            log.Log(LOG_LEVEL_ERROR, "must not reach the victim\n");
            log.LogClose();
            const std::string err = testing::internal::GetCapturedStderr();
            if (linked == 0 || append) {   // rewrite mode never rotates
                EXPECT_FALSE(opened) << append << linked;
                EXPECT_EQ("cannot open log file,file location is " + planted +
                              "\nmust not reach the victim\n",
                          err);
            }
            EXPECT_EQ("keep", ReadFile(victim)) << append << linked;
        }
    }

    // A second name of someone else's file is refused before anything is truncated.
    TempDir dir;
    const std::string victim = dir.file("victim");
    WriteFile(victim, "keep");
    ASSERT_EQ(0, link(victim.c_str(), dir.file("Tarnwell.log").c_str()));
    ILogger log;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(log.LogInit(LOG_LEVEL_DEBUG, dir.file("Tarnwell.log").c_str(), false, false));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ("keep", ReadFile(victim));
}

TEST(LoggerTest, OverlongMessageIsCutAtBufferEnd)
{
    TempDir dir;
    const std::string path = dir.file("Tarnwell.log");
    ILogger log;
    ASSERT_TRUE(log.LogInit(LOG_LEVEL_DEBUG, path.c_str(), true, false));
    const std::string big(2 * ILogger::kBufferSize, 'a');
    EXPECT_TRUE(log.Log(LOG_LEVEL_ERROR, "%s", big.c_str()));
    EXPECT_TRUE(log.Log(LOG_LEVEL_ERROR, "after\n"));
    log.LogClose();

    const std::string text = ReadFile(path);
    size_t cut = text.find("ERROR: ", 1);
    ASSERT_NE(std::string::npos, cut);
    const std::string first = text.substr(0, cut);
    EXPECT_EQ(ILogger::kBufferSize - 1, first.size());   // one byte kept for the zero
    EXPECT_EQ(std::string::npos, first.find('\0'));
    size_t body = first.find('a');
    EXPECT_LT(body, 64u);
    EXPECT_EQ(std::string::npos, first.find_first_not_of('a', body));
    EXPECT_TRUE(std::regex_match(text.substr(cut), std::regex("ERROR: [-0-9]{10} [:0-9]{8} after\n")));
}

TEST(LoggerTest, ConcurrentLinesDoNotInterleave)
{
    TempDir dir;
    const std::string path = dir.file("Tarnwell.log");
    ILogger log;
    ASSERT_TRUE(log.LogInit(LOG_LEVEL_DEBUG, path.c_str(), true, false));
    const int kThreads = 4, kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&log, t] {
            const std::string filler(100 + t * 50, static_cast<char>('a' + t));
            for (int i = 0; i < kLines; ++i)
                log.Log(LOG_LEVEL_NOTICE, "[T:%d][F] %d %s\n", t, i, filler.c_str());
        });
    }
    for (auto& th : threads)
        th.join();
    log.LogClose();

    std::ifstream in(path);
    std::string line;
    int count = 0;
    const std::regex shape("NOTICE: [-0-9]{10} [:0-9]{8} \\[T:([0-3])\\]\\[F\\] [0-9]+ ([a-d])+");
    while (std::getline(in, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line.substr(0, 80);
        EXPECT_EQ(m[1].str()[0] - '0', m[2].str()[0] - 'a');
        ++count;
    }
    EXPECT_EQ(kThreads * kLines, count);
}

TEST(LogInitTest, CreatesMissingFolder)
{
    TempDir dir;
    const std::string folder = dir.file("Log");
    // WARN_W is process-wide and keeps the first file it opens, so this runs in a child.
    EXPECT_EXIT(
        {
            bool opened = Log_Init(LOG_LEVEL_DEBUG, "Tarnwell", folder.c_str());
            TW_LOG(LOG_LEVEL_DEBUG, "LogTest", "hello %d\n", 3);
            WARN_W.LogClose();
            struct stat st;
            bool isDir = stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            std::string text = ReadFile(folder + "/Tarnwell.log");
            bool lineOk = std::regex_match(
                text, std::regex("DEBUG: [-0-9]{10} [:0-9]{8} \\[LogTest:[0-9]+\\]\\[TestBody\\] hello 3\n"));
            std::_Exit(opened && isDir && WARN_W.GetLevel() == LOG_LEVEL_DEBUG && lineOk ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Lines of the file, without their "LEVEL: date time " prefix.
std::vector<std::string> Bodies(const std::string& path)
{
    std::vector<std::string> out;
    std::ifstream in(path);
    const std::regex prefix("^[A-Z]+: [-0-9]{10} [:0-9]{8} ");
    for (std::string line; std::getline(in, line);)
        out.push_back(std::regex_replace(line, prefix, ""));
    return out;
}

// A line identical to one of the last few written is counted, not written again; the
// count comes before the next new line, every kRepeatReport repeats and at close.
TEST(LoggerTest, RepeatedLinesAreCounted)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;   // logged in this order, WARN unless "!" leads (ERROR)
        std::vector<std::string> expect;
    };
    auto times = [](int n, const std::vector<std::string>& unit) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i)
            out.insert(out.end(), unit.begin(), unit.end());
        return out;
    };
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases = {
        {"OnceThenCount", join(times(5, {"read failed\n"}), {"other\n"}),
         {"read failed", "[Logger] 4 more times: read failed", "other"}},
        {"CountAtClose", times(3, {"same\n"}), {"same", "[Logger] 2 more times: same"}},
        {"EveryThousand", join(times(2501, {"flood\n"}), {"after\n"}),
         {"flood", "[Logger] 1000 more times: flood", "[Logger] 1000 more times: flood",
          "[Logger] 500 more times: flood", "after"}},
        // Two sources of errors taking turns, as a reader's and its caller's.
        {"Interleaved", join(times(300, {"disk error\n", "scan error\n"}), {"done\n"}),
         {"disk error", "scan error", "[Logger] 299 more times: disk error", "[Logger] 299 more times: scan error",
          "done"}},
        // More distinct lines in turn than are remembered: every one is written.
        {"TooManyToRemember", times(2, {"a\n", "b\n", "c\n", "d\n", "e\n"}),
         {"a", "b", "c", "d", "e", "a", "b", "c", "d", "e"}},
        {"LevelsDiffer", {"x\n", "!x\n", "x\n"}, {"x", "x", "[Logger] 1 more times: x"}},
        {"DifferentEnds", {"offset 1\n", "offset 2\n", "offset 1\n"},
         {"offset 1", "offset 2", "[Logger] 1 more times: offset 1"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("Tarnwell.log");
        ILogger log;
        ASSERT_TRUE(log.LogInit(LOG_LEVEL_DEBUG, path.c_str(), true, false));
        for (const std::string& line : c.lines) {
            const bool error = line[0] == '!';
            log.Log(error ? LOG_LEVEL_ERROR : LOG_LEVEL_WARN, "%s", line.c_str() + (error ? 1 : 0));
        }
        log.LogClose();
        EXPECT_EQ(c.expect, Bodies(path)) << c.name;
    }
}

// The file in use moves on while lines are written, the same way it does at open.
TEST(LoggerTest, RotatesWhileWriting)
{
    const std::string line(200, 'x');
    struct Case {
        const char* name;
        std::vector<long long> sizes;   // before the run, as in the open-time table
        int firstIndex;                 // the file the run opens
        int laterIndex;                 // where the second line goes
    };
    const Case cases[] = {
        {"FromTheFileItself", {kFull - 100}, 0, 1},
        {"SkipsFullAlternatives", {kFull - 100, kFull, kFull, 50}, 0, 3},
        {"FromAnAlternative", {kFull, kFull - 100, -1}, 1, 2},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (size_t i = 0; i < c.sizes.size(); ++i)
            if (c.sizes[i] >= 0)
                MakeSparse(RotationName(dir, static_cast<int>(i)), c.sizes[i]);
        ILogger log;
        ASSERT_TRUE(log.LogInit(LOG_LEVEL_DEBUG, RotationName(dir, 0).c_str(), true, false));
        ASSERT_EQ(RotationName(dir, c.firstIndex), log.GetPath()) << c.name;
        log.Log(LOG_LEVEL_ERROR, "first %s\n", line.c_str());
        log.Log(LOG_LEVEL_ERROR, "second %s\n", line.c_str());
        EXPECT_EQ(RotationName(dir, c.laterIndex), log.GetPath()) << c.name;
        log.LogClose();
        const long long before = c.sizes[c.firstIndex];
        const std::string first = ReadFrom(RotationName(dir, c.firstIndex), before);
        EXPECT_NE(std::string::npos, first.find("first ")) << c.name;
        EXPECT_EQ(std::string::npos, first.find("second ")) << c.name;
        const std::string later = ReadFile(RotationName(dir, c.laterIndex));
        EXPECT_NE(std::string::npos, later.find("second ")) << c.name;
    }

    // With the file and _1 to _8 full, _9 is emptied and written again each time it
    // fills: the log never holds more than the ten files.
    TempDir dir;
    for (int i = 0; i < 9; ++i)
        MakeSparse(RotationName(dir, i), kFull);
    ILogger log;
    ASSERT_TRUE(log.LogInit(LOG_LEVEL_DEBUG, RotationName(dir, 0).c_str(), true, false));
    ASSERT_EQ(RotationName(dir, 9), log.GetPath());
    const std::string big(ILogger::kBufferSize / 2, 'y');
    for (int i = 0; i < 50; ++i)   // 25 MiB
        log.Log(LOG_LEVEL_ERROR, "%d %s\n", i, big.c_str());
    log.LogClose();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(kFull, FileSize(RotationName(dir, i))) << i;
    EXPECT_LT(FileSize(RotationName(dir, 9)), kFull);
    EXPECT_NE(std::string::npos, ReadFile(RotationName(dir, 9)).find("49 yyy"));
}
