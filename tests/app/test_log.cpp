// The application log: rotation at the size limit, a rotation whose rename fails, and
// the start-up purge on a seeded Log folder with the clock pinned by faketime.
#include "CLogFennick.h"
#include "ExecutablePath.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <unistd.h>

namespace {

using testsupport::TempDir;

// Points the application folder at a temporary one for the life of the object.
struct AppFolder {
    TempDir dir;
    AppFolder() { platform::app::SetExecutablePathForTests(dir.file("Fennick")); }
    ~AppFolder() { platform::app::SetExecutablePathForTests(""); }
    QString log() const { return QString::fromStdString(dir.path()) + "/Log"; }
};

QStringList Files(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    return names;
}

QByteArray Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

void Seed(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

}  // namespace

TEST(ApplicationLog, RotatesOnlyPastTheLimitAndNamesFilesAsDocumented) {
    AppFolder app;
    CLogFennick log;
    ASSERT_TRUE(log.InitFolder("Log", 0, "Fennick", ".log"));  // below 1024: becomes 1024
    const QString current = log.CurrentPath();
    EXPECT_EQ(current, app.log() + "/Fennick_" + QDate::currentDate().toString("yyyyMMdd") + ".log");
    ASSERT_TRUE(QFileInfo(app.log()).isDir());

    Seed(current.toStdString(), std::string(1024, 'x'));  // exactly the limit: not rotated
    ASSERT_TRUE(log.LogExt("first"));
    EXPECT_EQ(Files(app.log()), QStringList{QFileInfo(current).fileName()});
    const QByteArray full = Read(current);
    EXPECT_TRUE(full.endsWith(": first\n")) << full.right(40).constData();
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}: first\n$")
                    .match(QString::fromUtf8(full.mid(1024))).hasMatch());

    ASSERT_TRUE(log.LogExt("second"));  // now one line past the limit: rotate first
    const QStringList names = Files(app.log());
    ASSERT_EQ(names.size(), 2) << names.join(",").toStdString();
    const QStringList rotated = names.filter(QRegularExpression("^Fennick_\\d{14}_\\d{14}\\.log\\.bak$"));
    ASSERT_EQ(rotated.size(), 1) << names.join(",").toStdString();
    EXPECT_EQ(Read(app.log() + "/" + rotated[0]), full);
    EXPECT_EQ(log.CurrentPath(), current);  // named after the day of the rotation
    EXPECT_TRUE(Read(current).endsWith(": second\n"));
    EXPECT_EQ(Read(current).count('\n'), 1);
}

TEST(ApplicationLog, LogBeforeInitFolderFailsQuietly) {
    CLogFennick log;
    EXPECT_FALSE(log.LogExt("nowhere"));
    EXPECT_FALSE(log.InitFolder("", 2048, "Fennick", ".log"));
    EXPECT_FALSE(log.InitFolder(nullptr, 2048, "Fennick", ".log"));
}

// Rotations within one second give the rotated file the same name as the one before, so
// the rename fails. The log must still keep every file near its limit and lose no line,
// instead of growing the full file and retrying the rename at every line.
TEST(ApplicationLog, FailedRotationRenameStartsAFreshFile) {
    AppFolder app;
    CLogFennick log;
    ASSERT_TRUE(log.InitFolder("Log", 1024, "Fennick", ".log"));
    // Make the first rename fail for certain: the rotated names of the next seconds exist.
    const QString current = log.CurrentPath();
    Seed(current.toStdString(), std::string(2000, 'x'));
    const QFileInfo info(current);
    const QDateTime born = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = -2; s < 30; ++s) {
        const QString name = "Fennick_" + born.toString("yyyyMMddhhmmss") + "_" +
                             now.addSecs(s).toString("yyyyMMddhhmmss") + ".log.bak";
        QDir(app.log()).mkdir(name);
    }

    const QString line = QString(100, 'y');
    const int count = 120;
    for (int i = 0; i < count; ++i) ASSERT_TRUE(log.LogExt(line + QString::number(i)));

    EXPECT_EQ(QFileInfo(current).size(), 2000) << "the full file kept growing";
    int lines = 0;
    std::set<QString> seen;
    for (const QString& name : Files(app.log())) {
        const QByteArray bytes = Read(app.log() + "/" + name);
        if (name == info.fileName()) continue;
        EXPECT_LE(bytes.size(), 1024 + 200) << name.toStdString();
        for (const QByteArray& text : bytes.split('\n'))
            if (!text.isEmpty()) seen.insert(QString::fromUtf8(text.mid(text.indexOf(": ") + 2)));
        lines += bytes.count('\n');
    }
    EXPECT_EQ(lines, count);
    EXPECT_EQ(static_cast<int>(seen.size()), count);
}

namespace {

struct PurgeRun {
    TempDir dir;
    std::string logDir() const { return dir.file("Log"); }
    std::string Run(int days, const std::string& backup) {
        // The clock stands still at this time for the probe process.
        testsupport::ScopedEnv asan("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0");
        int status = -1;
        std::string errors;
        std::string out = testsupport::Run({"faketime", "-f", "2026-03-10 12:00:00", APP_PROBE_PATH, "log", dir.path(),
                                            std::to_string(days), backup, "1", "after purge"},
                                           &status, std::string(), &errors);
        EXPECT_EQ(status, 0) << errors;
        return out;
    }
};

}  // namespace

TEST(ApplicationLog, PurgeDeletesOnlyTheProgramsOwnOutdatedFiles) {
    if (!testsupport::HaveTool("faketime")) GTEST_SKIP() << "faketime is not installed";
    PurgeRun run;
    ASSERT_EQ(QDir().mkpath(QString::fromStdString(run.logDir())), true);
    struct Case {
        const char* name;
        bool kept;
    };
    const Case cases[] = {
        {"Fennick_20260302.log", false},                          // 8 days back
        {"Fennick_20260303.log", true},                           // 7 days back: kept
        {"Fennick_20260301091502_20260302100000.log.bak", false}, // rotated, dated by creation
        {"Fennick_20260303091502_20260304100000.log.bak", true},
        {"Fennick_20260220_101500123.log", false},                // begun after a failed rotation
        {"Tarnwell.log", true},                                   // the engine's own log
        {"Tarnwell_1.log", true},
        {"Wickmere_20260101.log", true},                          // another program's: same date place
        {"Fennick_20260101.txt", true},                           // not our suffix
        {"Fennick_20260101.log.old", true},
        {"Fennick_2026-01-01.log", true},
        {"notes_20260101.log", true},
    };
    for (const Case& c : cases) Seed(run.logDir() + "/" + c.name, std::string("seed ") + c.name);

    const std::string current = run.Run(7, "-");
    EXPECT_EQ(current, run.logDir() + "/Fennick_20260310.log\n");
    for (const Case& c : cases) EXPECT_EQ(QFile::exists(QString::fromStdString(run.logDir() + "/" + c.name)), c.kept) << c.name;
    const QString text = QString::fromUtf8(Read(QString::fromStdString(run.logDir() + "/Fennick_20260310.log")));
    EXPECT_TRUE(text.contains("2026-03-10 12:00:00.000: Process KeepDays(7), begin...."));
    EXPECT_TRUE(text.contains("No Backup delete outdate file(Fennick_20260302.log):(true)"));
    EXPECT_FALSE(text.contains("Wickmere"));
    EXPECT_TRUE(text.contains("Process KeepDays end."));
}

TEST(ApplicationLog, PurgeWithBackupKeepsTheSourceWhenNoCopySucceeded) {
    if (!testsupport::HaveTool("faketime")) GTEST_SKIP() << "faketime is not installed";
    PurgeRun run;
    const std::string backup = run.dir.file("Backup");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(run.logDir())));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(backup)));
    const std::string moved = "Fennick_20260201.log";      // copied under its own name
    const std::string second = "Fennick_20260202.log";     // its name exists there: copied with a time
    const std::string stuck = "Fennick_20260203.log";      // both copies fail: stays
    for (const std::string& name : {moved, second, stuck}) Seed(run.logDir() + "/" + name, "content of " + name);
    Seed(backup + "/" + second, "older backup");
    Seed(backup + "/" + stuck, "older backup");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(backup + "/" + stuck + "2026-03-10 12:00:00")));

    run.Run(7, backup);

    EXPECT_FALSE(QFile::exists(QString::fromStdString(run.logDir() + "/" + moved)));
    EXPECT_EQ(Read(QString::fromStdString(backup + "/" + moved)), QByteArray(("content of " + moved).c_str()));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(run.logDir() + "/" + second)));
    EXPECT_EQ(Read(QString::fromStdString(backup + "/" + second + "2026-03-10 12:00:00")),
              QByteArray(("content of " + second).c_str()));
    EXPECT_EQ(Read(QString::fromStdString(backup + "/" + second)), QByteArray("older backup"));
    EXPECT_EQ(Read(QString::fromStdString(run.logDir() + "/" + stuck)), QByteArray(("content of " + stuck).c_str()));

    const QString text = QString::fromUtf8(Read(QString::fromStdString(run.logDir() + "/Fennick_20260310.log")));
    EXPECT_TRUE(text.contains(QString("First Backup delete outdate file(%1):(true)").arg(QString::fromStdString(moved))));
    EXPECT_TRUE(text.contains(QString("Sencond Backup delete outdate file(%1):(true)").arg(QString::fromStdString(second))));
    EXPECT_TRUE(text.contains(QString("Sencond Backup copy outdate file(%1):(false)").arg(QString::fromStdString(stuck))));
    EXPECT_TRUE(text.contains(QString("Sencond Backup delete outdate file(%1):(false)").arg(QString::fromStdString(stuck))));
}

TEST(ApplicationLog, KeepDaysRunsOnceAndNotBeforeInitFolder) {
    AppFolder app;
    CLogFennick log;
    log.KeepDays(7, QString());  // no InitFolder yet: nothing at all
    EXPECT_FALSE(QFileInfo::exists(app.log()));
    ASSERT_TRUE(log.InitFolder("Log", 4096, "Fennick", ".log"));
    log.KeepDays(7, QString());
    log.KeepDays(7, QString());
    EXPECT_EQ(Read(log.CurrentPath()).count("Process KeepDays(7), begin...."), 1);
}

// The log folder's files are reached without following links: a link planted as the day's
// file, as the name a rotation moves to, or under an outdated name for the purge leaves
// its target as it was.
TEST(ApplicationLog, PlantedLinksAreNotFollowed) {
    AppFolder app;
    TempDir elsewhere;
    const std::string target = elsewhere.file("target");
    Seed(target, "untouched\n");
    CLogFennick log;
    ASSERT_TRUE(log.InitFolder("Log", 1024, "Fennick", ".log"));
    const std::string current = log.CurrentPath().toStdString();

    ASSERT_EQ(symlink(target.c_str(), current.c_str()), 0);
    EXPECT_FALSE(log.LogExt("through the link"));
    EXPECT_EQ(Read(QString::fromStdString(target)), QByteArray("untouched\n"));

    // A second name of another file is refused as well.
    ASSERT_EQ(unlink(current.c_str()), 0);
    ASSERT_EQ(link(target.c_str(), current.c_str()), 0);
    EXPECT_FALSE(log.LogExt("through the second name"));
    EXPECT_EQ(Read(QString::fromStdString(target)), QByteArray("untouched\n"));
    ASSERT_EQ(unlink(current.c_str()), 0);

    // A full file is rotated; a link already under the rotated name stays a link.
    Seed(current, std::string(2000, 'x'));
    const QDateTime now = QDateTime::currentDateTime();
    QStringList planted;
    for (int s = -2; s < 30; ++s) {
        // Any creation stamp: the link names cover the seconds around now.
        const QString stamp = now.addSecs(s).toString("yyyyMMddhhmmss");
        for (const QString& born : {QFileInfo(QString::fromStdString(current)).lastModified().toString("yyyyMMddhhmmss"), stamp}) {
            const QString name = app.log() + "/Fennick_" + born + "_" + stamp + ".log.bak";
            if (!planted.contains(name) && symlink(target.c_str(), name.toUtf8().constData()) == 0) planted << name;
        }
    }
    ASSERT_TRUE(log.LogExt("after the full file"));
    EXPECT_EQ(Read(QString::fromStdString(target)), QByteArray("untouched\n"));
    for (const QString& name : planted) EXPECT_TRUE(QFileInfo(name).isSymLink()) << name.toStdString();

    // The purge copies no link's target into the backup folder; a link is not its file.
    const std::string outdated = app.log().toStdString() + "/Fennick_20200101.log";
    ASSERT_EQ(symlink(target.c_str(), outdated.c_str()), 0);
    const std::string backup = app.dir.file("Backup");
    log.KeepDays(7, QString::fromStdString(backup));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(backup + "/Fennick_20200101.log")));
    EXPECT_EQ(Read(QString::fromStdString(target)), QByteArray("untouched\n"));
}

// Text from outside (names read from disks) cannot forge log lines: every control
// character is written escaped and each call stays one line.
TEST(ApplicationLog, ControlCharactersStayOnOneLine) {
    AppFolder app;
    CLogFennick log;
    ASSERT_TRUE(log.InitFolder("Log", 0x500000, "Fennick", ".log"));
    ASSERT_TRUE(log.LogExt(QString::fromUtf8("saved a\n2026-01-01 00:00:00.000: forged\r\x1b[2J\tb\xc2\x85\xe2\x80\xa8.jpg")));
    ASSERT_TRUE(log.Log("plain\nsecond"));
    const QByteArray text = Read(log.CurrentPath());
    EXPECT_EQ(text.count('\n'), 2) << text.constData();
    EXPECT_TRUE(text.contains("saved a\\n2026-01-01 00:00:00.000: forged\\x0d\\x1b[2J\\x09b\\x85\\u2028.jpg\n"))
        << text.constData();
    EXPECT_TRUE(text.endsWith("plain\\nsecond\n"));
}
