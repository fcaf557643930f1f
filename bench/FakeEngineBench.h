// What the benches that drive the stand-in engine share: the loaded stand-in's manager,
// and the memory the process holds.
#ifndef FENNICK_BENCH_FAKEENGINEBENCH_H
#define FENNICK_BENCH_FAKEENGINEBENCH_H

#include "FakeEngine.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

namespace bench {

// The stand-in engine's manager once the controller has loaded it; null before.
inline fake::Manager* FakeEngine()
{
    void* handle = dlopen(FAKE_ENGINE_DIR "/Tarnwell.dylib", RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    auto instance = reinterpret_cast<PFN_FakeEngineInstance>(dlsym(handle, "FakeEngineInstance"));
    return instance ? instance() : nullptr;
}

// Memory the process holds: resident pages (the trees' nodes come from blocks of their
// own, outside the heap's bookkeeping).
inline size_t ResidentBytes()
{
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace bench

#endif
