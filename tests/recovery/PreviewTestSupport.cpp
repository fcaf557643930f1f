/*
 * Builds both ends of a preview test: fake engine files and a fake preview program on one side,
 * and probes of the running preview on the other. FakeFileInfo makes its bytes from their offset,
 * and Content makes the same bytes for comparison. Bridge keeps no state of its own but switches
 * the shared preview driver on and off, so two of them alive at once would disturb each other. The
 * probes ask over the bus or read /proc, and give an empty value, 0 or uid -1 when nothing
 * answers.
 */
#include "QtWait.h"
#include "PreviewTestSupport.h"

#include "CMacPreviewControl.h"
#include "CMacPreviewObj.h"
#include "PreviewProtocol.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QProcess>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>
#include <QtEndian>

#include <cstring>
#include <functional>

#include <sys/stat.h>

namespace previewtest {

// The length must not be negative. The shift in ByteAt keeps the pattern from repeating every 256
// bytes: offset 0 gives 0, while offset 512 gives 67079 & 0xff = 7, so data read from the wrong
// block shows up.
std::string Content(long long offset, long long length)
{
    std::string out(static_cast<size_t>(length), '\0');
    for (long long i = 0; i < length; ++i)
        out[static_cast<size_t>(i)] = ByteAt(offset + i);
    return out;
}

int FakeFileInfo::ReadFile(void* buffer, int length, long long offset, int* read)
{
    {
        // Recorded before the failure checks, so Requests() lists failed and dry reads too.
        std::lock_guard<std::mutex> lock(m_lock);
        m_requests.push_back(length);
    }
    // Only the start of the read counts: one that begins before failAt and crosses it still
    // succeeds. On failure *read is left untouched.
    if (failAt >= 0 && offset >= failAt)
        return -5;
    if (dryAt >= 0 && offset >= dryAt) {
        if (read != nullptr)
            *read = 0;
        return 0;
    }
    const long long end = dryAt >= 0 ? std::min(size, dryAt) : size;
    // With size 100, dryAt 60, offset 50 and length 20, end is 60 and 10 bytes are copied. An
    // offset past the end gives 0 bytes and success.
    long long count = std::min<long long>(length, std::max<long long>(0, end - offset));
    char* out = static_cast<char*>(buffer);
    for (long long i = 0; i < count; ++i)
        out[i] = ByteAt(offset + i);
    if (read != nullptr)
        *read = static_cast<int>(count) + overReport;
    return 0;
}

std::vector<int> FakeFileInfo::Requests()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

// The script writes to a hidden .part file and renames it when complete, so RecordedLaunches,
// which matches launch.*, does not pick up a half-written list.
QString FakePreviewFolder(const std::string& dir)
{
    const QString folder = QString::fromStdString(dir);
    const QString macos = folder + "/Glimmet.app/Contents/MacOS";
    QDir().mkpath(macos);
    const QString script = macos + "/Glimmet";
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    // One file per launch, so that launches running side by side do not mix.
    file.write("#!/bin/sh\nd=\"$(dirname \"$0\")/../../..\"\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/.part.$$\"\n"
               "mv \"$d/.part.$$\" \"$d/launch.$$\"\n");
    file.close();
    ::chmod(script.toLocal8Bit().constData(), 0755);
    return folder;
}

std::vector<QStringList> RecordedLaunches(const QString& folder)
{
    std::vector<QStringList> launches;
    // Sorted by name, which is not launch order: launch.1000 comes before launch.999.
    for (const QString& name : QDir(folder).entryList({"launch.*"}, QDir::Files, QDir::Name)) {
        QFile file(folder + "/" + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString text = QString::fromUtf8(file.readAll());
        if (text.endsWith('\n'))
            text.chop(1);
        // A launch without arguments leaves an empty file, which becomes a list of one empty
        // string.
        launches.push_back(text.split('\n'));
    }
    return launches;
}

Bridge::Bridge(const QString& applicationDir, const QString& address)
{
    platform::SetApplicationDirForTests(applicationDir);
    CMacPreviewObj::getInstance()->StartBridge(address);
}

Bridge::~Bridge()
{
    CMacPreviewObj* driver = CMacPreviewObj::getInstance();
    if (driver->isPreviewAppRunning()) {
        driver->quitPreviewProcess();
        WaitFor([driver] { return !driver->isPreviewAppRunning(); });
    }
    // The preview processes are ended and reaped before the bus goes.
    for (QProcess* process : driver->findChildren<QProcess*>()) {
        // Also false for a process that has already ended, where kill does nothing. The second
        // wait reaps one that had to be killed.
        if (!process->waitForFinished(10000))
            process->kill();
        process->waitForFinished(10000);
    }
    driver->StopBridge();
    platform::SetApplicationDirForTests(QString());
}

bool Bridge::Ready() const { return Bus().isConnected(); }

QDBusConnection Bridge::Bus() const { return CMacPreviewObj::getInstance()->Poster()->Bus(); }

QMap<QString, QString> Shown(const QDBusConnection& bus)
{
    QDBusInterface standIn(previewprotocol::kGlimmetName, "/com/ostrel/Glimmet/TestHooks", "com.ostrel.GlimmetTestHooks",
                           bus);
    const QDBusReply<QString> reply = standIn.call("Shown");
    QMap<QString, QString> shown;
    if (!reply.isValid())
        return shown;
    // Only the first '=' divides: "a=b=c" gives key "a" and value "b=c".
    for (const QString& line : reply.value().split('\n', Qt::SkipEmptyParts))
        shown.insert(line.section('=', 0, 0), line.section('=', 1));
    return shown;
}

void Click(const QDBusConnection& bus, const char* button)
{
    QDBusInterface standIn(previewprotocol::kGlimmetName, "/com/ostrel/Glimmet/TestHooks", "com.ostrel.GlimmetTestHooks",
                           bus);
    standIn.call(button);
}

namespace {

quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // Without the cast a byte such as 0x89 could be sign-extended and flip the upper 24 bits.
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length field counts the data alone, while the checksum covers the type as well. The type
// must have four characters.
QByteArray Chunk(const char* type, const QByteArray& data)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), out.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(Crc32(body), crc.data());
    return out + body + crc;
}

}  // namespace

// The IDAT chunk is empty, so the file is 8 + 25 + 12 + 12 = 57 bytes whatever size it declares.
QByteArray DeclaredPng(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8;
    header[9] = 2;
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", QByteArray()) +
           Chunk("IEND", QByteArray());
}

QImage Grab(const QDBusConnection& bus)
{
    QDBusInterface hooks(previewprotocol::kGlimmetName, "/com/ostrel/Glimmet/TestHooks", "com.ostrel.GlimmetTestHooks",
                         bus);
    const QDBusReply<QByteArray> reply = hooks.call("Grab");
    return reply.isValid() ? QImage::fromData(reply.value(), "PNG") : QImage();
}

qint64 PreviewPid(const QDBusConnection& bus)
{
    if (!bus.isConnected() || bus.interface() == nullptr)
        return 0;
    const QDBusReply<uint> pid = bus.interface()->servicePid(previewprotocol::kGlimmetName);
    return pid.isValid() ? pid.value() : 0;
}

QStringList CommandLine(qint64 pid)
{
    QFile file(QString("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // Each argument ends in a NUL, so "a\0b\0" would otherwise split into three words, the last
    // one empty.
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    QStringList words;
    for (const QByteArray& word : bytes.split('\0'))
        words << QString::fromUtf8(word);
    return words;
}

uid_t ProcessUid(qint64 pid)
{
    QFile file(QString("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return static_cast<uid_t>(-1);
    for (const QByteArray& line : file.readAll().split('\n')) {
        // The line holds the real, effective, saved and filesystem ids, parted by tabs.
        // simplified() turns the tabs into single spaces, so "Uid:\t1000\t0\t0\t0" gives 1000.
        if (line.startsWith("Uid:"))
            return static_cast<uid_t>(line.mid(4).simplified().split(' ').value(0).toUInt());
    }
    return static_cast<uid_t>(-1);
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    return testsupport::WaitFor(condition, milliseconds);
}

}  // namespace previewtest
