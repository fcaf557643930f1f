// Shared pieces of the preview tests: an engine record whose content is made from its
// offset (so that large files need no memory) and whose reader can be told to fail, to
// claim more than asked or to run dry; a stand-in program that records its launch
// arguments; the driver's bridge on a private bus for the life of a test; and what the
// test variant of the preview application shows.
#ifndef FENNICK_TESTS_RECOVERY_PREVIEWTESTSUPPORT_H
#define FENNICK_TESTS_RECOVERY_PREVIEWTESTSUPPORT_H

#include "StubFileInfo.h"
#include "TarnwellInterface.h"

#include <QDBusConnection>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace previewtest {

// The byte at an offset of every fake file.
inline char ByteAt(long long offset) { return static_cast<char>((offset * 131 + (offset >> 9) * 7) & 0xff); }
std::string Content(long long offset, long long length);

class FakeFileInfo final : public testsupport::StubFileInfo {
public:
    FakeFileInfo(std::string folder, std::string name, long long size)
        : StubFileInfo(std::move(folder), std::move(name), size)
    {
        deleted = true;
    }

    int ReadFile(void* buffer, int length, long long offset, int* read) override;

    // Reads at or after this offset fail with -5.
    long long failAt = -1;
    // Reads claim this many bytes more than they copy.
    int overReport = 0;
    // The reader has nothing from this offset on: a read there succeeds with no bytes,
    // and one that reaches past it ends there.
    long long dryAt = -1;
    // Each read's requested length, in order.
    std::vector<int> Requests();

private:
    std::mutex m_lock;
    std::vector<int> m_requests;
};

// A folder laid out like the main program's: <dir>/Glimmet.app/Contents/MacOS/Glimmet is
// a script that writes its arguments, one per line, to <dir>/launch.<its pid>.
// Returns <dir>.
QString FakePreviewFolder(const std::string& dir);
// The launches recorded there, each as its argument list.
std::vector<QStringList> RecordedLaunches(const QString& folder);

// The preview driver's bridge for the life of the object: on the private bus it starts
// itself, or on the bus at `address`; the preview program is looked for below
// `applicationDir`. On the way out a running preview is asked to quit and waited for,
// and the bridge is stopped. Ready() is false when dbus-daemon is missing.
class Bridge {
public:
    explicit Bridge(const QString& applicationDir, const QString& address = QString());
    ~Bridge();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;
    bool Ready() const;
    QDBusConnection Bus() const;
};

// The test variant of the preview application: what it shows ("key=value" lines as a map,
// empty when it does not answer) and a click on one of its buttons.
QMap<QString, QString> Shown(const QDBusConnection& bus);
void Click(const QDBusConnection& bus, const char* button);
// A PNG of a few dozen bytes whose header declares width x height (RGB, 8 bits).
QByteArray DeclaredPng(quint32 width, quint32 height);
// The preview's window as drawn; null when it does not answer.
QImage Grab(const QDBusConnection& bus);
// The process that owns the preview's bus name; 0 when none does.
qint64 PreviewPid(const QDBusConnection& bus);
// A process's command line and real user.
QStringList CommandLine(qint64 pid);
uid_t ProcessUid(qint64 pid);

// Runs the event loop until the condition holds or the time is up; true when it held.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 10000);

}  // namespace previewtest

#endif
