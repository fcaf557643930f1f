#include "UnreadableBytes.h"

#include "CController.h"
#include "MainWindowGlobals.h"
#include "TarnwellInterface.h"

#include <QFile>

#include <atomic>

#include <dlfcn.h>

namespace UnreadableBytes {

namespace {
std::atomic<Counter> s_forTests{nullptr};
}  // namespace

Counter EngineCounter()
{
    if (Counter counter = s_forTests.load())
        return counter;
    if (!gController)
        return nullptr;
    // Only the engine the controller has loaded already: never load a library here.
    const QByteArray path = QFile::encodeName(gController->EngineLibraryPath());
    void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    auto counter = reinterpret_cast<PFN_TarnwellThreadUnreadableBytes>(dlsym(handle, "TarnwellThreadUnreadableBytes"));
    // The controller keeps the engine loaded for the life of the process; this handle
    // only counted once more.
    dlclose(handle);
    return counter;
}

void SetCounterForTests(Counter counter)
{
    s_forTests.store(counter);
}

}  // namespace UnreadableBytes
