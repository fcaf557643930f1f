// A plain, non-recursive mutex object: the scan controller's lock and the lock of the
// "Lost Location" branch are such objects.
#ifndef FENNICK_APP_MRTAUTOMUTEX_H
#define FENNICK_APP_MRTAUTOMUTEX_H

#include <pthread.h>

namespace MRT {

class CAutoMutex {
public:
    CAutoMutex();
    virtual ~CAutoMutex();
    CAutoMutex(const CAutoMutex&) = delete;
    CAutoMutex& operator=(const CAutoMutex&) = delete;

    // The POSIX results: 0 on success.
    virtual int Lock();
    virtual int Unlock();

private:
    pthread_mutex_t m_mutex;
};

// Holds a CAutoMutex for the life of the object.
class CAutoLock {
public:
    explicit CAutoLock(CAutoMutex& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~CAutoLock() { m_mutex.Unlock(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    CAutoMutex& m_mutex;
};

}  // namespace MRT

#endif
