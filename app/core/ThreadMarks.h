// Hand-over points between threads that the thread sanitizer cannot see by itself: Qt is
// not built with it, so the order that Qt's event queue, thread joins and locks establish
// is invisible to it. Release marks the point before a hand-over, acquire the point after
// it, on the same address. The lock marks describe a reader-writer lock that Qt implements
// (taken for reading or writing, given back), so that the sanitizer orders its holders as
// it would those of a lock of its own: readers after writers and writers after everyone,
// but readers not after each other. All marks do nothing in other builds.
#ifndef FENNICK_CORE_THREADMARKS_H
#define FENNICK_CORE_THREADMARKS_H

#if defined(__SANITIZE_THREAD__)
#define FENNICK_THREAD_MARKS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define FENNICK_THREAD_MARKS 1
#endif
#endif

#if defined(FENNICK_THREAD_MARKS)
#include <sanitizer/tsan_interface.h>

inline void MarkHandOver(const void* address) { __tsan_release(const_cast<void*>(address)); }
inline void MarkTakeOver(const void* address) { __tsan_acquire(const_cast<void*>(address)); }

inline unsigned LockMarkFlags(bool read, bool attempt)
{
    return (read ? __tsan_mutex_read_lock : 0u) | (attempt ? __tsan_mutex_try_lock : 0u);
}
inline void MarkLockCreated(const void* lock) { __tsan_mutex_create(const_cast<void*>(lock), __tsan_mutex_not_static); }
inline void MarkLockDestroyed(const void* lock) { __tsan_mutex_destroy(const_cast<void*>(lock), __tsan_mutex_not_static); }
inline void MarkBeforeLock(const void* lock, bool read, bool attempt)
{
    __tsan_mutex_pre_lock(const_cast<void*>(lock), LockMarkFlags(read, attempt));
}
inline void MarkAfterLock(const void* lock, bool read, bool attempt, bool taken)
{
    __tsan_mutex_post_lock(const_cast<void*>(lock),
                           LockMarkFlags(read, attempt) | (taken ? 0u : __tsan_mutex_try_lock_failed), 0);
}
inline void MarkBeforeUnlock(const void* lock, bool read)
{
    __tsan_mutex_pre_unlock(const_cast<void*>(lock), read ? __tsan_mutex_read_lock : 0u);
}
inline void MarkAfterUnlock(const void* lock, bool read)
{
    __tsan_mutex_post_unlock(const_cast<void*>(lock), read ? __tsan_mutex_read_lock : 0u);
}
#else
inline void MarkHandOver(const void*) {}
inline void MarkTakeOver(const void*) {}
inline void MarkLockCreated(const void*) {}
inline void MarkLockDestroyed(const void*) {}
inline void MarkBeforeLock(const void*, bool, bool) {}
inline void MarkAfterLock(const void*, bool, bool, bool) {}
inline void MarkBeforeUnlock(const void*, bool) {}
inline void MarkAfterUnlock(const void*, bool) {}
#endif

#endif
