/*
 * Starts programs through Qt by way of one process-wide launcher, which a test can swap for its
 * own.
 */
#include "DetachedLauncher.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>

namespace platform {
namespace app {
namespace {

class ProcessLauncher : public DetachedLauncher {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
        QStringList list;
        for (const std::string& argument : arguments) list << QString::fromStdString(argument);
        return QProcess::startDetached(QString::fromStdString(program), list);
    }
};

ProcessLauncher g_real;
// Null stands for g_real, so restoring the real launcher needs no access to it. The atomic covers
// only the pointer, not the life of the object behind it.
std::atomic<DetachedLauncher*> g_current{nullptr};

}  // namespace

DetachedLauncher& CurrentDetachedLauncher() {
    DetachedLauncher* launcher = g_current.load();
    return launcher ? *launcher : g_real;
}

void SetDetachedLauncherForTests(DetachedLauncher* launcher) { g_current.store(launcher); }

}  // namespace app
}  // namespace platform
