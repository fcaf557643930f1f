// Shared by the controller's tests: the fake engine's state, waiting for worker threads
// with the GUI thread's events delivered, and a printed form of a result tree.
#ifndef FENNICK_TESTS_APP_CONTROLLERSUPPORT_H
#define FENNICK_TESTS_APP_CONTROLLERSUPPORT_H

#include "QtWait.h"
#include "CController.h"
#include "FakeEngine.h"
#include "ThreadMarks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QThread>

#include <dlfcn.h>

#include <functional>
#include <string>

namespace controllertest {

// The fake engine that a controller has loaded from FAKE_ENGINE_DIR.
inline fake::Manager* FakeEngine()
{
    void* handle = dlopen(FAKE_ENGINE_DIR "/Tarnwell.dylib", RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    auto instance = reinterpret_cast<PFN_FakeEngineInstance>(dlsym(handle, "FakeEngineInstance"));
    dlclose(handle);
    return instance ? instance() : nullptr;
}

// Delivers queued events until the condition holds (or about ten seconds have passed).
using testsupport::WaitFor;

// Waits for a worker thread to end, then delivers what it queued for the GUI thread.
inline void Finish(QThread* thread)
{
    if (thread) {
        thread->wait();
        MarkTakeOver(thread);   // a worker ends with a hand-over mark; Qt's join is invisible to the sanitizer
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// One line per node, indented by depth: folders "name (count)", file nodes "- file
// name" from their record.
inline std::string Dump(const TREEVIEWTYPE& node, int depth = 0)
{
    std::string out(static_cast<size_t>(depth) * 2, ' ');
    if (node.pFileInfo)
        out += std::string("- ") + node.pFileInfo->GetFileNameA();
    else
        out += node.strName.toStdString() + " (" + std::to_string(node.nFileCount) + ")";
    out += "\n";
    for (const TREEVIEWTYPE& child : node.listChild)
        out += Dump(child, depth + 1);
    return out;
}

// The direct child of that name; null when there is none.
inline const TREEVIEWTYPE* Child(const TREEVIEWTYPE& node, const QString& name)
{
    for (const TREEVIEWTYPE& child : node.listChild) {
        if (!child.pFileInfo && child.strName == name)
            return &child;
    }
    return nullptr;
}

}  // namespace controllertest

#endif
