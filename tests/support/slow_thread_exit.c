/* Preloaded into a program a test starts (LD_PRELOAD; ASAN_OPTIONS=verify_asan_link_order=0
 * in a sanitizer build): the end of each thread named FENNICK_HOLD_THREAD (the name the
 * kernel shows for it) is held for FENNICK_HOLD_MS milliseconds in its thread-exit
 * cleanup, before the cleanup of every key made after this library's (Qt's per-thread
 * data among them), as a busy machine may hold it. On standard error it says "held NAME"
 * for each thread it held, and "key deleted while ending: NAME" when a key was
 * deleted meanwhile: that key's cleanup is then skipped for the thread. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

static pthread_key_t g_key;
static atomic_int g_holding;

static void say(const char* what, const char* name) {
    char line[96];
    int length = snprintf(line, sizeof(line), "%s%s\n", what, name);
    if (length > 0 && write(2, line, (size_t)length) < 0) return;
}

static void hold(void* value) {
    (void)value;
    const char* wanted = getenv("FENNICK_HOLD_THREAD");
    char name[17] = {0};
    prctl(PR_GET_NAME, name, 0, 0, 0);
    if (wanted == NULL || strcmp(name, wanted) != 0) return;
    const char* text = getenv("FENNICK_HOLD_MS");
    long ms = text ? atol(text) : 500;
    struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    atomic_fetch_add(&g_holding, 1);
    say("held ", name);
    while (nanosleep(&pause, &pause) != 0) {
    }
    atomic_fetch_sub(&g_holding, 1);
}

__attribute__((constructor)) static void make_key(void) { pthread_key_create(&g_key, hold); }

/* Every thread gets a value for the key as it starts, so that its cleanup runs. */
struct start {
    void* (*routine)(void*);
    void* argument;
};

static void* started(void* given) {
    struct start start = *(struct start*)given;
    free(given);
    pthread_setspecific(g_key, (void*)1);
    return start.routine(start.argument);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*), void* argument) {
    typedef int (*create_fn)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static create_fn next;
    if (next == NULL) next = (create_fn)dlsym(RTLD_NEXT, "pthread_create");
    struct start* start = malloc(sizeof(*start));
    if (start == NULL) return next(thread, attributes, routine, argument);
    start->routine = routine;
    start->argument = argument;
    int failed = next(thread, attributes, started, start);
    if (failed) free(start);
    return failed;
}

int pthread_key_delete(pthread_key_t key) {
    typedef int (*delete_fn)(pthread_key_t);
    static delete_fn next;
    if (next == NULL) next = (delete_fn)dlsym(RTLD_NEXT, "pthread_key_delete");
    if (atomic_load(&g_holding) > 0) say("key deleted while ending: ", getenv("FENNICK_HOLD_THREAD"));
    return next(key);
}
