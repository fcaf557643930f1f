#include "TreeReadWriteLock.h"

#include "ThreadMarks.h"

TreeReadWriteLock::TreeReadWriteLock()
{
    MarkLockCreated(this);
}

TreeReadWriteLock::~TreeReadWriteLock()
{
    MarkLockDestroyed(this);
}

void TreeReadWriteLock::Taken(bool read, bool attempt, bool taken)
{
    if (taken && !read)
        m_writer.store(QThread::currentThreadId(), std::memory_order_relaxed);
    MarkAfterLock(this, read, attempt, taken);
}

void TreeReadWriteLock::lockForRead()
{
    MarkBeforeLock(this, true, false);
    m_lock.lockForRead();
    Taken(true, false, true);
}

void TreeReadWriteLock::lockForWrite()
{
    MarkBeforeLock(this, false, false);
    m_lock.lockForWrite();
    Taken(false, false, true);
}

bool TreeReadWriteLock::tryLockForRead(int milliseconds)
{
    MarkBeforeLock(this, true, true);
    const bool taken = m_lock.tryLockForRead(milliseconds);
    Taken(true, true, taken);
    return taken;
}

bool TreeReadWriteLock::tryLockForWrite(int milliseconds)
{
    MarkBeforeLock(this, false, true);
    const bool taken = m_lock.tryLockForWrite(milliseconds);
    Taken(false, true, taken);
    return taken;
}

void TreeReadWriteLock::unlock()
{
    // Only the writer itself can find its own id here: while it holds the lock no reader
    // can, and it clears the id before it lets go.
    const bool read = m_writer.load(std::memory_order_relaxed) != QThread::currentThreadId();
    if (!read)
        m_writer.store(nullptr, std::memory_order_relaxed);
    MarkBeforeUnlock(this, read);
    m_lock.unlock();
    MarkAfterUnlock(this, read);
}
