/*
 * Takes one side of the controller's tree lock on construction and gives it back on destruction,
 * so the hold lasts as long as the object. The setters work under that hold: nodes change first,
 * then the controller recomputes the states above, which derive from them. Each setter returns
 * untouched when nothing is held.
 */
#include "TableTreeLock.h"

#include "CController.h"

TableTreeLock::TableTreeLock(CController* controller, Side side) : m_pController(controller)
{
    // Counts as held so that callers carry on, while m_bLocked stays false and the destructor
    // unlocks nothing.
    if (!controller) {
        m_bHeld = true;
        return;
    }
    TreeReadWriteLock& lock = controller->TreeLock();
    m_bLocked = side == Read ? lock.tryLockForRead(kWaitMs) : lock.tryLockForWrite(kWaitMs);
    m_bHeld = m_bLocked;
}

TableTreeLock::~TableTreeLock()
{
    if (m_bLocked)
        m_pController->TreeLock().unlock();
}

void TableTreeLock::SetFolderState(TREEVIEWTYPE* folder, int state, const QString& name)
{
    if (!m_bHeld || !m_pController || !folder)
        return;
    for (int i = 0; i < folder->listChild.size(); ++i) {
        TREEVIEWTYPE* child = folder->listChild.value(i);
        // A file node of the same name is passed over.
        if (child->IsFileNode() || child->strName != name)
            continue;
        m_pController->SetOriginalDataStateRecursion(child, state);
        m_pController->SetOriginalDataParentNodeState(folder);
        return;
    }
}

void TableTreeLock::SetFileState(TREEVIEWTYPE* folder, int state, const IFileInfo* file)
{
    if (!m_bHeld || !m_pController || !folder)
        return;
    for (int i = 0; i < folder->listChild.size(); ++i) {
        TREEVIEWTYPE* child = folder->listChild.value(i);
        if (child->IsFileNode() && child->pFileInfo == file) {
            child->nCheckState = state;
            break;
        }
    }
    m_pController->SetOriginalDataParentNodeState(folder);
}

void TableTreeLock::SetSubtreeState(TREEVIEWTYPE* folder, int state)
{
    if (!m_bHeld || !m_pController || !folder)
        return;
    m_pController->SetOriginalDataStateRecursion(folder, state);
    // A root has no ancestors to recompute.
    if (folder->pParent)
        m_pController->SetOriginalDataParentNodeState(folder);
}
