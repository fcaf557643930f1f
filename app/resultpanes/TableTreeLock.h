// The GUI thread's hold on the controller's result trees while a file list reads them or
// writes their check states: the read or the write side of the controller's tree lock,
// waited for a bounded time only (the GUI thread never waits for good), and the check
// writes that need the write side. Without a controller nothing is held and nothing is
// written.
#ifndef FENNICK_RESULTPANES_TABLETREELOCK_H
#define FENNICK_RESULTPANES_TABLETREELOCK_H

#include "TreeViewType.h"

#include <QString>

class CController;
class IFileInfo;

class TableTreeLock {
public:
    enum Side { Read, Write };
    // How long the GUI thread waits for the lock before it gives up.
    static constexpr int kWaitMs = 2000;

    TableTreeLock(CController* controller, Side side);
    ~TableTreeLock();
    TableTreeLock(const TableTreeLock&) = delete;
    TableTreeLock& operator=(const TableTreeLock&) = delete;

    // False when the wait ran out; then nothing may be read or written.
    bool Held() const { return m_bHeld; }

    // Check writes (write side only). Each recomputes the ancestors from their children:
    // all unchecked 0, all checked 2, else 1.
    // The first direct child folder of `folder` named exactly `name` and its whole subtree
    // take `state`; nothing changes when there is none.
    void SetFolderState(TREEVIEWTYPE* folder, int state, const QString& name);
    // The first direct child file node of `folder` with that record takes `state`; the
    // folder and its ancestors are recomputed also when there is none.
    void SetFileState(TREEVIEWTYPE* folder, int state, const IFileInfo* file);
    // The folder and its whole subtree take `state`; its ancestors are recomputed.
    void SetSubtreeState(TREEVIEWTYPE* folder, int state);

private:
    CController* m_pController;
    bool m_bHeld = false;
    bool m_bLocked = false;
};

#endif
