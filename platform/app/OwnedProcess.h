// A program started by this one that must not outlive its owner. When the object goes
// (its parent is deleted, or the program quits), a program still running is asked to end
// (SIGTERM), given a short while, then killed, and always reaped: nothing of ours keeps
// running behind the program's back, and no zombie or warning is left.
#ifndef FENNICK_PLATFORM_APP_OWNEDPROCESS_H
#define FENNICK_PLATFORM_APP_OWNEDPROCESS_H

#include <QProcess>

namespace platform {
namespace app {

class OwnedProcess : public QProcess {
public:
    // How long a program asked to end may take before it is killed.
    static constexpr int kEndWaitMs = 2000;

    explicit OwnedProcess(QObject* parent = nullptr) : QProcess(parent) {}
    ~OwnedProcess() override;

    // Ends the program as the destructor does, waiting at most `waitMs` after asking it;
    // true when it ended by itself (or was not running).
    bool End(int waitMs = kEndWaitMs);
};

}  // namespace app
}  // namespace platform

#endif
