// Property lists: read what Python's plistlib writes, write what plistlib and plistutil
// read, and the reader's rules for odd documents.
#include "PListParser.h"
#include "PListSerializer.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::TempDir;

// The buffer is handed over unopened, like the QFile in ReadsWhatPlistlibWrites, so both rely on
// parsePList opening the device itself.
QVariant ParseText(const QByteArray& text) {
    QBuffer buffer;
    buffer.setData(text);
    return PListParser::parsePList(&buffer);
}

// The body goes in as it is, without escaping, so callers pass finished XML; whatever element it
// starts with becomes the root value.
QByteArray Wrap(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

// The same value, built on both sides: 2^40, text outside ASCII, bytes, dates, nesting.
const char* kPythonValue = R"PY(
import datetime, plistlib, sys
value = {
    "size": 2**40, "negative": -(2**40), "small": 7, "max": 2**63 - 1,
    "name": "Caf\u00e9 \u65e5\u672c \U0001F600 <&>",
    "bytes": bytes(range(256)),
    "when": datetime.datetime(2020, 1, 2, 3, 4, 5),
    "flag": True, "off": False,
    "nested": {"list": [1, "two", {"three": [2**33, b"\x00\x01"]}], "empty": {}},
}
)PY";

// Has to be kept in step with kPythonValue by hand: a key or value changed on one side only fails
// both plistlib tests. QVariantMap sorts its keys, so the order of the entries here is free.
QVariantMap CppValue() {
    QByteArray bytes;
    // Every byte value occurs once, including zero and bytes that are not valid UTF-8, so the data
    // must survive as bytes and not as text.
    for (int i = 0; i < 256; ++i) bytes.append(char(i));
    // The cast comes before the shift because 2^33 does not fit an int. The length 2 is given
    // because the literal starts with a zero byte, where a plain C string would end.
    QVariantMap inner{{"three", QVariantList{QVariant(qlonglong(1) << 33), QByteArray("\x00\x01", 2)}}};
    return QVariantMap{
        {"size", qlonglong(1) << 40},
        {"negative", -(qlonglong(1) << 40)},
        {"small", 7},
        {"max", std::numeric_limits<qlonglong>::max()},
        {"name", QString::fromUtf8("Caf\u00e9 \u65e5\u672c \U0001F600 <&>")},
        {"bytes", bytes},
        {"when", QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC)},
        {"flag", true},
        {"off", false},
        {"nested", QVariantMap{{"list", QVariantList{1, "two", inner}}, {"empty", QVariantMap()}}},
    };
}

}  // namespace

// The file comes from plistlib alone, so a mistake shared by this project's reader and writer
// cannot hide here.
TEST(PropertyList, ReadsWhatPlistlibWrites) {
    if (!testsupport::HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    int status = -1;
    std::string errors;
    // The dump call is appended to the shared value text, and the path travels as an argument, so
    // it needs no quoting inside the script.
    testsupport::Run({"python3", "-c", std::string(kPythonValue) + "plistlib.dump(value, open(sys.argv[1], 'wb'))\n", dir.file("in.plist")},
                     &status, std::string(), &errors);
    ASSERT_EQ(status, 0) << errors;
    QFile file(QString::fromStdString(dir.file("in.plist")));
    const QVariantMap read = PListParser::parsePList(&file).toMap();
    const QVariantMap expected = CppValue();
    // Both key lists are sorted, so they compare directly. This also catches an extra key, which
    // the loop over the expected keys would not visit.
    ASSERT_EQ(read.keys(), expected.keys());
    for (const QString& key : expected.keys()) EXPECT_EQ(read[key], expected[key]) << key.toStdString();
    EXPECT_EQ(read["size"].toLongLong(), 1099511627776LL);
    // QDateTime equality compares moments, so a local time for the same instant would pass the
    // loop above; the time zone needs its own check.
    EXPECT_EQ(read["when"].toDateTime().timeSpec(), Qt::UTC);
}

// Two independent readers judge the written file: plistlib compares values, then plistutil
// converts the file to binary and back to XML.
TEST(PropertyList, WritesWhatPlistlibAndPlistutilRead) {
    if (!testsupport::HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("out.plist"));
    ASSERT_TRUE(PListSerializer::WriteRecordPList(CppValue(), path));

    int status = -1;
    std::string errors;
    // Prints one line for each key, such as "size True int". A key lost in writing gives None from
    // get, which compares unequal and prints False.
    const std::string out = testsupport::Run(
        {"python3", "-c",
         std::string(kPythonValue) + "read = plistlib.load(open(sys.argv[1], 'rb'))\n"
                                     "for k in value:\n"
                                     "    print(k, read.get(k) == value[k], type(read.get(k)).__name__)\n",
         dir.file("out.plist")},
        &status, std::string(), &errors);
    ASSERT_EQ(status, 0) << errors;
    EXPECT_EQ(out.find("False"), std::string::npos) << out;
    // The type matters because Python holds 2**40 equal to the same number as a float. This line
    // also proves that the loop printed something, which the absence of "False" alone would not.
    EXPECT_NE(out.find("size True int"), std::string::npos) << out;

    // The skip leaves the test here, after the plistlib half has run; failures recorded above
    // still count.
    if (!testsupport::HaveTool("plistutil")) GTEST_SKIP() << "plistutil is not installed";
    testsupport::Run({"plistutil", "-i", dir.file("out.plist"), "-o", dir.file("out.bin"), "-f", "bin"}, &status);
    ASSERT_EQ(status, 0);
    // The XML searched below is produced by plistutil from its own binary file, so it shows what
    // that tool understood and not merely what was written.
    const std::string xml = testsupport::Run({"plistutil", "-i", dir.file("out.bin"), "-f", "xml"}, &status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(xml.find("<integer>1099511627776</integer>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<integer>9223372036854775807</integer>"), std::string::npos);
    // The escapes are the UTF-8 bytes of the name, for example c3 a9 for the accented e. The three
    // markup characters must come back as entities.
    EXPECT_NE(xml.find("Caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80 &lt;&amp;&gt;"), std::string::npos) << xml;
}

TEST(PropertyList, ReaderRules) {
    // Not well-formed: an empty map, never an invalid value.
    for (const QByteArray& broken : {QByteArray(), QByteArray("<plist><dict><key>a</key>")}) {
        // The first input is empty, the second breaks off after a key inside an open dict; callers
        // can use toMap on either result without a special case.
        const QVariant value = ParseText(broken);
        EXPECT_EQ(value.type(), QVariant::Map);
        EXPECT_TRUE(value.toMap().isEmpty());
    }
    // A key stays in force until the next one, so a second value replaces the first: 1 is stored
    // under "a", then 2.
    EXPECT_EQ(ParseText(Wrap("<dict><key>a</key><integer>1</integer><integer>2</integer></dict>")).toMap(),
              (QVariantMap{{"a", 2}}));
    // A value before any key is dropped, and a key without a value makes no entry.
    EXPECT_TRUE(ParseText(Wrap("<dict><integer>1</integer><key>b</key></dict>")).toMap().isEmpty());
    // The root need not be a dict, and neither the other version number nor the missing XML
    // declaration is refused.
    EXPECT_EQ(ParseText("<plist version=\"2.0\"><string>x</string></plist>"), QVariant("x"));

    struct Integer {
        const char* text;
        QVariant value;
    };
    // The type follows the size: 2147483647 is still an int, one more becomes a qlonglong, and
    // 2^64 - 1 needs a qulonglong. Surrounding blanks are ignored. Text that is no decimal number,
    // or lies outside these ranges, such as 2^64, gives int 0.
    const Integer integers[] = {
        {" -12 ", QVariant(-12)},
        {"0x10", QVariant(0)},
        {"2147483647", QVariant(2147483647)},
        {"2147483648", QVariant(qlonglong(2147483648LL))},
        {"1099511627776", QVariant(qlonglong(1099511627776LL))},
        {"18446744073709551615", QVariant(qulonglong(18446744073709551615ULL))},
        {"18446744073709551616", QVariant(0)},
        {"-9223372036854775809", QVariant(0)},
        {"many", QVariant(0)},
    };
    for (const Integer& c : integers) {
        const QVariant value = ParseText(Wrap(QByteArray("<integer>") + c.text + "</integer>"));
        // Compared separately because QVariant equality converts between number types: an int 0
        // and a qlonglong 0 would count as equal.
        EXPECT_EQ(value.type(), c.value.type()) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }

    EXPECT_EQ(ParseText(Wrap("<real>0.1</real>")), QVariant(0.1f));
    // Line breaks and tabs inside the data are skipped: AAEC decodes to bytes 0, 1, 2 and AwQF to
    // 3, 4, 5.
    EXPECT_EQ(ParseText(Wrap("<data>\n\t\tAAEC\n\t\tAwQF\n\t</data>")).toByteArray(), QByteArray("\x00\x01\x02\x03\x04\x05", 6));
    EXPECT_EQ(ParseText(Wrap("<date>2020-01-02T03:04:05Z</date>")).toDateTime(),
              QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_FALSE(ParseText(Wrap("<date>yesterday</date>")).toDateTime().isValid());
    // An unknown element keeps its place in the array as an invalid value, so the entries after it
    // do not shift: true stays at index 2.
    const QVariantList list = ParseText(Wrap("<array><string>a</string><bogus>b</bogus><true/></array>")).toList();
    ASSERT_EQ(list.size(), 3);
    EXPECT_FALSE(list[1].isValid());
    EXPECT_EQ(list[2], QVariant(true));
}

TEST(PropertyList, WriterLayoutAndFailures) {
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("small.plist"));
    // The keys are given out of order on purpose of the layout check below: the map sorts them, so
    // "a" is written before "b".
    ASSERT_TRUE(PListSerializer::WriteRecordPList(QVariantMap{{"b", true}, {"a", "x"}, {"skipped", QStringList{"s"}}}, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC '-//Apple//DTD PLIST 1.0//EN'"))
        << text.constData();
    // Pins the exact layout: one space of indent for each level, one element on each line, and
    // true as an empty element.
    EXPECT_NE(text.indexOf("<plist version=\"1.0\">\n <dict>\n  <key>a</key>\n  <string>x</string>\n  <key>b</key>\n  <true/>\n </dict>\n</plist>\n"), -1)
        << text.constData();
    EXPECT_EQ(text.indexOf("skipped"), -1);  // a value without a form goes with its key

    // The parent folder does not exist; the writer must report that and, as the next line checks,
    // not create the folder.
    EXPECT_FALSE(PListSerializer::WriteRecordPList(QVariantMap{{"a", 1}}, QString::fromStdString(dir.file("missing/x.plist"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("missing"))));
}
