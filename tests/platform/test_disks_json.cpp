// The JSON reader, the described-machine disk provider and the disk-name helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "DiskInternal.h"
#include "Disks.h"
#include "Json.h"
#include "SystemFacts.h"
#include "TestSupport.h"

namespace {

using platform::JsonValue;
using platform::ParseJson;
using testsupport::TempDir;
using testsupport::WriteFile;

// ---- JSON reader

TEST(Json, ReadsEveryKindOfValue)
{
    JsonValue v;
    std::string error;
    // The text opens with a UTF-8 byte order mark and a space and ends in a newline, so all of
    // these must be skipped. Doubled backslashes reach the reader as JSON escapes, while \xC3\xA9
    // arrives as two raw bytes. The parse is asserted because the look-ups below dereference what
    // Find returns.
    ASSERT_TRUE(ParseJson("\xEF\xBB\xBF {\"s\": \"a\\\"b\\\\c\\/\\b\\f\\n\\r\\t\", "
                          "\"u\": \"\\u00e9\\u20AC\\ud83d\\ude00\", \"i\": -42, "
                          "\"big\": 9223372036854775807, \"bigger\": 9223372036854775808, "
                          "\"d\": 1.5e2, \"z\": -0, \"t\": true, \"f\": false, \"n\": null, "
                          "\"a\": [1, [], {}], \"k\": 1, \"k\": 2, \"utf8\": \"\xC3\xA9\"}\n",
                          &v, &error))
        << error;
    ASSERT_TRUE(v.IsObject());
    EXPECT_EQ(v.Find("s")->AsString(), "a\"b\\c/\b\f\n\r\t");
    EXPECT_EQ(v.Find("u")->AsString(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(v.Find("utf8")->AsString(), "\xC3\xA9");
    EXPECT_EQ(v.Find("i")->AsInt(), -42);
    EXPECT_EQ(v.Find("big")->AsInt(), INT64_MAX);
    // One above INT64_MAX no longer fits an int, so the reader falls back to a double instead of
    // failing or wrapping. The value is 2^63, which a double holds exactly.
    EXPECT_EQ(v.Find("bigger")->type(), JsonValue::Type::Double);
    EXPECT_DOUBLE_EQ(v.Find("bigger")->AsDouble(), 9223372036854775808.0);
    EXPECT_EQ(v.Find("d")->type(), JsonValue::Type::Double);
    EXPECT_DOUBLE_EQ(v.Find("d")->AsDouble(), 150.0);
    EXPECT_EQ(v.Find("d")->AsInt(-1), -1);   // a double is not an int
    // Without a fraction or exponent a number stays an int, even when written as -0.
    EXPECT_TRUE(v.Find("z")->IsInt());
    EXPECT_TRUE(v.Find("t")->AsBool());
    // The fallback is the opposite of the stored value, so a false here can only come from the
    // document.
    EXPECT_FALSE(v.Find("f")->AsBool(true));
    EXPECT_TRUE(v.Find("n")->IsNull());
    ASSERT_EQ(v.Find("a")->Items().size(), 3u);
    EXPECT_TRUE(v.Find("a")->Items()[1].IsArray());
    EXPECT_TRUE(v.Find("a")->Items()[2].IsObject());
    EXPECT_EQ(v.Find("k")->AsInt(), 2);   // the last of a repeated key
    EXPECT_EQ(v.Find("missing"), nullptr);
    // Find on a value that is not an object gives null, just like a missing key.
    EXPECT_EQ(v.Find("s")->Find("x"), nullptr);

    // A number out of range is still valid JSON: too large becomes infinity, too small becomes
    // zero. The comparison with 0.0 also holds for negative zero, so the sign is left open.
    ASSERT_TRUE(ParseJson("1e999", &v));
    EXPECT_TRUE(std::isinf(v.AsDouble()));
    ASSERT_TRUE(ParseJson("-1e-999", &v));
    EXPECT_EQ(v.AsDouble(), 0.0);
}

TEST(Json, RejectsMalformedInput)
{
    const char* bad[] = {
        "", " ", "{", "}", "[1,]", "[,1]", "{\"a\":}", "{\"a\" 1}", "{a:1}", "{'a':1}",
        "{\"a\":1,}", "01", "1.", ".5", "-", "+1", "1e", "1e+", "0x10", "NaN", "Infinity",
        "tru", "nul", "falsey", "[1] x", "[1][2]", "\"abc", "\"\\x\"", "\"\\u12\"",
        "\"\\u12G4\"", "\"\\ud800\"", "\"\\ud800\\u0041\"", "\"\\udc00\"", "\"a\nb\"",
        "\"tab\there\"", "[\"a\" \"b\"]", "{\"a\":1 \"b\":2}", "\"\\", "[1,2",
    };
    for (const char* text : bad) {
        // The 7 is a marker: a failed parse has to leave the caller's value as it was, even when
        // the fault comes late in the text, as in "[1][2]".
        JsonValue v = JsonValue::MakeInt(7);
        std::string error;
        EXPECT_FALSE(ParseJson(text, &v, &error)) << "input: " << text;
        EXPECT_FALSE(error.empty()) << "input: " << text;
        EXPECT_EQ(v.AsInt(), 7) << "output touched for: " << text;
    }
    // A zero byte inside a string is a control character.
    EXPECT_FALSE(ParseJson(std::string("\"a\0b\"", 5), nullptr));
}

// The message says what is wrong, then where ("... at byte N").
TEST(Json, ErrorMessagesNameTheFault)
{
    // Some messages follow from where the reader stops. "01" is a complete 0 followed by leftover
    // text, and after the comma in {"a":1,} a member name is due, so the closing brace is reported
    // as a missing name.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "unexpected end of input"},
        {"[1,2", "expected ',' or ']'"},
        {"[1][2]", "unexpected text after the document"},
        {"01", "unexpected text after the document"},
        {"{a:1}", "expected a member name"},
        {"{\"a\":1,}", "expected a member name"},
        {"{\"a\" 1}", "expected ':'"},
        {"{\"a\":1 \"b\":2}", "expected ',' or '}'"},
        {"[\"a\" \"b\"]", "expected ',' or ']'"},
        {"[,1]", "unexpected character"},
        {"NaN", "unexpected character"},
        {"tru", "unknown literal"},
        {"1.", "digit expected after '.'"},
        {"1e+", "digit expected in exponent"},
        {"\"abc", "unterminated string"},
        {"\"a\nb\"", "control character in string"},
        {"\"\\x\"", "unknown escape"},
        {"\"\\", "unterminated escape"},
        {"\"\\u12G4\"", "bad \\u escape"},
        {"\"\\ud800\"", "lone high surrogate"},
        {"\"\\ud800\\u0041\"", "bad surrogate pair"},
        {"\"\\udc00\"", "lone low surrogate"},
        {"\"\xff\"", "bad UTF-8 in string"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, nullptr, &error)) << c.text;
        // rfind with position 0 can only match at the start, so this is a starts-with test. The
        // offset itself is not compared here.
        EXPECT_EQ(error.rfind(std::string(c.message) + " at byte ", 0), 0u) << c.text << " gave: " << error;
    }
    std::string error;
    // The offset is predictable: the allowed brackets fill bytes 0 to kJsonMaxDepth - 1, so the
    // first one too deep stands at byte kJsonMaxDepth. This needs a limit below 300.
    EXPECT_FALSE(ParseJson(std::string(300, '[') + std::string(300, ']'), nullptr, &error));
    EXPECT_EQ(error, "nesting too deep at byte " + std::to_string(platform::kJsonMaxDepth));
    // Numbers too large for a double are infinities, wherever they stand.
    JsonValue v;
    // Only bare numbers are converted: the quoted "1e999" stays text. The last item is 2^64, too
    // large for an int but exact as a double.
    ASSERT_TRUE(ParseJson("[1e999, \"1e999\", -1E+400, 2.5, 18446744073709551616]", &v, &error)) << error;
    ASSERT_EQ(v.Items().size(), 5u);
    EXPECT_TRUE(std::isinf(v.Items()[0].AsDouble()) && v.Items()[0].AsDouble() > 0);
    EXPECT_EQ(v.Items()[1].AsString(), "1e999");
    EXPECT_TRUE(std::isinf(v.Items()[2].AsDouble()) && v.Items()[2].AsDouble() < 0);
    EXPECT_DOUBLE_EQ(v.Items()[3].AsDouble(), 2.5);
    EXPECT_DOUBLE_EQ(v.Items()[4].AsDouble(), 18446744073709551616.0);
}

TEST(Json, LimitsNestingWithoutRunningOutOfStack)
{
    // Builds balanced arrays, for example "[[]]" for depth 2, so that depth is the only thing that
    // can make the text fail.
    auto nested = [](int depth) {
        return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
    };
    // The limit is inclusive: exactly kJsonMaxDepth levels pass and one more fails.
    EXPECT_TRUE(ParseJson(nested(platform::kJsonMaxDepth), nullptr));
    EXPECT_FALSE(ParseJson(nested(platform::kJsonMaxDepth + 1), nullptr));
    // Unclosed brackets would be refused at any depth, so the result matters less than returning
    // at all. A reader that recursed once per bracket with no limit could exhaust the stack here;
    // the loop below does the same with objects.
    EXPECT_FALSE(ParseJson(std::string(1000000, '['), nullptr));
    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    EXPECT_FALSE(ParseJson(objects, nullptr));
}

TEST(Json, EveryTruncationAndByteFlipOfADocumentIsHandled)
{
    // The document mixes objects, arrays, an escape, a surrogate pair, an exponent and literals,
    // so the cuts and changed bytes below fall inside each of these.
    const std::string doc =
        "{\"disks\":[{\"unit\":1,\"mediaSize\":1048576,\"name\":\"x\\u00e9\\ud83d\\ude00\","
        "\"partitions\":[{\"number\":1,\"ok\":true,\"f\":-1.25e-3,\"n\":null}]}]}";
    ASSERT_TRUE(ParseJson(doc, nullptr));
    // The loop stops before the full length, because only the whole text is valid: each shorter
    // prefix, the empty one included, lacks at least the final brace.
    for (size_t n = 0; n < doc.size(); ++n)
        EXPECT_FALSE(ParseJson(doc.substr(0, n), nullptr)) << "prefix of " << n;
    // Flipping bytes must never crash; most flips are errors, some stay valid.
    const std::string noise = testsupport::RandomBytes(doc.size(), 11);
    // Each round replaces one byte in a fresh copy, so changes do not pile up. The result is
    // ignored on purpose, since either answer can be right; the round only has to finish.
    for (size_t i = 0; i < doc.size(); ++i) {
        std::string flipped = doc;
        flipped[i] = noise[i];
        JsonValue v;
        ParseJson(flipped, &v);
    }
}

// ---- disk names and mount look-ups

TEST(DiskNames, ParsesBsdNames)
{
    // A partition of 0 stands for the whole disk. The numbers are compared only when ok is true.
    struct Case {
        const char* name;
        bool ok;
        int unit, partition;
    };
    // "disk3s0" is refused because 0 already means that no partition was named. The two names with
    // 99999999999 exceed a 32-bit int and must fail instead of wrapping to some other disk.
    const Case cases[] = {
        {"disk0", true, 0, 0},       {"disk3s2", true, 3, 2},    {"disk12s10", true, 12, 10},
        {"disk", false, 0, 0},       {"disk3s", false, 0, 0},    {"disk3s0", false, 0, 0},
        {"disk-1", false, 0, 0},     {"disk3p2", false, 0, 0},   {"disk3s2x", false, 0, 0},
        {"rdisk3", false, 0, 0},     {"Disk3", false, 0, 0},     {"disk 3", false, 0, 0},
        {"disk99999999999", false, 0, 0}, {"disk1s99999999999", false, 0, 0},
    };
    for (const Case& c : cases) {
        // The -7 is a marker that no name in the table yields, so a successful parse that forgot
        // to store a result would show up below.
        int unit = -7, partition = -7;
        EXPECT_EQ(platform::diskinternal::ParseBsdName(c.name, &unit, &partition), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(unit, c.unit) << c.name;
            EXPECT_EQ(partition, c.partition) << c.name;
        }
    }
}

TEST(DiskNames, LooksUpMountsByComponent)
{
    using platform::diskinternal::LookUpMountPoint;
    using platform::diskinternal::LookUpPath;
    // Order carries meaning: of two entries with the same mount point the later one wins. An empty
    // disk name still counts as a mount and hides the disk above it.
    const std::vector<platform::diskinternal::MountRef> mounts = {
        {"/", "disk0s1"},
        {"/mnt/a", "disk2s1"},
        {"/mnt/a/b", ""},          // not a known disk (a tmpfs, say)
        {"/mnt/c", "disk3s1"},
        {"/mnt/c", "disk4s1"},     // mounted over the first
        {"/mnt/sp ace", "disk5"},
    };
    // The exact column is what LookUpMountPoint must give, the holder column what LookUpPath must
    // give for the same path.
    struct Case {
        const char* path;
        const char* exact;
        const char* holder;
    };
    // Paths are compared by whole components, so "/mnt/ab" is not below "/mnt/a" and falls through
    // to "/". "/mnt/a/b/file" stops at the nearest mount, "/mnt/a/b", and takes its empty name
    // instead of going on to disk2s1. A relative or empty path matches nothing, not even "/".
    const Case cases[] = {
        {"/", "disk0s1", "disk0s1"},
        {"/mnt/a", "disk2s1", "disk2s1"},
        {"/mnt/a/", "disk2s1", "disk2s1"},
        {"/mnt/a/x/y", "", "disk2s1"},
        {"/mnt/ab", "", "disk0s1"},
        {"/mnt/a/b/file", "", ""},
        {"/mnt/c", "disk4s1", "disk4s1"},
        {"/mnt/sp ace/f", "", "disk5"},
        {"relative/path", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LookUpMountPoint(mounts, c.path), c.exact) << c.path;
        EXPECT_EQ(LookUpPath(mounts, c.path), c.holder) << c.path;
    }
}

TEST(DiskNames, ParsesVolumeUuids)
{
    uint8_t b[16];
    // Dashes are skipped and letter case does not matter: 32 hex digits fill all 16 bytes.
    ASSERT_TRUE(platform::diskinternal::ParseUuidBytes("1b4e28ba-2fa1-11d2-883f-B19F4A3E7A0B", b));
    EXPECT_EQ(b[0], 0x1B);
    EXPECT_EQ(b[15], 0x0B);
    // A short volume serial fills only the leading bytes. The buffer still holds the UUID from
    // above, so the 0 at index 4 shows that the rest is cleared.
    ASSERT_TRUE(platform::diskinternal::ParseUuidBytes("ABCD-1234", b));
    EXPECT_EQ((std::vector<uint8_t>(b, b + 5)), (std::vector<uint8_t>{0xAB, 0xCD, 0x12, 0x34, 0}));
    // Refused are text without digits, an odd number of digits, letters outside hex, 17 bytes
    // where 16 fit, and an embedded space. Failure also clears the buffer, which the 0x55 marker
    // makes visible in the first byte.
    for (const char* bad : {"", "-", "ABC", "XYZ0", "1b4e28ba-2fa1-11d2-883f-b19f4a3e7a0b00", "AB CD"}) {
        b[0] = 0x55;
        EXPECT_FALSE(platform::diskinternal::ParseUuidBytes(bad, b)) << bad;
        EXPECT_EQ(b[0], 0) << bad;
    }
}

// ---- the described-machine provider

const char* kMachine = R"json({
  "_about": "two disks",
  "disks": [
    {"unit": 4, "node": "disk4.img", "deviceModel": "Disk Image", "deviceProtocol": "Virtual",
     "mediaContent": "GUID_partition_scheme", "mediaSize": 268435456, "mediaBlockSize": 4096,
     "mediaRemovable": false, "mediaPath": "/tmp/x.img, read-only",
     "partitions": [
       {"number": 3, "mediaContent": "EBD0A0A2-B9E5-4433-87C0-68B6B72699C7",
        "volumeKind": "msdos", "volumeType": "MS-DOS (FAT16)", "volumeName": "FAT16V",
        "mediaSize": 1000},
       {"number": 1, "node": "/abs/p1", "mediaContent": "C12A7328-F81F-11D2-BA4B-00A0C93EC93B",
        "volumeKind": "msdos", "volumeName": "EFI", "volumePath": "/mnt/efi/",
        "volumeUuid": "ABCD-1234", "mediaBlockSize": 512, "deviceModel": "Other"},
       {"number": 2, "volumeKind": "exfat", "volumePath": "/mnt/efi2",
        "volumeUuid": "1b4e28ba-2fa1-11d2-883f-b19f4a3e7a0b", "_note": "ignored"}
     ]},
    {"unit": 0, "deviceModel": "APPLE SSD", "deviceProtocol": "PCI-Express",
     "mediaContent": "Apple_HFS", "coreStorage": true, "coreStorageEncrypted": true,
     "coreStorageLvgUuid": "LVG-1", "coreStoragePhysicalLvgUuid": "PHYS-1",
     "volumeKind": "hfs", "volumePath": "/", "mediaWhole": false, "mediaBsdUnit": 9}
  ]
})json";

// Puts kMachine into a temporary folder and builds a provider from it. The provider is not
// installed globally here; a test that needs platform::Disks() hands it over itself.
class JsonDisks : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteFile(m_dir.file("machine.json"), kMachine);
        m_provider = platform::MakeJsonDiskProvider(m_dir.file("machine.json"));
        ASSERT_NE(m_provider, nullptr);
    }
    // A test may have moved its provider into the global slot, where it would otherwise outlive
    // the fixture and answer for later tests.
    void TearDown() override { platform::SetDiskProvider(nullptr); }

    TempDir m_dir;
    // Becomes null once a test moves it into SetDiskProvider. Members are destroyed in reverse
    // order, so a provider still held here goes before the folder its file lives in.
    std::unique_ptr<platform::DiskProvider> m_provider;
};

TEST_F(JsonDisks, DescribesDisksAndPartitions)
{
    platform::DiskProvider& disks = *m_provider;
    // Units come back in ascending order, although the file lists 4 before 0.
    EXPECT_EQ(disks.WholeDiskUnits(), (std::vector<int>{0, 4}));

    platform::DiskDescription d;
    ASSERT_TRUE(disks.Describe("disk4", &d));
    EXPECT_EQ(d.mediaBsdName, "disk4");
    EXPECT_EQ(d.mediaBsdUnit, 4);
    EXPECT_TRUE(d.mediaWhole);
    EXPECT_EQ(d.mediaSize, 268435456u);
    EXPECT_EQ(d.mediaBlockSize, 4096u);
    // The Known flag tells a given false from a missing value: disk4 states mediaRemovable as
    // false, while disk0 further down does not mention it.
    EXPECT_TRUE(d.mediaRemovableKnown);
    EXPECT_FALSE(d.mediaRemovable);

    ASSERT_TRUE(disks.Describe("disk0", &d));
    EXPECT_TRUE(d.mediaWhole);        // derived, whatever the file says
    // The file claims mediaWhole false and mediaBsdUnit 9 for this disk. Both lose to its place in
    // the list and its "unit" of 0.
    EXPECT_EQ(d.mediaBsdUnit, 0);
    EXPECT_TRUE(d.coreStorage);
    EXPECT_TRUE(d.coreStorageEncrypted);
    EXPECT_EQ(d.coreStorageLvgUuid, "LVG-1");
    EXPECT_EQ(d.coreStoragePhysicalLvgUuid, "PHYS-1");
    // The same d still held disk4's answers, a known flag and a block size of 4096, so Describe
    // has to reset what the new disk does not give.
    EXPECT_FALSE(d.mediaRemovableKnown);
    EXPECT_EQ(d.mediaBlockSize, 0u);

    // Partitions are sorted by number: the file lists 3, 1, 2, so parts[2] is the entry the file
    // gives first.
    std::vector<platform::DiskDescription> parts = disks.Children(4);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].mediaBsdName, "disk4s1");
    EXPECT_EQ(parts[1].mediaBsdName, "disk4s2");
    EXPECT_EQ(parts[2].mediaBsdName, "disk4s3");
    for (const auto& p : parts) {
        EXPECT_EQ(p.mediaBsdUnit, 4);
        EXPECT_FALSE(p.mediaWhole);
        // What a partition leaves out it takes from its disk, and what it gives itself wins.
        // Partition 1 therefore keeps its own model and block size of 512, while partition 2 shows
        // the disk's model and 4096.
        EXPECT_EQ(p.mediaPath, "/tmp/x.img, read-only");   // inherited
        EXPECT_TRUE(p.mediaRemovableKnown);
        EXPECT_EQ(p.deviceProtocol, "Virtual");
    }
    EXPECT_EQ(parts[0].deviceModel, "Other");          // given
    EXPECT_EQ(parts[1].deviceModel, "Disk Image");     // inherited
    EXPECT_EQ(parts[0].mediaBlockSize, 512u);
    EXPECT_EQ(parts[1].mediaBlockSize, 4096u);
    EXPECT_EQ(parts[0].mediaContent, "C12A7328-F81F-11D2-BA4B-00A0C93EC93B");
    EXPECT_EQ(parts[2].volumeType, "MS-DOS (FAT16)");
    EXPECT_EQ(parts[2].volumeName, "FAT16V");
    EXPECT_EQ(parts[2].mediaSize, 1000u);
    EXPECT_TRUE(parts[0].volumeUuidKnown);
    // "ABCD-1234" is stored as AB CD 12 34 followed by zeros, so index 4 is already padding.
    EXPECT_EQ(parts[0].volumeUuid[0], 0xAB);
    EXPECT_EQ(parts[0].volumeUuid[4], 0);
    EXPECT_TRUE(parts[1].volumeUuidKnown);
    EXPECT_EQ(parts[1].volumeUuid[15], 0x0B);
    EXPECT_FALSE(parts[2].volumeUuidKnown);

    ASSERT_TRUE(disks.Describe("disk4s2", &d));
    EXPECT_EQ(d.volumeKind, "exfat");
    // A disk without partitions and a unit that does not exist both give an empty list, so callers
    // cannot tell them apart by Children alone.
    EXPECT_TRUE(disks.Children(0).empty());
    EXPECT_TRUE(disks.Children(7).empty());
    // These fail for different reasons: no such disk, no such partition, a disk without
    // partitions, and names that do not parse at all.
    for (const char* missing : {"disk1", "disk4s4", "disk0s1", "sda", "", "disk4s"})
        EXPECT_FALSE(disks.Describe(missing, &d)) << missing;
}

TEST_F(JsonDisks, NamesVolumesByPathAndNodes)
{
    platform::DiskProvider& disks = *m_provider;
    // A trailing slash does not matter on either side: the file writes "/mnt/efi/" and is asked
    // without it, and "/mnt/efi2" is asked with one.
    EXPECT_EQ(disks.BsdNameForMountPoint("/mnt/efi"), "disk4s1");
    EXPECT_EQ(disks.BsdNameForMountPoint("/mnt/efi2/"), "disk4s2");
    // "/mnt" is just a folder on the root volume. Only an exact mount point gets an answer here,
    // whereas BsdNameForPath climbs to the volume that holds the path.
    EXPECT_EQ(disks.BsdNameForMountPoint("/mnt"), "");
    EXPECT_EQ(disks.BsdNameForMountPoint("/"), "disk0");
    EXPECT_EQ(disks.BsdNameForPath("/mnt/efi2/dir/file"), "disk4s2");
    EXPECT_EQ(disks.BsdNameForPath("/mnt/efi/x"), "disk4s1");
    // "/mnt/efi3" shares its first letters with "/mnt/efi" but not the component, so it belongs to
    // the root disk.
    EXPECT_EQ(disks.BsdNameForPath("/mnt/efi3"), "disk0");
    EXPECT_EQ(disks.BsdNameForPath("relative"), "");

    // A relative node is resolved against the folder of the description file, and an absolute one
    // is kept. A partition without a node gives an empty string and does not inherit its disk's
    // node.
    EXPECT_EQ(disks.DeviceNode("disk4"), m_dir.file("disk4.img"));
    EXPECT_EQ(disks.DeviceNode("disk4s1"), "/abs/p1");
    EXPECT_EQ(disks.DeviceNode("disk4s2"), "");
    EXPECT_EQ(disks.DeviceNode("disk5"), "");

    // Ownership passes to the global slot and m_provider is null from here on, so the checks below
    // go through the platform functions.
    platform::SetDiskProvider(std::move(m_provider));
    EXPECT_EQ(platform::Disks().WholeDiskUnits(), (std::vector<int>{0, 4}));
    EXPECT_EQ(platform::DeviceNodeForPath("/dev/rdisk4"), m_dir.file("disk4.img"));
    EXPECT_EQ(platform::DeviceNodeForPath("/dev/disk4s1"), "/abs/p1");
    EXPECT_EQ(platform::DeviceNodeForPath("/dev/rdisk4s1"), "/abs/p1");
    // A well-formed disk name that matches no disk gives an empty string, not the path that was
    // asked for. Callers must be ready for that.
    EXPECT_EQ(platform::DeviceNodeForPath("/dev/rdisk9"), "");
    EXPECT_EQ(platform::DeviceNodeForPath("/dev/rdisk4s7"), "");
    // Anything that is not a /dev/disk or /dev/rdisk name comes back untouched. "/dev/rdiskette"
    // shares the prefix but has no number after it, and "/dev/disk/by-uuid/x" is a path below a
    // folder.
    for (const char* unchanged : {"/images/disk.img", "/dev/sda1", "/dev/rdiskette", "relative/disk3",
                                  "/dev/disk/by-uuid/x", ""})
        EXPECT_EQ(platform::DeviceNodeForPath(unchanged), unchanged);
}

TEST(JsonDiskProvider, RefusesBadFiles)
{
    TempDir dir;
    // The provider is strict. Unknown keys are errors, which catches typing mistakes; kMachine
    // shows that keys with a leading underscore pass. Types are not converted, so 1.0 and "1" are
    // no units. 4294967297 is 2^32 + 1 and would wrap to unit 1 in 32 bits, and the block size
    // 4294967296 would wrap to 0. The last text lacks its closing brace.
    const char* bad[] = {
        "",
        "not json",
        "[]",
        "{}",
        "{\"disks\": {}}",
        "{\"disks\": [1]}",
        "{\"disks\": [], \"extra\": 1}",
        "{\"disks\": [{}]}",
        "{\"disks\": [{\"unit\": -1}]}",
        "{\"disks\": [{\"unit\": 1.0}]}",
        "{\"disks\": [{\"unit\": \"1\"}]}",
        "{\"disks\": [{\"unit\": 4294967297}]}",
        "{\"disks\": [{\"unit\": 1}, {\"unit\": 1}]}",
        "{\"disks\": [{\"unit\": 1, \"deviceModle\": \"typo\"}]}",
        "{\"disks\": [{\"unit\": 1, \"deviceModel\": 5}]}",
        "{\"disks\": [{\"unit\": 1, \"mediaSize\": -1}]}",
        "{\"disks\": [{\"unit\": 1, \"mediaSize\": 1.5}]}",
        "{\"disks\": [{\"unit\": 1, \"mediaBlockSize\": 4294967296}]}",
        "{\"disks\": [{\"unit\": 1, \"mediaRemovable\": 1}]}",
        "{\"disks\": [{\"unit\": 1, \"node\": 3}]}",
        "{\"disks\": [{\"unit\": 1, \"partitions\": {}}]}",
        "{\"disks\": [{\"unit\": 1, \"partitions\": [{}]}]}",
        "{\"disks\": [{\"unit\": 1, \"partitions\": [{\"number\": 0}]}]}",
        "{\"disks\": [{\"unit\": 1, \"partitions\": [{\"number\": 1}, {\"number\": 1}]}]}",
        "{\"disks\": [{\"unit\": 1, \"partitions\": [{\"number\": 1, \"unit\": 2}]}]}",
        "{\"disks\": [{\"unit\": 1, \"partitions\": [{\"number\": 1, \"volumeUuid\": \"xyz\"}]}]}",
        "{\"disks\": [{\"unit\": 1, \"partitions\": [{\"number\": 1, \"volumeUuid\": 12}]}]}",
        "{\"disks\": [{\"unit\": 1, \"partitions\": [{\"number\": 1}]}]",
    };
    for (const char* text : bad) {
        // One bad entry refuses the whole file: the result is null, not a provider with the
        // remaining disks.
        WriteFile(dir.file("m.json"), text);
        EXPECT_EQ(platform::MakeJsonDiskProvider(dir.file("m.json")), nullptr) << text;
    }
    EXPECT_EQ(platform::MakeJsonDiskProvider(dir.file("missing.json")), nullptr);
    EXPECT_EQ(platform::MakeJsonDiskProvider(dir.path()), nullptr);   // a folder

    // An empty list is a valid machine without disks, unlike the "{}" above, where the list is
    // missing.
    WriteFile(dir.file("m.json"), "{\"disks\": []}");
    auto empty = platform::MakeJsonDiskProvider(dir.file("m.json"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->WholeDiskUnits().empty());
    EXPECT_EQ(empty->BsdNameForPath("/"), "");
}

// ---- description values and the mount table

TEST(DiskValues, MapsTablesAndFileSystems)
{
    using namespace platform::diskinternal;
    EXPECT_EQ(SchemeContent("gpt"), "GUID_partition_scheme");
    EXPECT_EQ(SchemeContent("dos"), "FDisk_partition_scheme");
    EXPECT_EQ(SchemeContent("mac"), "Apple_partition_scheme");
    EXPECT_EQ(SchemeContent("sun"), "");
    EXPECT_EQ(SchemeContent(""), "");

    // Which input counts depends on the scheme: dos rows are told apart by the numeric type, gpt
    // and mac rows by the type string.
    struct PartCase {
        const char* scheme;
        int type;
        const char* typeString;
        const char* content;
    };
    // GPT type strings are put in upper case. A dos type without a name of its own is written as
    // two hex digits, so 0x05 gives "0x05". A mac partition with no type string counts as
    // Apple_HFS, and a scheme that is not handled gives an empty string.
    const PartCase parts[] = {
        {"gpt", 0, "c12a7328-f81f-11d2-ba4b-00a0c93ec93b", "C12A7328-F81F-11D2-BA4B-00A0C93EC93B"},
        {"dos", 0x01, "", "DOS_FAT_12"},      {"dos", 0x04, "", "DOS_FAT_16"},
        {"dos", 0x06, "", "DOS_FAT_16"},      {"dos", 0x0E, "", "DOS_FAT_16"},
        {"dos", 0x0B, "", "DOS_FAT_32"},      {"dos", 0x0C, "", "Windows_FAT_32"},
        {"dos", 0x07, "", "Windows_NTFS"},    {"dos", 0xAF, "", "Apple_HFS"},
        {"dos", 0xEE, "", "EFI"},             {"dos", 0x83, "", "Linux"},
        {"dos", 0x05, "", "0x05"},            {"dos", 0xFB, "", "0xFB"},
        {"mac", 0, "Apple_Free", "Apple_Free"}, {"mac", 0, "", "Apple_HFS"},
        {"bsd", 0, "", ""},
    };
    for (const PartCase& c : parts)
        EXPECT_EQ(PartitionContent(c.scheme, c.type, c.typeString), c.content) << c.scheme << " " << c.type;

    struct VolumeCase {
        const char* type;
        const char* version;
        const char* kind;
        const char* name;
    };
    // The version shows up only for FAT: "vfat" with "FAT32" gives "MS-DOS (FAT32)", while the 1.0
    // of exfat and the 3.1 of ntfs are dropped. A type without a mapping, such as ext4, keeps its
    // own name as the kind and has no display name.
    const VolumeCase volumes[] = {
        {"vfat", "FAT32", "msdos", "MS-DOS (FAT32)"},
        {"vfat", "FAT12", "msdos", "MS-DOS (FAT12)"},
        {"msdos", "", "msdos", "MS-DOS"},
        {"exfat", "1.0", "exfat", "ExFAT"},
        {"ntfs", "3.1", "ntfs", "Windows NT File System (NTFS)"},
        {"ntfs3", "", "ntfs", "Windows NT File System (NTFS)"},
        {"hfsplus", "", "hfs", "Mac OS Extended"},
        {"apfs", "", "apfs", "APFS"},
        {"ext4", "1.0", "ext4", ""},
    };
    for (const VolumeCase& c : volumes) {
        EXPECT_EQ(VolumeKind(c.type), c.kind) << c.type;
        EXPECT_EQ(VolumeTypeName(c.type, c.version), c.name) << c.type;
    }
}

TEST(DiskValues, ParsesTheMountTable)
{
    // In mountinfo a varying number of optional fields, such as "shared:5 master:1", precedes the
    // lone dash, so type and source can only be found by looking for the dash. Blanks and
    // backslashes inside a field are written as a backslash and three octal digits.
    const std::string text =
        "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "45 27 259:1 / /media/my\\040stick\\134x rw,relatime shared:5 master:1 - fuseblk /dev/loop0p2 rw\n"
        "46 27 0:50 /sub /srv/bind rw - tmpfs tmpfs rw\n"
        "broken line\n"
        "47 27 0:51 / /no/dash rw a b c d e\n"
        "\n"
        "48 27 0:52 / /trailing\\04 rw - tmpfs src\\011tab rw\n";
    auto entries = platform::diskinternal::ParseMountInfo(text);
    // Of seven lines, three are dropped without stopping the parse: the broken one, the one
    // without a dash and the empty one.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].majorMinor, "254:0");
    EXPECT_EQ(entries[0].mountPoint, "/");
    EXPECT_EQ(entries[0].source, "/dev/vda");
    // \040 is a space and \134 a backslash. The cut-off \04 in the last entry has only two digits
    // and stays as written.
    EXPECT_EQ(entries[1].mountPoint, "/media/my stick\\x");
    EXPECT_EQ(entries[1].fsType, "fuseblk");
    EXPECT_EQ(entries[1].source, "/dev/loop0p2");
    EXPECT_EQ(entries[2].root, "/sub");
    EXPECT_EQ(entries[3].mountPoint, "/trailing\\04");
    EXPECT_EQ(entries[3].source, "src\ttab");
}

// ---- the machine's provider over a made-up /sys and /proc

namespace fs = std::filesystem;

// A system root with a small machine below it: an NVMe disk holding "/", a USB stick,
// an attached disk image, and devices the table leaves out. The kernel names are ones
// that do not exist in this machine's /dev, so nothing real is probed.
class FakeMachine : public ::testing::Test {
protected:
    // The order of the AddDisk and AddLoop calls fixes the device numbers the mount tables rely
    // on: sdzz is the second disk, so 8:16, and loop77 the third, so 8:32 with loop77p1 at 8:33.
    // Adding a disk before them would shift these.
    void SetUp() override
    {
        AddDisk("nvme7n1", "pci0000:00/0000:00:1d.0/nvme/nvme7", 1000000, 512, {"nvme7n1p1", "nvme7n1p2"});
        // The padding blanks are deliberate: sysfs pads such strings, and the tests expect them
        // trimmed.
        Write("sys/devices/pci0000:00/0000:00:1d.0/nvme/nvme7/model", "Fast SSD 1TB        \n");
        Write("sys/devices/pci0000:00/0000:00:1d.0/nvme/nvme7/serial", "S4EVNX0N812345  \n");
        // NVMe devices have a major number of their own.
        const std::string nvme = "sys/devices/pci0000:00/0000:00:1d.0/nvme/nvme7/nvme7n1";
        // These overwrite the 8:0, 8:1 and 8:2 that AddDisk has just written, so they must come
        // after it.
        Write(nvme + "/dev", "259:0\n");
        Write(nvme + "/nvme7n1p1/dev", "259:1\n");
        Write(nvme + "/nvme7n1p2/dev", "259:2\n");
        AddDisk("sdzz", "pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host6/target6:0:0/6:0:0:0", 64, 4096,
                {"sdzz1"});
        // This writes through the sys/block link that AddDisk made and replaces its default of 0.
        // The two writes below also follow the "device" link, so model and vendor land in the
        // folder above the disk's own.
        Write("sys/block/sdzz/removable", "1\n");
        Write("sys/block/sdzz/device/model", "Cruzer Blade    \n");
        Write("sys/block/sdzz/device/vendor", "SanDisk \n");
        AddLoop("loop77", "/images/a b.img", true);
        AddLoop("loop78", "", false);   // nothing attached
        AddDisk("sdzx", "pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0/host8/target8:0:0/8:0:0:0", 0, 512,
                {});                      // a card reader without a card
        for (const char* skipped : {"zram0", "dm-0", "sr0", "md0", "ram0", "mmcblk9boot0", "nvme7c1n1"})
            AddDisk(skipped, "virtual/block", 8, 512, {});
        // The root entry's source, /dev/root, names none of the devices here, so only 259:2 can
        // tie it to a disk. sdzz1 is mounted three times, first with just its /sub folder, which
        // must not be taken for the whole volume.
        Mounts("30 1 259:2 / / rw - ext4 /dev/root rw\n"
               "31 30 0:5 / /proc rw - proc proc rw\n"
               "32 30 8:17 /sub /srv/bind rw - vfat /dev/sdzz1 rw\n"
               "33 30 8:17 / /media/my\\040stick rw - vfat /dev/sdzz1 rw\n"
               "34 30 8:17 / /mnt/other rw - vfat /dev/sdzz1 rw\n");
        // With no provider set, platform::Disks() answers from the machine's own files, read below
        // the root that is set next.
        platform::SetDiskProvider(nullptr);
        platform::SetSystemRoot(m_root.path());
    }

    // The root is global and the folder belongs to the fixture, so it must not stay set once the
    // test is over.
    void TearDown() override { platform::SetSystemRoot(""); }

    // rel must not start with a slash: joining an absolute path would replace the temporary root
    // and reach the real system. An existing file is overwritten, which the tests use to change a
    // device later.
    void Write(const std::string& rel, const std::string& text)
    {
        fs::path p = fs::path(m_root.path()) / rel;
        fs::create_directories(p.parent_path());
        WriteFile(p.string(), text);
    }

    // An old link is removed first, because creating one over an existing name fails. The target
    // is stored as given and resolves from the link's own folder, so from sys/block "../devices/x"
    // means sys/devices/x.
    void Link(const std::string& rel, const std::string& target)
    {
        fs::path p = fs::path(m_root.path()) / rel;
        fs::create_directories(p.parent_path());
        fs::remove(p);
        fs::create_directory_symlink(target, p);
    }

    // Given a link, remove_all deletes only the link. Removing sys/block/loop77 therefore hides
    // the disk but keeps its device folder, and Link can bring it back.
    void Remove(const std::string& rel) { fs::remove_all(fs::path(m_root.path()) / rel); }

    // A whole disk at /sys/devices/<bus>/<name>, linked from /sys/block/<name>. The n-th
    // disk added has the device number 8:16n, its partitions 8:16n+1 on (sdzz1 is 8:17).
    void AddDisk(const std::string& name, const std::string& bus, uint64_t sectors, unsigned blockSize,
                 const std::vector<std::string>& partitions)
    {
        std::string dir = "sys/devices/" + bus + "/" + name;
        Write(dir + "/size", std::to_string(sectors) + "\n");
        Write(dir + "/queue/logical_block_size", std::to_string(blockSize) + "\n");
        Write(dir + "/removable", "0\n");
        // The step of 16 leaves room for 15 partitions before the numbers would run into the next
        // disk's.
        const int minor = 16 * m_disks++;
        Write(dir + "/dev", "8:" + std::to_string(minor) + "\n");
        // Hardware disks get a "device" link to the folder above, which is where their model and
        // vendor are found. Virtual ones get none.
        if (bus.compare(0, 7, "virtual") != 0)
            Link(dir + "/device", "..");
        int number = 1;
        for (const std::string& p : partitions) {
            // This line must stay before the next one, whose number++ moves on to the following
            // partition. For sdzz1 it writes 8:17, since 16 + 1 = 17.
            Write(dir + "/" + p + "/dev", "8:" + std::to_string(minor + number) + "\n");
            Write(dir + "/" + p + "/partition", std::to_string(number++) + "\n");
            Write(dir + "/" + p + "/size", std::to_string(sectors / 4) + "\n");
        }
        Link("sys/block/" + name, "../devices/" + bus + "/" + name);
    }

    // Each loop disk has 2048 sectors and one partition. An empty backing leaves out
    // loop/backing_file altogether, which is how a loop device with nothing attached looks.
    void AddLoop(const std::string& name, const std::string& backing, bool readOnly)
    {
        AddDisk(name, "virtual/block", 2048, 512, {name + "p1"});
        std::string dir = "sys/devices/virtual/block/" + name;
        Write(dir + "/ro", readOnly ? "1\n" : "0\n");
        if (!backing.empty())
            Write(dir + "/loop/backing_file", backing + "\n");
    }

    // Replaces the whole table, so a test that calls this loses every mount from SetUp and has to
    // list the root again.
    void Mounts(const std::string& text) { Write("proc/self/mountinfo", text); }

    static std::vector<int> Units() { return platform::Disks().WholeDiskUnits(); }
    static std::string Node(int unit)
    {
        return platform::Disks().DeviceNode("disk" + std::to_string(unit));
    }

    TempDir m_root;
    int m_disks = 0;
};

TEST_F(FakeMachine, DescribesTheDisks)
{
    platform::DiskProvider& disks = platform::Disks();
    // "/" comes from the NVMe disk's second partition (found through 259:2); the others
    // follow in name order.
    ASSERT_EQ(Units(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Node(0), "/dev/nvme7n1");
    EXPECT_EQ(Node(1), "/dev/loop77");
    EXPECT_EQ(Node(2), "/dev/sdzz");

    platform::DiskDescription d;
    ASSERT_TRUE(disks.Describe("disk0", &d));
    EXPECT_EQ(d.deviceProtocol, "PCI-Express");
    // The blanks and the newline in the model file are trimmed, and the serial number is treated
    // the same way.
    EXPECT_EQ(d.deviceModel, "Fast SSD 1TB");
    EXPECT_EQ(d.deviceSerial, "S4EVNX0N812345");
    EXPECT_EQ(d.mediaName, "Fast SSD 1TB S4EVNX0N812345");   // two of one model differ
    EXPECT_EQ(d.mediaSize, 1000000u * 512);
    EXPECT_EQ(d.mediaBsdName, "disk0");
    EXPECT_EQ(d.mediaBsdUnit, 0);
    EXPECT_TRUE(d.mediaWhole);
    // The path is that of the real device folder, not of the sys/block link, and the temporary
    // root is cut off its front.
    EXPECT_EQ(d.mediaPath, "/sys/devices/pci0000:00/0000:00:1d.0/nvme/nvme7/nvme7n1");

    ASSERT_TRUE(disks.Describe("disk1", &d));
    // Attached read-only: described as any other image, named after its file.
    EXPECT_EQ(d.deviceModel, "Disk Image");
    EXPECT_EQ(d.deviceProtocol, "Virtual");
    EXPECT_EQ(d.mediaName, "a b.img");
    EXPECT_EQ(d.mediaImagePath, "/images/a b.img");
    EXPECT_EQ(d.mediaPath, "/sys/devices/virtual/block/loop77");
    EXPECT_TRUE(d.mediaRemovableKnown);
    EXPECT_FALSE(d.mediaRemovable);

    ASSERT_TRUE(disks.Describe("disk2", &d));
    EXPECT_EQ(d.deviceProtocol, "USB");
    EXPECT_EQ(d.deviceVendor, "SanDisk");
    EXPECT_EQ(d.deviceModel, "Cruzer Blade");
    EXPECT_EQ(d.mediaName, "SanDisk Cruzer Blade");   // no serial number told
    EXPECT_TRUE(d.mediaRemovableKnown);
    EXPECT_TRUE(d.mediaRemovable);
    EXPECT_EQ(d.mediaBlockSize, 4096u);
    // 64 sectors make 32768 bytes. Multiplying by the 4096-byte block size instead would give
    // eight times too much.
    EXPECT_EQ(d.mediaSize, 64u * 512);   // sysfs counts 512-byte units whatever the block size

    std::vector<platform::DiskDescription> parts = disks.Children(0);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].mediaBsdName, "disk0s1");
    EXPECT_EQ(parts[1].mediaBsdName, "disk0s2");
    EXPECT_EQ(parts[1].volumePath, "/");
    // The devices cannot be opened here, as a system disk may not be: a mounted volume's
    // file system is the kernel mount's type; an unmounted one stays unknown.
    EXPECT_EQ(parts[1].volumeKind, "ext4");
    EXPECT_EQ(parts[0].volumeKind, "");
    // AddDisk gives each partition a quarter of its disk: 1000000 / 4 = 250000 sectors.
    EXPECT_EQ(parts[1].mediaSize, 250000u * 512);
    EXPECT_EQ(parts[1].deviceProtocol, "PCI-Express");
    EXPECT_FALSE(parts[1].mediaWhole);
    EXPECT_EQ(parts[1].mediaBsdUnit, 0);

    ASSERT_TRUE(disks.Describe("disk2s1", &d));
    EXPECT_EQ(d.volumePath, "/media/my stick");   // the first mount of all of it
    EXPECT_EQ(d.volumeKind, "msdos");
    EXPECT_EQ(d.mediaBlockSize, 4096u);
    ASSERT_TRUE(disks.Describe("disk1s1", &d));
    EXPECT_EQ(d.mediaImagePath, "/images/a b.img");
    EXPECT_EQ(d.mediaPath, "/sys/devices/virtual/block/loop77/loop77p1");
    EXPECT_FALSE(disks.Describe("disk2s2", &d));
    EXPECT_FALSE(disks.Describe("disk3", &d));

    // Describe shows one mount point, but the look-ups know all mounts of the volume, including
    // /mnt/other and the /srv/bind folder mount.
    EXPECT_EQ(disks.BsdNameForMountPoint("/media/my stick/"), "disk2s1");
    EXPECT_EQ(disks.BsdNameForMountPoint("/mnt/other"), "disk2s1");
    EXPECT_EQ(disks.BsdNameForMountPoint("/"), "disk0s2");
    EXPECT_EQ(disks.BsdNameForMountPoint("/proc"), "");
    EXPECT_EQ(disks.BsdNameForPath("/media/my stick/a/b"), "disk2s1");
    EXPECT_EQ(disks.BsdNameForPath("/srv/bind/x"), "disk2s1");
    EXPECT_EQ(disks.BsdNameForPath("/home/me"), "disk0s2");
    // /proc is a mount without a disk, so paths below it get an empty name and not that of the
    // root disk.
    EXPECT_EQ(disks.BsdNameForPath("/proc/self"), "");

    EXPECT_EQ(platform::DeviceNodeForPath("/dev/rdisk2s1"), "/dev/sdzz1");
    EXPECT_EQ(platform::DeviceNodeForPath("/dev/disk0s2"), "/dev/nvme7n1p2");
    EXPECT_EQ(platform::DeviceNodeForPath("/dev/rdisk0s3"), "");
    EXPECT_EQ(platform::DeviceNodeForPath("/dev/rdisk5"), "");
}

TEST_F(FakeMachine, KeepsUnitsWhileDevicesLast)
{
    // This first look hands out the units. It has to come before any change to the tree, since the
    // steps below test what is remembered from it.
    ASSERT_EQ(Units(), (std::vector<int>{0, 1, 2}));
    // The image goes away and a new stick arrives: the stick takes the freed unit, the
    // other stick keeps its own.
    Remove("sys/block/loop77");
    AddDisk("sdzy", "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/host7/target7:0:0/7:0:0:0", 32, 512, {});
    // sdzy sorts before sdzz, so numbering afresh would also place it at 1. What matters is that
    // sdzz still has 2 afterwards.
    EXPECT_EQ(Units(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Node(1), "/dev/sdzy");
    EXPECT_EQ(Node(2), "/dev/sdzz");
    // The image comes back: the lowest free unit.
    Link("sys/block/loop77", "../devices/virtual/block/loop77");
    // Units 0 to 2 are taken, so the image does not get its old unit 1 back. No call to Units()
    // comes first: asking for a node is enough to notice the change.
    EXPECT_EQ(Node(3), "/dev/loop77");
    // Attached to another file it is another device: a newcomer sorting before it
    // takes the freed unit 3 first.
    Write("sys/devices/virtual/block/loop77/loop/backing_file", "/images/other.img\n");
    AddLoop("loop70", "/images/c.img", false);
    // Both loop devices count as new, loop70 by its arrival and loop77 by its changed file. They
    // are numbered in name order, so loop70 gets 3 and loop77 gets 4.
    EXPECT_EQ(Node(3), "/dev/loop70");
    EXPECT_EQ(Node(4), "/dev/loop77");
    // A loop device with its backing file gone is not a disk.
    Remove("sys/devices/virtual/block/loop70/loop");
    // The freed unit 3 stays a gap; loop77 is not moved down from 4.
    EXPECT_EQ(Units(), (std::vector<int>{0, 1, 2, 4}));
    // So is one whose disk sequence number moved on (detached and attached again).
    Write("sys/devices/virtual/block/loop77/diskseq", "99\n");
    // loop77 loses unit 4 as the old device and comes back as a new one, which takes the lowest
    // free unit, 3.
    EXPECT_EQ(Units(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Node(3), "/dev/loop77");
}

// A mount's source text is the mounter's to choose; its device number is the kernel's.
// Each lying mount comes before the true one, so a match by text would take it.
TEST_F(FakeMachine, MountsAreMatchedByDeviceNumberNotBySourceText)
{
    // By number, only the 259:2 and 8:17 lines belong to a disk, so /media/truth is sdzz1 although
    // its source says loop77p1. The mounts numbered 0:50 to 0:53 name real partitions in their
    // source and must still match nothing, even the one whose type is vfat.
    Mounts("30 1 259:2 / / rw - ext4 /dev/root rw\n"
           "40 30 0:50 / /run/user/1000/liar rw - fuse.userfs /dev/sdzz1 rw,user_id=1000\n"
           "41 30 0:51 / /home/me/liar rw - fuse /dev/sdzz1 rw,user_id=1000\n"
           "42 30 0:52 / /home/me/nvme rw - fuse.sshfs /dev/nvme7n1p1 rw,user_id=1000\n"
           "43 30 0:53 / /home/me/vfat rw - vfat /dev/nvme7n1p1 rw\n"
           "44 30 8:17 / /media/truth rw - fuseblk /dev/loop77p1 rw\n"
           "45 30 0:60 / /mnt/pool rw - btrfs /dev/loop77p1 rw\n");
    platform::DiskProvider& disks = platform::Disks();
    ASSERT_EQ(Node(2), "/dev/sdzz");
    platform::DiskDescription d;
    ASSERT_TRUE(disks.Describe("disk2s1", &d));
    EXPECT_EQ(d.volumePath, "/media/truth");
    ASSERT_TRUE(disks.Describe("disk0s1", &d));
    // disk0s1 is nvme7n1p1, which two mounts name as their source, but its number 259:1 appears
    // nowhere in the table.
    EXPECT_EQ(d.volumePath, "");
    // Btrfs shows an anonymous number for its device; its source names the device.
    ASSERT_TRUE(disks.Describe("disk1s1", &d));
    EXPECT_EQ(d.volumePath, "/mnt/pool");

    const struct {
        const char* mountPoint;
        const char* bsdName;
    } cases[] = {
        {"/run/user/1000/liar", ""}, {"/home/me/liar", ""},   {"/home/me/nvme", ""},
        {"/home/me/vfat", ""},       {"/media/truth", "disk2s1"}, {"/mnt/pool", "disk1s1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(disks.BsdNameForMountPoint(c.mountPoint), c.bsdName) << c.mountPoint;
        // A path below an unmatched mount must give an empty name too. Falling back to the volume
        // at "/" would wrongly give disk0s2.
        EXPECT_EQ(disks.BsdNameForPath(std::string(c.mountPoint) + "/x"), c.bsdName) << c.mountPoint;
    }
}

// The mount table names one device of a btrfs file system; the file system lists all of
// its devices. Each of them is in use, whichever one the mount names.
TEST_F(FakeMachine, EveryDeviceOfAMountedBtrfsCountsAsMounted)
{
    Mounts("30 1 259:2 / / rw - ext4 /dev/root rw\n"
           "45 30 0:60 / /mnt/pool rw - btrfs /dev/loop77p1 rw\n");
    // loop77p1 is 8:33, sdzz1 8:17; another file system lists nvme7n1p1 (259:1).
    Write("sys/fs/btrfs/features/raid1", "0\n");
    // Each file system has a folder of its own, and the dev files in it give the numbers of its
    // devices. The mount names loop77p1, 8:33, which leads to 0c6f1e1a and so to 8:17, sdzz1. No
    // mount leads to 7d2a9b00. The features folder written above has no devices and must not be
    // mistaken for a file system.
    Write("sys/fs/btrfs/0c6f1e1a/devices/loop77p1/dev", "8:33\n");
    Write("sys/fs/btrfs/0c6f1e1a/devices/sdzz1/dev", "8:17\n");
    Write("sys/fs/btrfs/7d2a9b00/devices/nvme7n1p1/dev", "259:1\n");
    platform::DiskProvider& disks = platform::Disks();
    ASSERT_EQ(Node(1), "/dev/loop77");
    ASSERT_EQ(Node(2), "/dev/sdzz");
    const struct {
        const char* bsdName;
        const char* volumePath;
    } cases[] = {
        {"disk1s1", "/mnt/pool"},   // the device the mount names
        {"disk2s1", "/mnt/pool"},   // the other device of the same file system
        {"disk0s1", ""},            // a device of a file system that is not mounted
    };
    for (const auto& c : cases) {
        platform::DiskDescription d;
        ASSERT_TRUE(disks.Describe(c.bsdName, &d)) << c.bsdName;
        EXPECT_EQ(d.volumePath, c.volumePath) << c.bsdName;
    }
    // The mount point stays the named device's.
    EXPECT_EQ(disks.BsdNameForMountPoint("/mnt/pool"), "disk1s1");

    // A whole disk as the other device.
    Remove("sys/fs/btrfs/0c6f1e1a/devices/sdzz1");
    // 8:16 is sdzz itself, not its partition, so the mount point has to show on disk2. The tree
    // changes under a provider already in use, so Describe must read it again.
    Write("sys/fs/btrfs/0c6f1e1a/devices/sdzz/dev", "8:16\n");
    platform::DiskDescription whole;
    ASSERT_TRUE(disks.Describe("disk2", &whole));
    EXPECT_EQ(whole.volumePath, "/mnt/pool");
}

// If the source text were believed, sdzz would hold "/" and become unit 0. The number 0:40 belongs
// to no disk, so units start at 1 and sdzz comes last in name order, at 3.
TEST_F(FakeMachine, ARootMountThatOnlyNamesADeviceIsNotThatDisk)
{
    Mounts("30 1 0:40 / / rw - fuse /dev/sdzz1 rw,user_id=1000\n");
    EXPECT_EQ(Units(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Node(3), "/dev/sdzz");
}

TEST_F(FakeMachine, LeavesUnitZeroFreeWhenRootIsNoKnownDisk)
{
    // An overlay root belongs to no disk. Unit 0 is not given to the next best disk: loop77,
    // nvme7n1 and sdzz take 1, 2 and 3 in name order.
    Mounts("30 1 0:40 / / rw - overlay overlay rw\n");
    EXPECT_EQ(Units(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Node(1), "/dev/loop77");
    EXPECT_EQ(Node(3), "/dev/sdzz");
    // The path is held by the "/" mount, which has no disk behind it, so the answer is empty and
    // not a guess at some other disk.
    EXPECT_EQ(platform::Disks().BsdNameForPath("/anything"), "");
}

}  // namespace
