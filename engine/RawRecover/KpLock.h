// Two small thread primitives of the raw scan: CKpLock, a recursive mutex that makes
// each seek-and-read of the carving one step, and event_t, a signal that one thread
// sets and another waits for (auto-reset wakes one waiter and clears itself;
// manual-reset stays set and wakes every waiter until it is reset).
#ifndef TARNWELL_KPLOCK_H
#define TARNWELL_KPLOCK_H

#include <pthread.h>

class CKpLock {
public:
    CKpLock();
    ~CKpLock();
    CKpLock(const CKpLock&) = delete;
    CKpLock& operator=(const CKpLock&) = delete;

    void Lock();
    void Unlock();

private:
    pthread_mutex_t m_mutex;
    pthread_mutexattr_t m_attr;
};

// Holds a CKpLock for the life of the object.
class CKpLockGuard {
public:
    explicit CKpLockGuard(CKpLock& lock) : m_lock(lock) { m_lock.Lock(); }
    ~CKpLockGuard() { m_lock.Unlock(); }
    CKpLockGuard(const CKpLockGuard&) = delete;
    CKpLockGuard& operator=(const CKpLockGuard&) = delete;

private:
    CKpLock& m_lock;
};

struct event_t {
    unsigned char bSignalled;
    unsigned char bManualReset;
    pthread_mutex_t mutex;
    pthread_cond_t cond;
};

// A new event, or null when memory, the mutex or the condition cannot be made.
event_t* event_create(bool manualReset, bool initiallySignalled);
// Blocks until signalled, then clears the signal unless manual-reset: 0, or -1 on a
// mutex or condition error (or a null event).
int event_wait(event_t* event);
// The same with a time-out in milliseconds from now: 0 when signalled, 1 on time-out,
// -1 on error. The time-out runs on a steady clock, so setting the wall clock neither
// shortens nor stretches it.
int event_timedwait(event_t* event, long milliseconds);
// Signals: wakes every waiter of a manual-reset event, one waiter otherwise. 0 or -1.
int event_set(event_t* event);
// Clears the signal. 0 or -1.
int event_reset(event_t* event);
// Destroys condition, mutex and the event; null is ignored.
void event_destroy(event_t* event);

#endif
