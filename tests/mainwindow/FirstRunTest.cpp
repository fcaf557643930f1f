// The first-run page: opened once when the installation's "info.plist" says "FirstEnter"
// is "1", which then becomes "0"; checked with Python's own property-list reader.
#include "CMainViewSlot.h"
#include "MenuTestSupport.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace {

// Debian's own interpreter: plistlib is in its standard library (and it starts fast).
const char* Python() { return QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// Writes info.plist with Python's plistlib: the marker (a string, or none) beside a key
// the program must keep.
void WritePlist(const QString& path, const char* pythonValue)
{
    int status = -1;
    const std::string script = std::string("import plistlib,sys\n"
                                           "d={'CFBundleName':'Fennick'}\n"
                                           "v=") + pythonValue + "\n"
                               "if v is not None: d['FirstEnter']=v\n"
                               "plistlib.dump(d,open(sys.argv[1],'wb'))\n";
    testsupport::Run({Python(), "-c", script, path.toStdString()}, &status);
    ASSERT_EQ(status, 0);
}

// The file as Python reads it: "FirstEnter" and "CFBundleName", repr'd.
std::string ReadPlist(const QString& path)
{
    int status = -1;
    const std::string out = testsupport::Run(
        {Python(), "-c",
         "import plistlib,sys\nd=plistlib.load(open(sys.argv[1],'rb'))\n"
         "print(repr(d.get('FirstEnter')), repr(d.get('CFBundleName')))",
         path.toStdString()},
        &status);
    EXPECT_EQ(status, 0) << out;
    return out.substr(0, out.find_last_not_of('\n') + 1);
}

}  // namespace

TEST(FirstRun, MarkerOfOneOpensThePageOnceAndBecomesZero)
{
    menutest::MenuWorld world({{"FirstEnter", {1, ""}}});
    const QString plist = world.appDir() + "/../info.plist";
    WritePlist(plist, "'1'");
    widgettest::UrlRecorder recorder({"https"});

    CMainViewSlot::GetInstence()->SlotFirstEnter();
    EXPECT_EQ(recorder.urls, QList<QUrl>{QUrl("https://www.ostrel.com/thankyou/install-data-recovery-mac/")});
    EXPECT_EQ(ReadPlist(plist), "'0' 'Fennick'");

    CMainViewSlot::GetInstence()->SlotFirstEnter();
    EXPECT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(ReadPlist(plist), "'0' 'Fennick'");

    // An address of its own in the menu-URL file is opened instead of the built-in page.
    world.SetEntries({{"FirstEnter", {1, "https://welcome.example.com/hello"}}});
    WritePlist(plist, "'1'");
    recorder.urls.clear();
    CMainViewSlot::GetInstence()->SlotFirstEnter();
    EXPECT_EQ(recorder.urls, QList<QUrl>{QUrl("https://welcome.example.com/hello")});
}

TEST(FirstRun, AnyOtherMarkerOrAnUnflaggedEntryTouchesNothing)
{
    menutest::MenuWorld world({{"FirstEnter", {1, ""}}});
    const QString plist = world.appDir() + "/../info.plist";
    widgettest::UrlRecorder recorder({"https"});
    for (const char* value : {"'01'", "'true'", "' 1'", "'1 '", "'0'", "''", "None"}) {
        WritePlist(plist, value);
        QFile file(plist);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        CMainViewSlot::GetInstence()->SlotFirstEnter();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << value;
        EXPECT_TRUE(recorder.urls.isEmpty()) << value;
    }

    // Not offered by the menu-URL file: the marker is neither read nor written.
    world.SetEntries({{"FirstEnter", {0, ""}}});
    WritePlist(plist, "'1'");
    CMainViewSlot::GetInstence()->SlotFirstEnter();
    EXPECT_EQ(ReadPlist(plist), "'1' 'Fennick'");
    EXPECT_TRUE(recorder.urls.isEmpty());

    // No marker file at all: nothing is created.
    world.SetEntries({{"FirstEnter", {1, ""}}});
    QFile::remove(plist);
    CMainViewSlot::GetInstence()->SlotFirstEnter();
    EXPECT_FALSE(QFileInfo::exists(plist));
    EXPECT_TRUE(recorder.urls.isEmpty());
}
