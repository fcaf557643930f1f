// The disk utility and restore tool stand-ins run by hand on loop devices.
#include "BootMediaTestSupport.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>

using namespace bootmedia_test;

namespace {

QByteArray ReadNode(const QString& node, qint64 offset, qint64 size)
{
    QFile file(node);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return QByteArray();
    return file.read(size);
}

TEST(DiskutilPathTest, OnlyEngineDiskNamesAreAccepted)
{
    // "/dev/disk12s2" has to give the whole disk "disk12" and the name "disk12s2". Several refused
    // entries begin with a valid name, such as "/dev/disk3x", so matching a prefix is not enough.
    struct Case {
        const char* path;
        const char* whole;   // nullptr: refused
        const char* name;
    } const cases[] = {
        {"/dev/disk3", "disk3", "disk3"},        {"/dev/disk12s2", "disk12", "disk12s2"},
        {"/dev/", nullptr, nullptr},             {"/dev/disk", nullptr, nullptr},
        {"/dev/disk3s", nullptr, nullptr},       {"/dev/disk3x", nullptr, nullptr},
        {"/dev/rdisk3", nullptr, nullptr},       {"/dev/disk3s2/../sda", nullptr, nullptr},
        {"/dev/disk3 s2", nullptr, nullptr},     {"disk3", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        std::string whole, name;
        const bool ok = platform::ParseDiskPath(c.path, &whole, &name);
        EXPECT_EQ(c.whole != nullptr, ok) << c.path;
        // The outputs are compared only for accepted paths; the test of `c.whole` also keeps a
        // null pointer out of the string comparison when a path is wrongly accepted.
        if (ok && c.whole) {
            EXPECT_EQ(c.whole, whole) << c.path;
            EXPECT_EQ(c.name, name) << c.path;
        }
    }
}

class DiskutilAsrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString why = LoopUnavailable();
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(m_dir.isValid());
        m_volumes = m_dir.path() + QStringLiteral("/Volumes");
        ASSERT_TRUE(QDir().mkpath(m_volumes));
        // These entries are handed to the tool runs and not set in the test process, so nothing
        // has to be undone afterwards. Tests with their own disk table append another entry to a
        // copy.
        m_env = QStringList{QStringLiteral("FENNICK_VOLUMES_ROOT=") + m_volumes, QStringLiteral("FENNICK_DISK_TABLE=")};
    }
    QString Path(const char* name) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(name); }

    QTemporaryDir m_dir;
    QString m_volumes;
    QStringList m_env;
};

TEST_F(DiskutilAsrTest, DiskutilListNamesEveryDiskAndPartitionTheEngineLists)
{
    ASSERT_TRUE(MakeSparseFile(Path("gpt.img"), 32 << 20));
    // Partition 1 starts at sector 2048, which is 1 MiB with 512-byte sectors, and is 8 MiB long;
    // "2:0:0" gives partition 2 the rest. The table is written to the file before it is attached,
    // so the partitions are there for the mkfs calls.
    ASSERT_EQ(0, RunCommand(QStringLiteral("sgdisk"), {QStringLiteral("-n"), QStringLiteral("1:2048:+8M"), QStringLiteral("-n"),
                                                QStringLiteral("2:0:0"), Path("gpt.img")}).code);
    LoopStick stick(Path("gpt.img"), m_volumes);
    ASSERT_TRUE(stick.ok());
    ASSERT_EQ(0, RunCommand(QStringLiteral("mkfs.fat"), {QStringLiteral("-n"), QStringLiteral("ONE"), stick.partition(1)}).code);
    ASSERT_EQ(0, RunCommand(QStringLiteral("mkfs.exfat"), {QStringLiteral("-L"), QStringLiteral("Label Two"), stick.partition(2)}).code);

    const RunResult engine = RunCommand(QStringLiteral(TWSCAN_PATH), {QStringLiteral("disks")});
    ASSERT_EQ(0, engine.code) << engine.err.toStdString();
    QSet<QString> engineNames;
    for (const QString& line : QString::fromUtf8(engine.out).split(QLatin1Char('\n'))) {
        // Fields are separated by tabs, with the device in field 1 of a disk line and in field 2
        // of a partition line. The part after the last slash is kept, so "/dev/disk3" gives
        // "disk3", and value() yields an empty string for a missing field.
        const QStringList f = line.trimmed().split(QLatin1Char('\t'));
        if (f.value(0) == QLatin1String("disk"))
            engineNames << f.value(1).section(QLatin1Char('/'), -1);
        else if (f.value(0) == QLatin1String("partition"))
            engineNames << f.value(2).section(QLatin1Char('/'), -1);
    }
    // Lines with too few fields leave an empty name, which diskutil could never list.
    engineNames.remove(QString());

    const RunResult listed = RunCommand(ToolPath("diskutil"), {QStringLiteral("list"), QStringLiteral("-plist")}, m_env);
    ASSERT_EQ(0, listed.code);
    const QString plist = QString::fromUtf8(listed.out);
    QSet<QString> listedNames;
    const QRegularExpression id(QStringLiteral("<key>DeviceIdentifier</key>\\s*<string>([^<]*)</string>"));
    for (auto it = id.globalMatch(plist); it.hasNext();)
        listedNames << it.next().captured(1);
    // Other loop devices may come and go between the two listings: compare the system's
    // disk and the stick.
    auto ours = [&](const QSet<QString>& names) {
        QSet<QString> kept;
        // The "s" after the disk name matters: with the stick at disk1, "disk1s2" is kept but
        // "disk12" is not.
        for (const QString& name : names)
            if (name == QLatin1String("disk0") || name.startsWith(QLatin1String("disk0s")) || name == stick.disk() ||
                name.startsWith(stick.disk() + QLatin1Char('s')))
                kept << name;
        return kept;
    };
    // Without this check an engine listing that lacks the stick could pass, since the next line
    // only asks that its names be found in the other set.
    EXPECT_TRUE(ours(engineNames).contains(stick.disk()));
    // This is a subset test: diskutil may list more than the engine, but not less.
    EXPECT_TRUE(ours(listedNames).contains(ours(engineNames)));
    EXPECT_TRUE(listedNames.contains(stick.disk() + QStringLiteral("s1")));
    EXPECT_TRUE(listedNames.contains(stick.disk() + QStringLiteral("s2")));
    EXPECT_TRUE(plist.contains(QStringLiteral("<key>AllDisksAndPartitions</key>")));
    // The match includes the newline and five tabs between key and value, so a change in the
    // indentation of the plist breaks it.
    EXPECT_TRUE(plist.contains(QStringLiteral("<key>VolumeName</key>\n\t\t\t\t\t<string>Label Two</string>")));
}

TEST_F(DiskutilAsrTest, EraseThenRestoreCopiesTheImageByteForByteOntoTheSecondPartition)
{
    ASSERT_TRUE(MakeSparseFile(Path("stick.img"), 64 << 20));
    ASSERT_TRUE(MakeSparseFile(Path("base.img"), 6 << 20));
    ASSERT_EQ(0, RunCommand(QStringLiteral("mkfs.exfat"), {QStringLiteral("-L"), QStringLiteral("BASE"), Path("base.img")}).code);
    LoopStick stick(Path("stick.img"), m_volumes);
    ASSERT_TRUE(stick.ok());
    // This is the engine's name for the disk, which the tools take; the loop node behind it is
    // stick.node().
    const QString dev = QStringLiteral("/dev/") + stick.disk();

    const RunResult erase = RunCommand(ToolPath("diskutil"), {QStringLiteral("eraseDisk"), QStringLiteral("HFS+"),
                                                       QStringLiteral("TempFennick"), dev}, m_env);
    ASSERT_EQ(0, erase.code) << erase.out.toStdString() << erase.err.toStdString();
    const RunResult label = RunCommand(QStringLiteral("blkid"), {QStringLiteral("-p"), QStringLiteral("-o"), QStringLiteral("value"),
                                                          QStringLiteral("-s"), QStringLiteral("LABEL"), stick.partition(2)});
    EXPECT_EQ("TempFennick", label.out.trimmed().toStdString());

    const QStringList restore{QStringLiteral("-source"), Path("base.img"), QStringLiteral("-target"),
                              dev + QStringLiteral("s2"), QStringLiteral("-erase")};
    // Answered "n", nothing is written.
    const RunResult declined = RunCommand(ToolPath("asr"), restore, m_env, QByteArray("n\n", 2));
    EXPECT_NE(0, declined.code);
    // The label written by the erase is still there, so the declined restore did not replace the
    // file system.
    EXPECT_EQ(label.out, RunCommand(QStringLiteral("blkid"), {QStringLiteral("-p"), QStringLiteral("-o"), QStringLiteral("value"),
                                                       QStringLiteral("-s"), QStringLiteral("LABEL"), stick.partition(2)}).out);

    // The length is given because the answer contains a NUL, at which a QByteArray made from the
    // bare literal would end.
    const RunResult restored = RunCommand(ToolPath("asr"), restore, m_env, QByteArray("y\n\0", 3));
    ASSERT_EQ(0, restored.code) << restored.out.toStdString() << restored.err.toStdString();
    EXPECT_TRUE(restored.out.contains("[ny]:"));
    // Dots are counted only between "Restoring" and "Restored target", since file names elsewhere
    // in the output may contain dots too.
    const int restoring = restored.out.indexOf("Restoring");
    ASSERT_GE(restoring, 0);
    const int restored_ = restored.out.indexOf("Restored target");
    EXPECT_EQ(90, restored.out.mid(restoring, restored_ - restoring).count('.'));
    EXPECT_TRUE(restored.out.contains("100"));
    // The partition is larger than the image, so only the first 6 MiB, the size of base.img, are
    // compared.
    EXPECT_EQ(0, RunCommand(QStringLiteral("cmp"), {QStringLiteral("-n"), QString::number(6 << 20), Path("base.img"),
                                             stick.partition(2)}).code);
}

// A loop device attached for a test; detached at the end only while it still shows one
// of the test's own images, since between a detach and the next attach another user of
// loop devices may take the node.
class OwnLoop {
public:
    // The paths are compared with what the kernel reports as the backing file, so they have to be
    // absolute.
    explicit OwnLoop(QStringList images) : m_images(std::move(images)) {}
    ~OwnLoop() { Detach(); }
    // A copy would detach the same node a second time, perhaps after someone else had taken it.
    OwnLoop(const OwnLoop&) = delete;
    OwnLoop& operator=(const OwnLoop&) = delete;

    // Attaches `image` at the node the last attach used (any free node the first time).
    bool Attach(const QString& image)
    {
        // The first attach takes a free node and --show prints which one. Later attaches name that
        // node, which puts a second image exactly where the first one was, and they fail if the
        // node has been taken meanwhile.
        const RunResult r = m_node.isEmpty()
                                ? RunCommand(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image})
                                : RunCommand(QStringLiteral("losetup"), {m_node, image});
        if (r.code != 0)
            return false;
        if (m_node.isEmpty())
            m_node = QString::fromLatin1(r.out).trimmed();
        m_attached = true;
        // Brings the kernel's partition entries in line with the table of the image just attached.
        RunCommand(QStringLiteral("partx"), {QStringLiteral("-u"), m_node});
        return true;
    }
    void Detach()
    {
        // A second call does nothing, so a test can detach early and leave the destructor to cover
        // its other exits.
        if (!m_attached || !m_images.contains(Backing()))
            return;
        m_attached = false;
        // The partition entries are dropped while the image is still attached, so that none of
        // them outlives it on a node that is about to be reused.
        RunCommand(QStringLiteral("partx"), {QStringLiteral("-d"), m_node});
        RunCommand(QStringLiteral("losetup"), {QStringLiteral("-d"), m_node});
    }
    QString Backing() const
    {
        // Cutting five characters removes "/dev/", so "/dev/loop7" is looked up as "loop7". The
        // file cannot be read when nothing is attached, and the empty result then matches no image
        // of the test.
        QFile file(QStringLiteral("/sys/block/%1/loop/backing_file").arg(m_node.mid(5)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }
    QString node() const { return m_node; }
    QString Disk() const
    {
        // Searches the engine's disks for the one whose device node is this loop node, as the
        // engine's numbering need not follow that of the loop devices. The result is empty when
        // the engine does not list it.
        for (int unit : platform::Disks().WholeDiskUnits()) {
            const std::string name = "disk" + std::to_string(unit);
            if (platform::Disks().DeviceNode(name) == m_node.toStdString())
                return QString::fromStdString(name);
        }
        return QString();
    }

private:
    QStringList m_images;
    QString m_node;
    bool m_attached = false;
};

QByteArray Md5OfFile(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    // The file is fed to the hash as a stream, so large images are not loaded whole. A file that
    // cannot be opened or read gives an empty result.
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result().toHex() : QByteArray();
}

// What a tool did when the device it checked was swapped before it acted.
struct SwappedRun {
    bool swapped = false;   // false: another user of loop devices took the node (skip)
    // Stays -1 when the tool never ran to its end. As that also counts as nonzero for the callers,
    // the failure added on those paths is what makes the test fail.
    int code = -1;
    QByteArray out, err;
};

// Runs `tool` held after its check (FENNICK_STANDIN_HOLD_AFTER_CHECK); once it prints
// `marker`, `loop` is detached and `other` attached at the same node, and the tool is let
// go with `go`. A test failure is added when the tool does not get that far.
SwappedRun RunSwappedAfterCheck(OwnLoop& loop, const QString& other, const QString& tool, const QStringList& args,
                                const QString& volumes, const QString& table, const QByteArray& marker,
                                const QByteArray& go)
{
    SwappedRun run;
    // True from the start, so that a tool that does not start or never prints the marker is
    // treated as a failure and not as a reason to skip.
    run.swapped = true;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FENNICK_VOLUMES_ROOT"), volumes);
    environment.insert(QStringLiteral("FENNICK_DISK_TABLE"), table);
    environment.insert(QStringLiteral("FENNICK_STANDIN_HOLD_AFTER_CHECK"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(tool, args);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << tool.toStdString() << " did not start";
        return run;
    }
    // The output is collected across reads because the marker may arrive in pieces. The loop ends
    // with the marker, with the end of the tool, or after 60 seconds without new output.
    while (!run.out.contains(marker) && process.state() == QProcess::Running && process.waitForReadyRead(60000))
        run.out += process.readAllStandardOutput();
    if (!run.out.contains(marker)) {
        ADD_FAILURE() << "no \"" << marker.toStdString() << "\": " << run.out.toStdString()
                      << process.readAllStandardError().toStdString();
        process.kill();
        process.waitForFinished();
        return run;
    }
    loop.Detach();
    // The node now belongs to someone else, so the tool is killed while it is still held and never
    // gets to act on a foreign device.
    if (!loop.Attach(other)) {
        run.swapped = false;
        process.kill();
        process.waitForFinished();
        return run;
    }
    // The channel is closed after the answer, so a tool that reads further meets the end of its
    // input instead of waiting forever.
    process.write(go);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        ADD_FAILURE() << tool.toStdString() << " did not end";
    run.code = process.exitCode();
    run.out += process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The check sees one device; before the tool acts, another image is attached at the same
// node. Both tools must refuse, and the other image keeps every byte.
TEST_F(DiskutilAsrTest, ADeviceSwappedBetweenCheckAndActIsNotWritten)
{
    const QString first = Path("first.img"), second = Path("second.img");
    ASSERT_TRUE(MakeSparseFile(first, 32 << 20));
    ASSERT_EQ(0, RunCommand(QStringLiteral("sgdisk"), {QStringLiteral("-n"), QStringLiteral("1:2048:+4M"), QStringLiteral("-n"),
                                                QStringLiteral("2:0:0"), first}).code);
    // The second image starts as a copy, with the same size and partition table, so neither of
    // these tells the two devices apart.
    ASSERT_TRUE(QFile::copy(first, second));
    {
        QFile file(second);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Partition 1 covers 1 to 5 MiB and partition 2 follows it, so the pattern from 6 to 10
        // MiB lies inside partition 2 and makes the two images differ.
        ASSERT_TRUE(file.seek(6 << 20));
        file.write(QByteArray(4 << 20, '\x5A'));
    }
    const QByteArray secondSum = Md5OfFile(second);
    ASSERT_TRUE(MakeSparseFile(Path("base.img"), 1 << 20));

    struct Case {
        const char* what;
        QString tool;
        QStringList args;   // %1: the disk's device path
        QByteArray marker;  // printed once the check is done and the tool waits
        QByteArray go;      // what makes it go on
    } const cases[] = {
        {"erase", ToolPath("diskutil"),
         {QStringLiteral("eraseDisk"), QStringLiteral("HFS+"), QStringLiteral("TempFennick"), QStringLiteral("%1")},
         "checked", QByteArray("\n")},
        {"restore", ToolPath("asr"),
         {QStringLiteral("-source"), Path("base.img"), QStringLiteral("-target"), QStringLiteral("%1s2"),
          QStringLiteral("-erase")},
         "[ny]:", QByteArray("y\n\0", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnLoop loop({first, second});
        ASSERT_TRUE(loop.Attach(first));
        const QString disk = loop.Disk();
        ASSERT_FALSE(disk.isEmpty());
        platform::DiskIdentity identity;
        std::string error;
        // Identified while the first image is attached, so the table vouches for that one and the
        // tool's first check can pass.
        ASSERT_TRUE(platform::IdentifyDisk(disk.toStdString(), &identity, &error)) << error;
        const QString table = Path("table");
        {
            QFile file(table);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray::fromStdString(platform::FormatDiskTable({identity})));
        }
        // The tools refuse a table that others may write, as a later test shows, so the mode must
        // not be left to the umask.
        chmod(table.toUtf8().constData(), 0600);

        QStringList args = c.args;
        // A plain text replacement serves both forms: "%1" becomes "/dev/disk3" and "%1s2" becomes
        // "/dev/disk3s2".
        for (QString& arg : args)
            arg.replace(QStringLiteral("%1"), QStringLiteral("/dev/") + disk);
        const SwappedRun run = RunSwappedAfterCheck(loop, second, c.tool, args, m_volumes, table, c.marker, c.go);
        if (!run.swapped)
            GTEST_SKIP() << "another user of loop devices took " << loop.node().toStdString()
                         << " between the detach and the attach";
        EXPECT_NE(0, run.code) << run.out.toStdString();
        const QByteArray& err = run.err;
        EXPECT_TRUE(err.contains("is no longer the device that was checked")) << err.toStdString();
        // Detached before hashing, so that anything written through the device has reached the
        // image file.
        loop.Detach();
        EXPECT_EQ(secondSum.toStdString(), Md5OfFile(second).toStdString()) << "the image attached after the check was written";
    }
}

// A stick image with a GPT: partition 1 (from 1 MiB, 8 MiB long) FAT, partition 2 (from
// 9 MiB, 16 MiB long) exFAT and partition 3 (from 25 MiB, 4 MiB long) ext2, all three
// labelled `label` with the endings "F", "X" and "E". The file systems are made in files
// of their own and copied in, so that no device is needed to make it.
bool MakeThreeVolumeStick(const QString& image, const QString& scratch, const QString& label)
{
    const auto run = [](const QString& program, const QStringList& args) { return RunCommand(program, args).code == 0; };
    // The start sectors must agree with `at` in the list below: 2048, 18432 and 51200 sectors of
    // 512 bytes are 1, 9 and 25 MiB.
    if (!MakeSparseFile(image, 32 << 20) ||
        !run(QStringLiteral("sgdisk"), {QStringLiteral("-n"), QStringLiteral("1:2048:+8M"), QStringLiteral("-n"),
                                        QStringLiteral("2:18432:+16M"), QStringLiteral("-n"), QStringLiteral("3:51200:+4M"),
                                        image}))
        return false;
    const struct {
        const char* ending;
        int at, size;   // MiB
        QString mkfs;
        QStringList options;
    } volumes[] = {
        {"F", 1, 8, QStringLiteral("mkfs.fat"), {QStringLiteral("-n")}},
        {"X", 9, 16, QStringLiteral("mkfs.exfat"), {QStringLiteral("-L")}},
        {"E", 25, 4, QStringLiteral("mkfs.ext2"), {QStringLiteral("-q"), QStringLiteral("-L")}},
    };
    for (const auto& v : volumes) {
        const QString file = scratch + QLatin1Char('.') + QLatin1String(v.ending);
        // Each option list ends with the flag that takes the label, so the label has to come
        // straight after it and the file last. dd counts `seek` in blocks of 1 MiB, and
        // conv=notrunc keeps it from cutting the image off behind the copied part.
        if (!MakeSparseFile(file, qint64(v.size) << 20) ||
            !run(v.mkfs, QStringList(v.options) << label + QLatin1String(v.ending) << file) ||
            !run(QStringLiteral("dd"), {QStringLiteral("if=") + file, QStringLiteral("of=") + image, QStringLiteral("bs=1M"),
                                        QStringLiteral("seek=%1").arg(v.at), QStringLiteral("conv=notrunc"),
                                        QStringLiteral("status=none")}))
            return false;
    }
    return true;
}

QString LabelOf(const QString& node)
{
    // Probes the device directly, so a label cached for an earlier image at the same node is not
    // returned. The result is empty when there is no label or the probe fails.
    return QString::fromLatin1(RunCommand(QStringLiteral("blkid"), {QStringLiteral("-p"), QStringLiteral("-o"),
                                                                   QStringLiteral("value"), QStringLiteral("-s"),
                                                                   QStringLiteral("LABEL"), node})
                                   .out)
        .trimmed();
}

// Mounts of this test's volumes folder, taken off when the object goes (also when the
// test fails), innermost first.
struct VolumesUnmounter {
    QString volumes;
    ~VolumesUnmounter()
    {
        QFile table(QStringLiteral("/proc/self/mountinfo"));
        if (!table.open(QIODevice::ReadOnly))
            return;
        QStringList points;
        // The whole table is read before anything is unmounted, as unmounting changes it. The
        // fifth field is the mount point, and later mounts come later in the table, so prepending
        // puts them first.
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            // The slash keeps out a neighbour whose name merely begins with the same text, such as
            // "Volumes2" beside "Volumes".
            if (fields.size() > 4 && QString::fromUtf8(fields[4]).startsWith(volumes + QLatin1Char('/')))
                points.prepend(QString::fromUtf8(fields[4]));
        }
        for (const QString& point : points)
            umount2(point.toUtf8().constData(), MNT_DETACH);
    }
};

// mount and rename act on the volume they checked: an exFAT volume is mounted by its FUSE
// mounter through the node's name, an ext2 one by the kernel through the held
// descriptor's path; either way the mount is found by its device, and so renamed (where
// the tools can), remounted under the new name and unmounted again.
TEST_F(DiskutilAsrTest, MountAndRenameFindTheirMountsAgain)
{
    ASSERT_TRUE(MakeThreeVolumeStick(Path("stick.img"), Path("stick"), QStringLiteral("VOL")));
    LoopStick stick(Path("stick.img"), m_volumes);
    ASSERT_TRUE(stick.ok());
    // Declared after the stick, so it is destroyed first and the mounts are gone before the loop
    // device is detached.
    VolumesUnmounter unmounter{m_volumes};
    const struct {
        int partition;
        const char* label;
        const char* renamed;   // null: no renaming tool for it
    } cases[] = {{2, "VOLX", "EXNEW"}, {3, "VOLE", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString dev = QStringLiteral("/dev/%1s%2").arg(stick.disk()).arg(c.partition);
        const std::string node = stick.partition(c.partition).toStdString();
        const RunResult mounted = RunCommand(ToolPath("diskutil"), {QStringLiteral("mount"), dev}, m_env);
        ASSERT_EQ(0, mounted.code) << mounted.out.toStdString() << mounted.err.toStdString();
        // The whole list is compared, so a second mount of the same device would fail the test as
        // well.
        EXPECT_EQ(std::vector<std::string>{m_volumes.toStdString() + "/" + c.label}, platform::MountPointsOfDevice(node, false));
        const char* label = c.label;
        if (c.renamed) {
            const RunResult renamed =
                RunCommand(ToolPath("diskutil"), {QStringLiteral("rename"), dev, QLatin1String(c.renamed)}, m_env);
            ASSERT_EQ(0, renamed.code) << renamed.out.toStdString() << renamed.err.toStdString();
            EXPECT_EQ(std::vector<std::string>{m_volumes.toStdString() + "/" + c.renamed},
                      platform::MountPointsOfDevice(node, false));
            EXPECT_FALSE(QFileInfo::exists(m_volumes + QLatin1Char('/') + QLatin1String(c.label)))
                << "the old mount folder stays";
            // From here on the new name is the one expected on the disk, which the last check of
            // the loop reads.
            label = c.renamed;
        }
        const RunResult unmounted = RunCommand(ToolPath("diskutil"), {QStringLiteral("umount"), dev}, m_env);
        EXPECT_EQ(0, unmounted.code) << unmounted.out.toStdString() << unmounted.err.toStdString();
        EXPECT_TRUE(platform::MountPointsOfDevice(node, false).empty());
        // Read after the unmount, when the file system has been written out: EXNEW for the renamed
        // exFAT volume and VOLE for the ext2 one.
        EXPECT_EQ(QLatin1String(label), LabelOf(stick.partition(c.partition)));
    }
}

// The check sees one stick; before rename or mount acts, another image is attached at the
// same node. The tool refuses: the other image's volume keeps its label and every byte,
// and nothing of it is mounted.
TEST_F(DiskutilAsrTest, AVolumeSwappedBetweenCheckAndActIsNeitherRenamedNorMounted)
{
    const QString first = Path("first.img"), second = Path("second.img");
    ASSERT_TRUE(MakeThreeVolumeStick(first, Path("first"), QStringLiteral("ONE")));
    // Both sticks have the same layout but different labels, so a volume that was renamed by
    // mistake can be recognised.
    ASSERT_TRUE(MakeThreeVolumeStick(second, Path("second"), QStringLiteral("TWO")));
    const QByteArray secondSum = Md5OfFile(second);
    VolumesUnmounter unmounter{m_volumes};
    const struct {
        const char* what;
        QStringList args;   // %1: the volume's device path
    } cases[] = {
        {"rename an exFAT volume", {QStringLiteral("rename"), QStringLiteral("%1s2"), QStringLiteral("RENAMED")}},
        {"rename a FAT volume", {QStringLiteral("rename"), QStringLiteral("%1s1"), QStringLiteral("RENAMED")}},
        {"mount an exFAT volume (FUSE, by the node's name)", {QStringLiteral("mount"), QStringLiteral("%1s2")}},
        {"mount an ext2 volume (the kernel)", {QStringLiteral("mount"), QStringLiteral("%1s3")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OwnLoop loop({first, second});
        ASSERT_TRUE(loop.Attach(first));
        const QString disk = loop.Disk();
        ASSERT_FALSE(disk.isEmpty());

        QStringList args = c.args;
        for (QString& arg : args)
            arg.replace(QStringLiteral("%1"), QStringLiteral("/dev/") + disk);
        const SwappedRun run =
            RunSwappedAfterCheck(loop, second, ToolPath("diskutil"), args, m_volumes, QString(), "checked", "\n");
        // The node went to another user of loop devices, so nothing can be said about the tool and
        // the test is skipped rather than failed.
        if (!run.swapped)
            GTEST_SKIP() << "another user of loop devices took " << loop.node().toStdString()
                         << " between the detach and the attach";
        EXPECT_NE(0, run.code) << run.out.toStdString();
        const QByteArray& err = run.err;
        EXPECT_TRUE(err.contains("is no longer the device that was checked")) << err.toStdString();
        EXPECT_TRUE(platform::MountPointsOfDevice(loop.node().toStdString(), true).empty())
            << "the image attached after the check was mounted";
        for (const char* ending : {"F", "X", "E"}) {
            // The ending gives the partition number, so "X" is read from a node such as
            // "/dev/loop7p2" and must still say "TWOX".
            const int partition = ending[0] == 'F' ? 1 : ending[0] == 'X' ? 2 : 3;
            EXPECT_EQ(QStringLiteral("TWO") + QLatin1String(ending), LabelOf(loop.node() + QStringLiteral("p%1").arg(partition)));
        }
        // Nothing may stay mounted on the node before it is detached.
        { VolumesUnmounter now{m_volumes}; }
        // The sum covers the whole image, so it also catches writes that leave the three labels as
        // they were.
        loop.Detach();
        EXPECT_EQ(secondSum.toStdString(), Md5OfFile(second).toStdString()) << "the image attached after the check was written";
    }
}

// A btrfs file system over two sticks, mounted by its first: the mount table names only
// that one, yet the second is in use too and must not look free to erase.
TEST_F(DiskutilAsrTest, TheOtherDeviceOfAMountedBtrfsIsMounted)
{
    if (access("/usr/sbin/mkfs.btrfs", X_OK) != 0 && access("/sbin/mkfs.btrfs", X_OK) != 0)
        GTEST_SKIP() << "mkfs.btrfs (btrfs-progs) is not installed";
    // mkfs.btrfs rejects very small devices, hence larger images than in the other tests; being
    // sparse, they take little real space.
    ASSERT_TRUE(MakeSparseFile(Path("one.img"), 200 << 20));
    ASSERT_TRUE(MakeSparseFile(Path("two.img"), 200 << 20));
    LoopStick one(Path("one.img"), QString()), two(Path("two.img"), QString());
    ASSERT_TRUE(one.ok() && two.ok());
    // Mirroring both data and metadata makes each of the two devices a working part of the file
    // system.
    ASSERT_EQ(0, RunCommand(QStringLiteral("mkfs.btrfs"), {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-d"),
                                                    QStringLiteral("raid1"), QStringLiteral("-m"), QStringLiteral("raid1"),
                                                    one.node(), two.node()}).code);
    const QString point = Path("pool");
    ASSERT_TRUE(QDir().mkpath(point));
    if (RunCommand(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("btrfs"), one.node(), point}).code != 0)
        GTEST_SKIP() << "the kernel does not mount btrfs here";
    // Declared after the sticks, so on each way out the file system is unmounted before its
    // devices are detached.
    struct Unmount {
        QString point;
        ~Unmount() { testsupport::UnmountNow(point.toStdString()); }
    } unmount{point};

    const std::string expected = point.toStdString();
    // Both devices must report the same mount point, by the mount lookup and by the disk
    // description alike.
    for (const LoopStick* stick : {&one, &two}) {
        SCOPED_TRACE(stick->node().toStdString());
        EXPECT_EQ(std::vector<std::string>{expected}, platform::MountPointsOfDevice(stick->node().toStdString(), true));
        platform::DiskDescription whole;
        ASSERT_TRUE(platform::Disks().Describe(stick->disk().toStdString(), &whole));
        EXPECT_EQ(expected, whole.volumePath);
    }
    // Asked to free the second stick, the disk tool takes the file system off both.
    EXPECT_EQ(0, RunCommand(ToolPath("diskutil"), {QStringLiteral("unmountDisk"), QStringLiteral("/dev/") + two.disk()},
                            m_env).code);
    // The request named the second stick and the check looks at the first, which shows that the
    // shared mount itself is gone.
    EXPECT_TRUE(platform::MountPointsOfDevice(one.node().toStdString(), true).empty());
}

TEST_F(DiskutilAsrTest, ToolsRefuseTheSystemDiskAndADiskTheTableDoesNotVouchFor)
{
    ASSERT_TRUE(MakeSparseFile(Path("stick.img"), 32 << 20));
    {
        QFile file(Path("stick.img"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The start of the stick is filled with a pattern, so that an erase writing a partition
        // table there would change the bytes compared at the end.
        file.write(QByteArray(1 << 20, '\xA5'));
    }
    LoopStick stick(Path("stick.img"), m_volumes);
    ASSERT_TRUE(stick.ok());
    platform::DiskIdentity identity;
    std::string error;
    ASSERT_TRUE(platform::IdentifyDisk(stick.disk().toStdString(), &identity, &error)) << error;
    const QString dev = QStringLiteral("/dev/") + stick.disk();

    auto writeTable = [&](const char* name, std::vector<platform::DiskIdentity> disks, mode_t mode) {
        const QString path = Path(name);
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return the environment entry.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(platform::FormatDiskTable(disks)));
        // Closed here so that the content is on its way out of Qt's buffer before a tool reads the
        // table.
        file.close();
        chmod(path.toUtf8().constData(), mode);
        return QStringLiteral("FENNICK_DISK_TABLE=") + path;
    };
    // Each copy differs from the real identity in one field only, so a refusal shows that this
    // very field is compared.
    platform::DiskIdentity otherSerial = identity, otherSize = identity, otherAttachment = identity;
    otherSerial.serial += "x";
    otherSize.size += 512;
    otherAttachment.sequence += 1;
    // The stick comes second in the list, so the tools must look past the first entry to find it.
    const QString system = QStringLiteral("FENNICK_SYSTEM_DISK_NODES=loop999,") + stick.kernelName();
    struct Case {
        const char* what;
        QString env;
    } const cases[] = {
        {"the disk holding the system", system},
        {"a disk missing from the table", writeTable("empty", {}, 0600)},
        {"another serial", writeTable("serial", {otherSerial}, 0600)},
        {"another size", writeTable("size", {otherSize}, 0600)},
        {"another attachment", writeTable("sequence", {otherAttachment}, 0600)},
        {"a table others may write", writeTable("open", {identity}, 0666)},
    };
    const QByteArray before = ReadNode(stick.node(), 0, 1 << 20);
    for (const Case& c : cases) {
        const QStringList env = QStringList(m_env) << c.env;
        // The table with mode 0666 holds the correct identity, so in that case only its
        // permissions can be the cause of the refusal.
        const RunResult erase = RunCommand(ToolPath("diskutil"), {QStringLiteral("eraseDisk"), QStringLiteral("HFS+"),
                                                           QStringLiteral("TempFennick"), dev}, env);
        EXPECT_NE(0, erase.code) << c.what;
        EXPECT_TRUE(erase.err.contains("refused")) << c.what << ": " << erase.err.toStdString();
        // The answer "y" is supplied, so a missing confirmation cannot explain the failure; the
        // absent prompt shows that asr gave up before asking.
        const RunResult restore = RunCommand(ToolPath("asr"), {QStringLiteral("-source"), Path("stick.img"), QStringLiteral("-target"),
                                                        dev + QStringLiteral("s2"), QStringLiteral("-erase")},
                                      env, QByteArray("y\n\0", 3));
        EXPECT_NE(0, restore.code) << c.what;
        EXPECT_FALSE(restore.out.contains("[ny]:")) << c.what;
    }
    EXPECT_EQ(before, ReadNode(stick.node(), 0, 1 << 20));

    // The table that vouches for the disk as it is lets the tools act; an empty name is
    // refused without harm.
    const QStringList vouched = QStringList(m_env) << writeTable("good", {identity}, 0600);
    // Unmounting is used as the permitted action because the disk's content does not matter to it.
    EXPECT_EQ(0, RunCommand(ToolPath("diskutil"), {QStringLiteral("unmountDisk"), dev}, vouched).code);
    EXPECT_NE(0, RunCommand(ToolPath("diskutil"), {QStringLiteral("umount"), QStringLiteral("/dev/")}, vouched).code);
}

}  // namespace
