// The stick layout: what lands where on the restored volume, and that links planted on
// the volume are never followed.
#include "StickLayout.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// Parent folders are made first because opening a QFile for writing does not create them. A failed
// ASSERT here leaves only this helper, so the calling test carries on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The marker text makes an absent file differ from an empty one and shows up readably in a failed
// comparison.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// One temporary folder holds the sources (MacPE, host), the target (Volume) and a folder named
// outside that layout must never touch.
class StickLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString pe = Path("MacPE/");
        // Each file's content is its own name, so a test can tell which source ended up under a
        // destination name.
        for (const char* name : {"rc.install", "rc_v13.install", ".disk_label", ".disk_label_2x", ".disk_label.contentDetails"})
            WriteFile(pe + QLatin1String(name), QByteArray("from ") + name);
        WriteFile(pe + QStringLiteral("Wickmere.app/Contents/MacOS/Wickmere"), "copier");
        WriteFile(Path("host/AGL.framework/Versions/A/AGL"), "framework");
        for (const char* folder : {"System/Library/Frameworks", "System/Library/CoreServices", "private/etc",
                                   "Applications", "Library/Preferences"})
            QDir().mkpath(Volume(folder));
        // Planted so that its removal by the layout can be observed.
        WriteFile(Volume("System/Library/CoreServices/Installer Progress.app/Contents/Info.plist"), "installer");
        WriteFile(Path("outside/keep"), "outside");
        m_sources.macPeFolder = Path("MacPE");
        m_sources.framework = Path("host/AGL.framework");
        m_sources.languagePreference = "[General]\nCurrentLanguage=German\n";
        m_sources.hasLanguagePreference = true;
    }
    QString Path(const char* name) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(name); }
    QString Volume(const char* name) const { return Path("Volume/") + QLatin1String(name); }
    // Returns the failures; an empty list means the layout reported none. The callback's text is
    // dropped.
    QStringList LayOut()
    {
        return LayOutStick(Path("Volume"), m_sources, [](const QString&) {});
    }

    QTemporaryDir m_dir;
    StickLayoutSources m_sources;
};

TEST_F(StickLayoutTest, TheVolumeGetsEveryItemInItsPlace)
{
    // The second round runs over the result of the first, so rc.install must also be overwritten:
    // it holds "from rc.install", then "from rc_v13.install" under the same name.
    for (bool v13 : {false, true}) {
        m_sources.startScriptV13 = v13;
        EXPECT_TRUE(LayOut().isEmpty());
        EXPECT_EQ(v13 ? "from rc_v13.install" : "from rc.install", ReadFile(Volume("private/etc/rc.install")));
    }
    EXPECT_EQ("framework", ReadFile(Volume("System/Library/Frameworks/AGL.framework/Versions/A/AGL")));
    EXPECT_FALSE(QFileInfo::exists(Volume("System/Library/CoreServices/Installer Progress.app")));
    EXPECT_EQ("copier", ReadFile(Volume("Applications/Wickmere.app/Contents/MacOS/Wickmere")));
    EXPECT_EQ(m_sources.languagePreference, ReadFile(Volume(kStickLanguagePreference)));
    EXPECT_EQ("from .disk_label.contentDetails", ReadFile(Volume("System/Library/CoreServices/.disk_label.contentDetails")));

    // A host without the framework: skipped, not a failure.
    m_sources.framework = Path("host/None.framework");
    EXPECT_TRUE(LayOut().isEmpty());
}

TEST_F(StickLayoutTest, LinksPlantedOnTheVolumeAreNotFollowed)
{
    const QString outside = Path("outside");
    struct Case {
        const char* link;   // on the volume, replaced by a link to the outside folder or file
        // With a file link, a write that followed it would change the content of keep instead of
        // adding an entry to the folder.
        bool toFile;
        bool fails;         // the item it stands in for cannot be done
    } const cases[] = {
        {"private/etc", false, true},
        {"Applications", false, true},
        {"System/Library/CoreServices/Installer Progress.app", false, false},  // the link itself goes
        {"System/Library/CoreServices/.disk_label", true, false},              // replaced by a file
        {"private/etc/rc.install", true, false},
    };
    for (const Case& c : cases) {
        // Both trees are rebuilt for each case, since the previous one left a link and a finished
        // layout behind. SetUp is called by hand because the framework runs it only once per test.
        QDir(Path("Volume")).removeRecursively();
        QDir(outside).removeRecursively();
        SetUp();
        const QString link = Volume(c.link);
        // The name must be free or symlink fails. The three folder cases have a real folder here;
        // the two file cases have nothing yet.
        QDir(link).removeRecursively();
        QFile::remove(link);
        const QString target = c.toFile ? outside + QStringLiteral("/keep") : outside;
        ASSERT_EQ(0, symlink(target.toUtf8().constData(), link.toUtf8().constData())) << c.link;
        const QStringList failures = LayOut();
        EXPECT_EQ(c.fails, !failures.isEmpty()) << c.link << ": " << failures.join(QLatin1Char('|')).toStdString();
        // Hidden entries are listed too, so a dot file such as .disk_label written through a link
        // would be noticed.
        EXPECT_EQ(QStringList{QStringLiteral("keep")}, QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << c.link;
        // The listing cannot reveal an overwritten keep, so its content is compared as well.
        EXPECT_EQ("outside", ReadFile(outside + QStringLiteral("/keep"))) << c.link;
        // An absent path also passes, which covers the installer app whose link is simply removed.
        // Where the item fails, the link's fate is left open.
        if (!c.fails) {
            EXPECT_FALSE(QFileInfo(link).isSymLink()) << c.link;
        }
    }
}

}  // namespace
