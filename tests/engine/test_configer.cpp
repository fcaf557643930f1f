// The INI reader: how lines become sections, entries and comments, the failures of
// Load, the typed look-ups, and writing back with the comments kept.
#include "Configer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Loads the text from a file and returns Load's result; what Load wrote to the error
// stream goes to *err.
int LoadText(CConfiger& ini, const TempDir& dir, const std::string& text, std::string* err = nullptr)
{
    // The name is fixed, so a second call with the same dir overwrites the earlier text.
    const std::string path = dir.file("test.ini");
    WriteFile(path, text);
    // Capture starts after WriteFile and ends right after Load, so the text holds what Load
    // printed and nothing else. GoogleTest allows one stderr capture at a time, so each start
    // needs its GetCapturedStderr.
    testing::internal::CaptureStderr();
    int result = ini.Load(path);
    std::string captured = testing::internal::GetCapturedStderr();
    if (err)
        *err = captured;
    return result;
}

// One input text and the single entry looked up in it. An empty section means the entry stands
// before any header; an empty comment means none may be attached.
struct EntryCase {
    const char* text;
    const char* section;
    const char* key;
    const char* value;
    const char* comment;
};

}  // namespace

TEST(ConfigerTest, EntriesAndComments)
{
    // Whole-line comments wait for the next entry and are joined by a line feed with none at the
    // end, while a tail comment is added with no separator: "#a" above "k=v #b ;c" gives "#a#b
    // ;c". A flag needs no space before it, so "color=#fff" has an empty value. Only the first "="
    // splits, so "k=a=b" gives "a=b".
    const EntryCase cases[] = {
        {"a=1\n", "", "a", "1", ""},                                   // before any header
        {"[s]\nkey = value ; note\n", "s", "key", "value", "; note"},
        {"[s]\ncolor=#fff\n", "s", "color", "", "#fff"},
        {"[s]\r\n# c\r\nk=v\r\n", "s", "k", "v", "# c"},
        {"[s]\n#one\n;two\n\nk=v", "s", "k", "v", "#one\n;two"},     // blank line keeps it
        {"[s]\n#a\nk=v #b ;c\n", "s", "k", "v", "#a#b ;c"},
        {"[s]\n \t k  =  v w \t\n", "s", "k", "v w", ""},
        {"[s]\nk=a=b\n", "s", "k", "a=b", ""},
        {"[ s ] ignored\nk=v\n", " s ", "k", "v", ""},                 // name not trimmed
        {"# before\n[s]\nk=v\n", "s", "k", "v", ""},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.text);
        TempDir dir;
        CConfiger ini;
        std::string err;
        ASSERT_EQ(0, LoadText(ini, dir, c.text, &err));
        EXPECT_EQ("", err);
        // The marker text tells an output set to empty from one that was never written.
        std::string value = "unset", comment = "unset";
        ASSERT_EQ(0, ini.GetValue(c.section, c.key, value, comment));
        EXPECT_EQ(c.value, value);
        EXPECT_EQ(c.comment, comment);
    }
}

TEST(ConfigerTest, SectionCommentAndKeys)
{
    TempDir dir;
    CConfiger ini;
    ASSERT_EQ(0, LoadText(ini, dir, "top=0\n# about s\n; more\n[s]\nb=2\na=1\nb=3\n[t]\n"));
    std::string comment = "unset";
    EXPECT_EQ(0, ini.GetSectionComment("s", comment));
    EXPECT_EQ("# about s\n; more", comment);
    // Unlike GetValue, which leaves its outputs alone on a miss, a failed section comment look-up
    // clears the string.
    EXPECT_EQ(-1, ini.GetSectionComment("nope", comment));
    EXPECT_EQ("", comment);

    // The old element must vanish: the list is replaced, not appended to. Keys come back in file
    // order, and a repeated key is listed each time it occurs.
    std::vector<std::string> keys = {"stale"};
    EXPECT_EQ(0, ini.GetSectionKeys("s", keys));
    EXPECT_EQ((std::vector<std::string>{"b", "a", "b"}), keys);
    EXPECT_EQ(0, ini.GetSectionKeys("t", keys));
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(-1, ini.GetSectionKeys("nope", keys));

    // The entry "top" precedes the first header, so it belongs to the section with the empty name.
    EXPECT_TRUE(ini.HasSection(""));
    EXPECT_TRUE(ini.HasSection("t"));
    EXPECT_FALSE(ini.HasSection("S"));   // case-sensitive
    EXPECT_TRUE(ini.HasKey("", "top"));
    EXPECT_FALSE(ini.HasKey("t", "a"));
    EXPECT_FALSE(ini.HasKey("nope", "a"));
}

TEST(ConfigerTest, DuplicateKeysFirstWinsAndAllAreListed)
{
    TempDir dir;
    CConfiger ini;
    ASSERT_EQ(0, LoadText(ini, dir, "[s]\n#first\nx=1\nx=2 ;second\n"));
    // Starts at the failure code, so the 0 checked below must have been written by the call.
    int result = -1;
    EXPECT_EQ(1, ini.GetIntValue("s", "x", result));
    EXPECT_EQ(0, result);
    // The two lists run in parallel: the comment at an index belongs to the value at the same
    // index.
    std::vector<std::string> values = {"stale"}, comments;
    EXPECT_EQ(0, ini.GetValues("s", "x", values, comments));
    EXPECT_EQ((std::vector<std::string>{"1", "2"}), values);
    EXPECT_EQ((std::vector<std::string>{"#first", ";second"}), comments);
    // A missing key empties the list as well as returning -1, so old values cannot be mistaken for
    // results.
    EXPECT_EQ(-1, ini.GetValues("s", "y", values));
    EXPECT_TRUE(values.empty());
}

TEST(ConfigerTest, TypedLookups)
{
    TempDir dir;
    CConfiger ini;
    ASSERT_EQ(0, LoadText(ini, dir,
                          "[n]\ni=-42\nbig=123456789012\nd=2.5\ns=text\nhuge=99999999999\njunk=12ab\n"));
    int result = -1;
    // "big" does not fit in 32 bits, hence the 64-bit look-up for it. "junk" shows that leading
    // digits count and the rest is ignored: "12ab" gives 12.
    EXPECT_EQ(-42, ini.GetIntValue("n", "i", result));
    EXPECT_EQ(0, result);
    EXPECT_EQ(123456789012LL, ini.GetInt64Value("n", "big", result));
    EXPECT_DOUBLE_EQ(2.5, ini.GetDoubleValue("n", "d", result));
    EXPECT_EQ("text", ini.GetStringValue("n", "s", result));
    EXPECT_EQ(12, ini.GetIntValue("n", "junk", result));
    EXPECT_EQ(2147483647, ini.GetIntValue("n", "huge", result));   // saturates, no wrap

    // Missing key or section: zero values, result -1, outputs untouched.
    for (const char* section : {"n", "nope"}) {
        // Set back to 0 before each look-up, so that the -1 comes from that call and is not left
        // over from the one before.
        result = 0;
        EXPECT_EQ(0, ini.GetIntValue(section, "missing", result));
        EXPECT_EQ(-1, result);
        result = 0;
        EXPECT_EQ(0, ini.GetInt64Value(section, "missing", result));
        EXPECT_EQ(-1, result);
        result = 0;
        EXPECT_EQ(0.0, ini.GetDoubleValue(section, "missing", result));
        EXPECT_EQ(-1, result);
        result = 0;
        EXPECT_EQ("", ini.GetStringValue(section, "missing", result));
        EXPECT_EQ(-1, result);
        std::string value = "unset", comment = "unset";
        EXPECT_EQ(-1, ini.GetValue(section, "missing", value, comment));
        EXPECT_EQ("unset", value);
        EXPECT_EQ("unset", comment);
    }
}

TEST(ConfigerTest, LoadFailuresKeepWhatCameBefore)
{
    // Each row holds a text, Load's return value, the exact error output and the entries that must
    // or must not exist afterwards.
    struct FailCase {
        const char* text;
        int result;
        const char* err;
        std::vector<const char*> present;   // "section/key" loaded
        std::vector<const char*> absent;
    };
    // A repeated header or one without "]" stops the load with -1, keeping the entries already
    // read; "b=2" after "[t" does not slip into s either. A line without "=" or an empty header is
    // only reported, and loading goes on with result 0. Entries under "[]" are lost until the next
    // header. The messages say: section already exists, no matching "]" found, failed to parse the
    // parameter, section is empty.
    const FailCase cases[] = {
        {"[s]\na=1\n[t]\nb=2\n[s]\nc=3\n", -1, "此段已存在:s\n", {"s/a", "t/b"}, {"s/c"}},
        {"[s]\na=1\n[t\nb=2\n", -1, "没有找到匹配的]\n", {"s/a"}, {"t/b", "s/b"}},
        {"[s]\na=1\n[a#b]\n", -1, "没有找到匹配的]\n", {"s/a"}, {}},   // "#b]" is a comment
        {"[s]\n#dropped\nbogus\nk=v\n", 0, "解析参数失败[bogus]\n", {"s/k"}, {"s/bogus"}},
        {"[s]\na=1\n[]\nlost=1\n[t]\nb=2\n", 0, "段为空\n", {"s/a", "t/b"}, {"s/lost", "/lost"}},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.text);
        TempDir dir;
        CConfiger ini;
        std::string err;
        EXPECT_EQ(c.result, LoadText(ini, dir, c.text, &err));
        EXPECT_EQ(c.err, err);
        for (const char* p : c.present) {
            // Splits at the first slash: "s/a" gives "s" and "a", and "/lost" gives the empty
            // section and "lost". The declarators are initialised from left to right, so s is
            // ready for the other two.
            std::string s(p), section = s.substr(0, s.find('/')), key = s.substr(s.find('/') + 1);
            EXPECT_TRUE(ini.HasKey(section, key)) << p;
        }
        for (const char* p : c.absent) {
            std::string s(p), section = s.substr(0, s.find('/')), key = s.substr(s.find('/') + 1);
            EXPECT_FALSE(ini.HasKey(section, key)) << p;
        }
    }

    // The comment before an unparsable line is dropped with it.
    TempDir dir;
    // This object is used for two loads on purpose: the failed second one must also remove the
    // section s read by the first.
    CConfiger ini;
    ASSERT_EQ(0, LoadText(ini, dir, "[s]\n#dropped\nbogus\nk=v\n"));
    std::string value, comment = "unset";
    ASSERT_EQ(0, ini.GetValue("s", "k", value, comment));
    EXPECT_EQ("", comment);

    EXPECT_EQ(-1, ini.Load(dir.file("missing.ini")));
    EXPECT_FALSE(ini.HasSection("s"));   // Load starts from empty
}

TEST(ConfigerTest, LongLinesAreReadWhole)
{
    // The first three lengths lie around 2048 and the last two far beyond it. With "k=" in front,
    // each line is two characters longer than its value.
    for (size_t length : {size_t(2047), size_t(2048), size_t(2049), size_t(5000), size_t(300000)}) {
        SCOPED_TRACE(length);
        const std::string value(length, 'v');
        for (const char* end : {"\n", "\r\n", ""}) {
            TempDir dir;
            CConfiger ini;
            // With an empty end the text reads "k=vvv...next=1", one line whose later "=" stays in
            // the value.
            ASSERT_EQ(0, LoadText(ini, dir, "[s]\nk=" + value + end + "next=1\n"));
            std::string got;
            EXPECT_EQ(0, ini.GetValue("s", "k", got));
            // Without a line end the next entry is part of the same line.
            EXPECT_EQ(value + (*end ? "" : "next=1"), got);
            EXPECT_EQ(*end != '\0', ini.HasKey("s", "next"));
        }
    }
}

TEST(ConfigerTest, CustomCommentFlags)
{
    TempDir dir;
    CConfiger ini;
    std::vector<std::string> flags;
    ini.GetCommentFlags(flags);
    EXPECT_EQ((std::vector<std::string>{"#", ";"}), flags);
    // The new list replaces the default one, so "#" and ";" become plain text. A flag may be
    // longer than one character. It is set before Load, which splits values from comments.
    ini.SetCommentFlags({"//"});
    ASSERT_EQ(0, LoadText(ini, dir, "[s]\ncolor=#fff ; x\nk=v // note\n"));
    std::string value, comment;
    ASSERT_EQ(0, ini.GetValue("s", "color", value, comment));
    EXPECT_EQ("#fff ; x", value);
    ASSERT_EQ(0, ini.GetValue("s", "k", value, comment));
    EXPECT_EQ("v", value);
    EXPECT_EQ("// note", comment);
}

TEST(ConfigerTest, ChangesAndSaveAsRoundTripKeepComments)
{
    TempDir dir;
    CConfiger ini;
    ASSERT_EQ(0, LoadText(ini, dir,
                          "# head\n[b]\n; about k\nk=v ; tail\ngone=1\nz=9\n[a]\nx=1\n[c]\nq=1\n"));
    // "new" starts with no comment flag, so "#" is put in front; ";sec a" below already has one
    // and is kept as it is.
    EXPECT_EQ(0, ini.SetValue("a", "y", "2", "new"));          // appended, comment gets "#"
    EXPECT_EQ(0, ini.SetValue("b", "z", "10"));                // replaced, comment cleared
    EXPECT_EQ(0, ini.SetValue("d", "w", "3"));                 // section created
    EXPECT_EQ(0, ini.SetSectionComment("a", ";sec a"));
    EXPECT_EQ(-1, ini.SetSectionComment("nope", ";x"));
    ini.DeleteKey("b", "gone");
    // Deleting a key or section that does not exist must leave the rest unchanged, which the saved
    // text below confirms.
    ini.DeleteKey("b", "absent");
    ini.DeleteSection("c");
    ini.DeleteSection("absent");

    const std::string out = dir.file("out.ini");
    ASSERT_EQ(0, ini.SaveAs(out));
    // Section a is written before b although the file had b first, while keys keep their order and
    // new ones go last. Comments are written above their entry, so the tail of k joins the line
    // above it as "; about k; tail".
    EXPECT_EQ(";sec a\n[a]\nx=1\n#new\ny=2\n"
              "# head\n[b]\n; about k; tail\nk=v\nz=10\n"
              "[d]\nw=3\n",
              ReadFile(out));

    // A second object reads the file back, so the checks rest on the saved text and not on what
    // ini still holds in memory.
    CConfiger again;
    ASSERT_EQ(0, again.Load(out));
    std::string value, comment;
    ASSERT_EQ(0, again.GetValue("b", "k", value, comment));
    EXPECT_EQ("v", value);
    EXPECT_EQ("; about k; tail", comment);
    ASSERT_EQ(0, again.GetValue("a", "y", value, comment));
    EXPECT_EQ("2", value);
    EXPECT_EQ("#new", comment);
    EXPECT_EQ(0, again.GetSectionComment("b", comment));
    EXPECT_EQ("# head", comment);
    EXPECT_EQ(0, again.GetSectionComment("a", comment));
    EXPECT_EQ(";sec a", comment);
    EXPECT_FALSE(again.HasSection("c"));

    // Save writes back to the file it loaded; a file that cannot be created fails.
    EXPECT_EQ(0, again.SetValue("d", "w", "4"));
    // Save takes no path: this object loaded out.ini, so that file is the one rewritten, with w
    // changed from 3 to 4.
    EXPECT_EQ(0, again.Save());
    EXPECT_NE(std::string::npos, ReadFile(out).find("[d]\nw=4\n"));
    EXPECT_EQ(-1, again.SaveAs(dir.file("missing/out.ini")));
}
