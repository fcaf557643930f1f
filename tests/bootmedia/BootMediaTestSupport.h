// Loop-device sticks and tool runs for the boot media tests.
#ifndef FENNICK_TESTS_BOOTMEDIA_SUPPORT_H
#define FENNICK_TESTS_BOOTMEDIA_SUPPORT_H

#include "DiskIdentity.h"
#include "Disks.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace bootmedia_test {

// SYSTEM_TOOLS_DIR has to be a string literal, since it is joined with the slash at compile time.
inline QString ToolPath(const char* tool) { return QStringLiteral(SYSTEM_TOOLS_DIR "/") + QLatin1String(tool); }

// The code keeps its -1 both for a program that never started and for one that ended by a signal,
// so a test for 0 covers these too.
struct RunResult {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program with extra environment variables and bytes on its standard input.
inline RunResult RunCommand(const QString& program, const QStringList& args, const QStringList& env = {},
                     const QByteArray& input = QByteArray())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the first equals sign splits a pair: "A=b=c" sets A to "b=c". A name that is already in
    // the inherited environment is replaced.
    for (const QString& pair : env)
        environment.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    process.start(program, args);
    RunResult result;
    if (!process.waitForStarted())
        return result;
    // Closing the channel after the write gives the program its end of input. Without it a tool
    // that reads until the end would wait until the timeout.
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Why the machine cannot run the loop-device tests; empty when it can.
inline QString LoopUnavailable()
{
    // The checks stop at the first thing that is missing, and that one alone is named in the
    // reason.
    if (geteuid() != 0)
        return QStringLiteral("needs root to attach loop devices");
    for (const char* tool : {"/usr/sbin/losetup", "/usr/bin/partx", "/usr/sbin/sgdisk", "/usr/sbin/mkfs.exfat",
                             "/usr/sbin/mount.exfat-fuse", "/usr/sbin/exfatlabel", "/usr/sbin/mkfs.fat"})
        if (access(tool, X_OK) != 0)
            return QStringLiteral("%1 is missing").arg(QLatin1String(tool));
    if (access("/dev/fuse", R_OK | W_OK) != 0)
        return QStringLiteral("FUSE (/dev/fuse) is missing");
    if (access("/dev/loop-control", R_OK | W_OK) != 0)
        return QStringLiteral("no loop devices");
    return QString();
}

// An image file attached to a loop device for the life of the object; its partitions
// are added and removed with partx, and whatever is mounted from it in `volumes` is
// unmounted first.
class LoopStick {
public:
    // Attaches the image to the first free loop device, whose node losetup prints, then looks up
    // the disk name the program uses for that node. A failed attach leaves both names empty, and
    // ok() tells the caller.
    LoopStick(const QString& image, const QString& volumes) : m_volumes(volumes)
    {
        const RunResult r = RunCommand(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image});
        m_node = QString::fromLatin1(r.out).trimmed();
        if (r.code != 0 || m_node.isEmpty()) {
            m_node.clear();
            return;
        }
        RunCommand(QStringLiteral("partx"), {QStringLiteral("-u"), m_node});
        // The kernel's loop number and the program's disk number are independent, so each whole
        // disk is compared by its device node. Without a match m_disk stays empty.
        for (int unit : platform::Disks().WholeDiskUnits()) {
            const std::string name = "disk" + std::to_string(unit);
            if (platform::Disks().DeviceNode(name) == m_node.toStdString())
                m_disk = QString::fromStdString(name);
        }
    }
    ~LoopStick()
    {
        // The order matters: a mounted partition keeps its device busy, so mounts go first, then
        // the partition nodes, then the loop device. A stick whose disk name was not found is
        // still detached, because only m_node is asked.
        Unmount();
        if (!m_node.isEmpty()) {
            RunCommand(QStringLiteral("partx"), {QStringLiteral("-d"), m_node});
            RunCommand(QStringLiteral("losetup"), {QStringLiteral("-d"), m_node});
        }
    }
    LoopStick(const LoopStick&) = delete;
    LoopStick& operator=(const LoopStick&) = delete;

    // Can be called before the destructor as well. With a volumes folder set, only mount points
    // whose path starts with it are unmounted; an empty one selects every mount point found.
    void Unmount()
    {
        if (m_node.isEmpty())
            return;
        for (const std::string& point : platform::MountPointsOfDevice(m_node.toStdString(), true))
            if (m_volumes.isEmpty() || QString::fromStdString(point).startsWith(m_volumes))
                testsupport::UnmountNow(point);
    }
    bool ok() const { return !m_node.isEmpty() && !m_disk.isEmpty(); }
    QString node() const { return m_node; }                 // /dev/loopN
    // Cuts the five characters of "/dev/", so "/dev/loop3" gives "loop3".
    QString kernelName() const { return m_node.mid(5); }    // loopN
    QString disk() const { return m_disk; }                 // diskN
    // Partition 2 of /dev/loop3 is "/dev/loop3p2"; the "p" is needed because the device name
    // itself ends in a digit.
    QString partition(int n) const { return m_node + QStringLiteral("p%1").arg(n); }

private:
    QString m_node;
    QString m_disk;
    QString m_volumes;
};

// An existing file is emptied first, and growing it writes no data: the result reads as zeros and
// takes hardly any disk space where the file system supports holes.
inline bool MakeSparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

}  // namespace bootmedia_test

#endif
