#include "OwnedProcess.h"

namespace platform {
namespace app {

OwnedProcess::~OwnedProcess() { End(); }

bool OwnedProcess::End(int waitMs)
{
    if (state() == QProcess::NotRunning)
        return true;
    if (state() == QProcess::Starting && !waitForStarted(waitMs)) {
        // It never came up: nothing runs that could be asked.
        if (state() == QProcess::NotRunning)
            return true;
    }
    terminate();
    if (waitForFinished(waitMs))
        return true;
    kill();
    // A killed process ends at once; the wait only collects it.
    waitForFinished(-1);
    return false;
}

}  // namespace app
}  // namespace platform
