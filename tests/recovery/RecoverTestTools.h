// Small helpers several of the saving tests share: an action run once a condition holds,
// ticking and sizing a result tree built by hand, and a mebibyte.
#ifndef FENNICK_TESTS_RECOVERY_RECOVERTESTTOOLS_H
#define FENNICK_TESTS_RECOVERY_RECOVERTESTTOOLS_H

#include "TarnwellInterface.h"
#include "TreeViewType.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace recovertools {

inline constexpr long long MiB = 1024 * 1024;

// Runs `action` once `ready` holds, looking every few milliseconds from whatever event
// loop is running (the modal loops of the dialogs included).
inline void When(std::function<bool()> ready, std::function<void()> action)
{
    auto* timer = new QTimer;
    timer->setInterval(3);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, action]() {
        if (!ready())
            return;
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

// Ticks a node and everything below it.
inline void TickAll(TREEVIEWTYPE& node)
{
    node.nCheckState = Qt::Checked;
    for (int i = 0; i < node.listChild.size(); ++i)
        TickAll(node.listChild[i]);
}

// The bytes of the records at and below a node.
inline long long TotalOf(const TREEVIEWTYPE& node)
{
    long long total = node.pFileInfo ? node.pFileInfo->GetSize() : 0;
    for (const TREEVIEWTYPE& child : node.listChild)
        total += TotalOf(child);
    return total;
}

}  // namespace recovertools

#endif
