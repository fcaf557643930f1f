// Hand-over points between threads that the thread sanitizer cannot see by itself: Qt is
// not built with it, so the order that Qt's event queue and thread joins establish is
// invisible to it. Release marks the point before a hand-over, acquire the point after
// it, on the same address. Both do nothing in other builds.
#ifndef FENNICK_RESULTPANES_THREADMARKS_H
#define FENNICK_RESULTPANES_THREADMARKS_H

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
inline void MarkHandOver(const void* address) { __tsan_release(const_cast<void*>(address)); }
inline void MarkTakeOver(const void* address) { __tsan_acquire(const_cast<void*>(address)); }
#else
inline void MarkHandOver(const void*) {}
inline void MarkTakeOver(const void*) {}
#endif

#endif
