// The controller's tree lock: a QReadWriteLock (non-recursive) that also tells the thread
// sanitizer when it is taken and given back, since Qt's own locking is invisible to it.
// The lock is reached only through this class and its lockers, so that no taking goes
// unmarked. unlock() gives back the side the calling thread holds.
#ifndef FENNICK_APP_TREEREADWRITELOCK_H
#define FENNICK_APP_TREEREADWRITELOCK_H

#include <QReadWriteLock>
#include <QThread>

#include <atomic>

class TreeReadWriteLock {
public:
    TreeReadWriteLock();
    ~TreeReadWriteLock();
    TreeReadWriteLock(const TreeReadWriteLock&) = delete;
    TreeReadWriteLock& operator=(const TreeReadWriteLock&) = delete;

    void lockForRead();
    void lockForWrite();
    // False when `milliseconds` ran out first.
    bool tryLockForRead(int milliseconds);
    bool tryLockForWrite(int milliseconds);
    void unlock();

    // Hold a side for the life of the object.
    class ReadLocker {
    public:
        explicit ReadLocker(TreeReadWriteLock& lock) : m_lock(lock) { m_lock.lockForRead(); }
        ~ReadLocker() { m_lock.unlock(); }
        ReadLocker(const ReadLocker&) = delete;
        ReadLocker& operator=(const ReadLocker&) = delete;

    private:
        TreeReadWriteLock& m_lock;
    };
    class WriteLocker {
    public:
        explicit WriteLocker(TreeReadWriteLock& lock) : m_lock(lock) { m_lock.lockForWrite(); }
        ~WriteLocker() { m_lock.unlock(); }
        WriteLocker(const WriteLocker&) = delete;
        WriteLocker& operator=(const WriteLocker&) = delete;

    private:
        TreeReadWriteLock& m_lock;
    };

private:
    void Taken(bool read, bool attempt, bool taken);

    QReadWriteLock m_lock;
    // The thread holding the write side, else null: tells unlock() which side it gives back.
    std::atomic<Qt::HANDLE> m_writer{nullptr};
};

#endif
