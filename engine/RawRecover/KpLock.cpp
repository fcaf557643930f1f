#include "KpLock.h"

#include <cerrno>
#include <ctime>
#include <new>

CKpLock::CKpLock() {
    pthread_mutexattr_init(&m_attr);
    pthread_mutexattr_settype(&m_attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_mutex, &m_attr);
}

CKpLock::~CKpLock() {
    pthread_mutex_destroy(&m_mutex);
    pthread_mutexattr_destroy(&m_attr);
}

void CKpLock::Lock() {
    pthread_mutex_lock(&m_mutex);
}

void CKpLock::Unlock() {
    pthread_mutex_unlock(&m_mutex);
}

event_t* event_create(bool manualReset, bool initiallySignalled) {
    event_t* event = new (std::nothrow) event_t;
    if (!event) return nullptr;
    event->bSignalled = initiallySignalled ? 1 : 0;
    event->bManualReset = manualReset ? 1 : 0;
    if (pthread_mutex_init(&event->mutex, nullptr) != 0) {
        delete event;
        return nullptr;
    }
    pthread_condattr_t attr;
    bool made = pthread_condattr_init(&attr) == 0;
    if (made) {
        made = pthread_condattr_setclock(&attr, CLOCK_MONOTONIC) == 0 &&
               pthread_cond_init(&event->cond, &attr) == 0;
        pthread_condattr_destroy(&attr);
    }
    if (!made) {
        pthread_mutex_destroy(&event->mutex);
        delete event;
        return nullptr;
    }
    return event;
}

int event_wait(event_t* event) {
    if (!event || pthread_mutex_lock(&event->mutex) != 0) return -1;
    int result = 0;
    while (!event->bSignalled) {
        if (pthread_cond_wait(&event->cond, &event->mutex) != 0) {
            result = -1;
            break;
        }
    }
    if (result == 0 && !event->bManualReset) event->bSignalled = 0;
    if (pthread_mutex_unlock(&event->mutex) != 0) return -1;
    return result;
}

int event_timedwait(event_t* event, long milliseconds) {
    if (!event) return -1;
    if (milliseconds < 0) milliseconds = 0;
    struct timespec until;
    if (clock_gettime(CLOCK_MONOTONIC, &until) != 0) return -1;
    until.tv_sec += milliseconds / 1000;
    until.tv_nsec += (milliseconds % 1000) * 1000000L;
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    if (pthread_mutex_lock(&event->mutex) != 0) return -1;
    int result = 0;
    while (!event->bSignalled) {
        int rc = pthread_cond_timedwait(&event->cond, &event->mutex, &until);
        if (rc == ETIMEDOUT) {
            result = event->bSignalled ? 0 : 1;
            break;
        }
        if (rc != 0) {
            result = -1;
            break;
        }
    }
    if (result == 0 && !event->bManualReset) event->bSignalled = 0;
    if (pthread_mutex_unlock(&event->mutex) != 0) return -1;
    return result;
}

int event_set(event_t* event) {
    if (!event || pthread_mutex_lock(&event->mutex) != 0) return -1;
    event->bSignalled = 1;
    int rc = event->bManualReset ? pthread_cond_broadcast(&event->cond) : pthread_cond_signal(&event->cond);
    if (pthread_mutex_unlock(&event->mutex) != 0) return -1;
    return rc == 0 ? 0 : -1;
}

int event_reset(event_t* event) {
    if (!event || pthread_mutex_lock(&event->mutex) != 0) return -1;
    event->bSignalled = 0;
    return pthread_mutex_unlock(&event->mutex) == 0 ? 0 : -1;
}

void event_destroy(event_t* event) {
    if (!event) return;
    pthread_cond_destroy(&event->cond);
    pthread_mutex_destroy(&event->mutex);
    delete event;
}
