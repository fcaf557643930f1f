#include "ThumbnailerConfinement.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the seccomp filter reads system-call arguments as little-endian words"
#endif

namespace thumbnailconfinement {
namespace {

// ---- Landlock ---------------------------------------------------------------------
// Spelled out here: the kernel may know more of it than the installed headers do.
constexpr uint32_t kLandlockCreateRulesetVersion = 1u << 0;
// File-system rights: ABI 1 has the first 13; 2 adds REFER, 3 TRUNCATE, 5 IOCTL_DEV.
constexpr uint64_t kFsRightsAbi1 = (1ull << 13) - 1;
constexpr uint64_t kFsRefer = 1ull << 13;
constexpr uint64_t kFsTruncate = 1ull << 14;
constexpr uint64_t kFsIoctlDev = 1ull << 15;
// Network rights (ABI 4): binding and connecting TCP ports.
constexpr uint64_t kNetBindAndConnectTcp = (1ull << 0) | (1ull << 1);
// Scopes (ABI 6): abstract unix sockets and signals outside the domain.
constexpr uint64_t kScopeAbstractSocketsAndSignals = (1ull << 0) | (1ull << 1);

struct LandlockRulesetAttr {
    uint64_t handledAccessFs;
    uint64_t handledAccessNet;
    uint64_t scoped;
};

// A ruleset that handles every right the kernel knows and grants none of them.
bool ConfineWithLandlock()
{
#if defined(__NR_landlock_create_ruleset) && defined(__NR_landlock_restrict_self)
    const long abi = ::syscall(__NR_landlock_create_ruleset, nullptr, 0, kLandlockCreateRulesetVersion);
    if (abi < 1)
        return false;
    LandlockRulesetAttr attr = {kFsRightsAbi1, 0, 0};
    size_t size = offsetof(LandlockRulesetAttr, handledAccessNet);
    if (abi >= 2)
        attr.handledAccessFs |= kFsRefer;
    if (abi >= 3)
        attr.handledAccessFs |= kFsTruncate;
    if (abi >= 4) {
        attr.handledAccessNet = kNetBindAndConnectTcp;
        size = offsetof(LandlockRulesetAttr, scoped);
    }
    if (abi >= 5)
        attr.handledAccessFs |= kFsIoctlDev;
    if (abi >= 6) {
        attr.scoped = kScopeAbstractSocketsAndSignals;
        size = sizeof attr;
    }
    const long ruleset = ::syscall(__NR_landlock_create_ruleset, &attr, size, 0);
    if (ruleset < 0)
        return false;
    const bool restricted = ::syscall(__NR_landlock_restrict_self, ruleset, 0) == 0;
    ::close(static_cast<int>(ruleset));
    return restricted;
#else
    return false;
#endif
}

// ---- seccomp ----------------------------------------------------------------------
#if defined(__x86_64__)
constexpr uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
#define THUMBNAILER_NO_SECCOMP 1
#endif

#ifndef THUMBNAILER_NO_SECCOMP
constexpr uint32_t kNrOffset = offsetof(struct seccomp_data, nr);
constexpr uint32_t kArchOffset = offsetof(struct seccomp_data, arch);
constexpr uint32_t kArg0Low = offsetof(struct seccomp_data, args);
constexpr uint32_t kArg0High = kArg0Low + 4;
constexpr uint32_t kArg2Low = kArg0Low + 2 * sizeof(uint64_t);

constexpr uint32_t Refuse(int error) { return SECCOMP_RET_ERRNO | (static_cast<uint32_t>(error) & SECCOMP_RET_DATA); }

class Filter {
public:
    void Load(uint32_t offset) { m_code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset)); }
    void Return(uint32_t action) { m_code.push_back(BPF_STMT(BPF_RET | BPF_K, action)); }
    void Jump(uint16_t op, uint32_t value, uint8_t ifTrue, uint8_t ifFalse)
    {
        m_code.push_back(BPF_JUMP(BPF_JMP | op | BPF_K, value, ifTrue, ifFalse));
    }
    // The call `nr` ends in `action`.
    void Answer(long nr, uint32_t action)
    {
        Jump(BPF_JEQ, static_cast<uint32_t>(nr), 0, 1);
        Return(action);
    }
    // The call `nr` is let through when its first argument is `self` (a process id), and
    // fails with EPERM otherwise. Leaves the argument loaded: every path returns.
    void OnlyOnSelf(long nr, uint32_t self)
    {
        Jump(BPF_JEQ, static_cast<uint32_t>(nr), 0, 6);
        Load(kArg0High);
        Jump(BPF_JEQ, 0, 0, 2);
        Load(kArg0Low);
        Jump(BPF_JEQ, self, 1, 0);
        Return(Refuse(EPERM));
        Return(SECCOMP_RET_ALLOW);
    }
    // The call `nr` is let through unless its protection (third argument) asks for
    // executable memory.
    void NotExecutable(long nr)
    {
        Jump(BPF_JEQ, static_cast<uint32_t>(nr), 0, 4);
        Load(kArg2Low);
        Jump(BPF_JSET, PROT_EXEC, 0, 1);
        Return(Refuse(EPERM));
        Return(SECCOMP_RET_ALLOW);
    }
    std::vector<sock_filter>& Code() { return m_code; }

private:
    std::vector<sock_filter> m_code;
};

// The calls the decoder's work needs once it is confined, let through as they come:
// reading and writing the descriptors it has (its socket) and the event descriptors and
// pipes of its threads and of the sanitizers' checks, memory (its mapping calls are
// checked below), futexes, threads' bookkeeping and their end, its own ids, clocks,
// sleeps and timers, its own signals, and what a library reads of the machine through
// the kernel without a file (processors, memory, random bytes).
const long kAllowed[] = {
    __NR_read, __NR_write, __NR_readv, __NR_writev, __NR_close, __NR_ppoll, __NR_pipe2, __NR_eventfd2,
#ifdef __NR_poll
    __NR_poll,
#endif
#ifdef __NR_pipe
    __NR_pipe,
#endif
#ifdef __NR_eventfd
    __NR_eventfd,
#endif
    __NR_brk, __NR_munmap, __NR_mremap, __NR_madvise,
    __NR_futex, __NR_set_robust_list, __NR_rseq, __NR_exit, __NR_exit_group, __NR_restart_syscall,
    __NR_gettid, __NR_getpid, __NR_getuid, __NR_geteuid, __NR_getgid, __NR_getegid, __NR_getrusage,
#ifdef __NR_getrlimit
    __NR_getrlimit,
#endif
    __NR_clock_gettime, __NR_clock_getres, __NR_gettimeofday, __NR_clock_nanosleep, __NR_nanosleep,
    __NR_sched_yield, __NR_setitimer, __NR_getitimer,
#ifdef __NR_time
    __NR_time,
#endif
#ifdef __NR_alarm
    __NR_alarm,
#endif
#ifdef __NR_pause
    __NR_pause,
#endif
    __NR_rt_sigaction, __NR_rt_sigprocmask, __NR_rt_sigreturn, __NR_rt_sigsuspend, __NR_sigaltstack,
    __NR_sched_getaffinity, __NR_sysinfo, __NR_getrandom,
};

// The calls refused with EACCES, as a missing permission would: whatever opens a file
// by its name. (Every other call outside kAllowed is refused with EPERM.)
const long kOpens[] = {
#ifdef __NR_open
    __NR_open,
#endif
#ifdef __NR_creat
    __NR_creat,
#endif
#ifdef __NR_uselib
    __NR_uselib,
#endif
    __NR_openat,
#ifdef __NR_openat2
    __NR_openat2,
#endif
    __NR_open_by_handle_at, __NR_name_to_handle_at,
#ifdef __NR_open_tree
    __NR_open_tree,
#endif
    // open_tree_attr, newer than the installed headers; the number is the same on
    // every architecture.
    467,
};

bool ConfineWithSeccomp()
{
    const uint32_t self = static_cast<uint32_t>(::getpid());
    Filter f;
    // A call in another calling convention (32-bit calls on a 64-bit kernel) has other
    // numbers: none is let through.
    f.Load(kArchOffset);
    f.Jump(BPF_JEQ, kArch, 1, 0);
    f.Return(Refuse(EPERM));
    f.Load(kNrOffset);
#if defined(__x86_64__)
    // x32 calls: the same architecture, their numbers above this bit.
    f.Jump(BPF_JGE, 0x40000000u, 0, 1);
    f.Return(Refuse(ENOSYS));
#endif
    for (const long nr : kAllowed)
        f.Answer(nr, SECCOMP_RET_ALLOW);
    // Memory, but no executable memory: the program and its libraries are all loaded.
    f.NotExecutable(__NR_mmap);
    f.NotExecutable(__NR_mprotect);
    f.NotExecutable(__NR_pkey_mprotect);
    // clone makes a thread, or nothing. clone3 hides its flags in memory the filter
    // cannot read: it "does not exist", and the C library starts its threads with clone
    // instead.
    f.Jump(BPF_JEQ, static_cast<uint32_t>(__NR_clone), 0, 4);
    f.Load(kArg0Low);
    f.Jump(BPF_JSET, CLONE_THREAD, 0, 1);
    f.Return(SECCOMP_RET_ALLOW);
    f.Return(Refuse(EPERM));
#ifdef __NR_clone3
    f.Answer(__NR_clone3, Refuse(ENOSYS));
#endif
    // Signals only for itself (for kill, "0" would be the whole process group).
    f.OnlyOnSelf(__NR_kill, self);
    f.OnlyOnSelf(__NR_tgkill, self);
    f.OnlyOnSelf(__NR_rt_sigqueueinfo, self);
    f.OnlyOnSelf(__NR_rt_tgsigqueueinfo, self);
    // Its own limits ("0" is the caller), read or lowered.
    f.Jump(BPF_JEQ, static_cast<uint32_t>(__NR_prlimit64), 0, 7);
    f.Load(kArg0High);
    f.Jump(BPF_JEQ, 0, 0, 4);
    f.Load(kArg0Low);
    f.Jump(BPF_JEQ, 0, 1, 0);
    f.Jump(BPF_JEQ, self, 0, 1);
    f.Return(SECCOMP_RET_ALLOW);
    f.Return(Refuse(EPERM));
    // Of the process controls, only its threads' names (it stays not dumpable, and
    // names no process that may trace it).
    f.Jump(BPF_JEQ, static_cast<uint32_t>(__NR_prctl), 0, 5);
    f.Load(kArg0Low);
    f.Jump(BPF_JEQ, PR_SET_NAME, 2, 0);
    f.Jump(BPF_JEQ, PR_GET_NAME, 1, 0);
    f.Return(Refuse(EPERM));
    f.Return(SECCOMP_RET_ALLOW);
    for (const long nr : kOpens)
        f.Answer(nr, Refuse(EACCES));
    // Everything else: files and names on disk, extended attributes, mounts and
    // namespaces, sockets, System V and other shared memory, watches, processes and
    // programs, other processes, and whatever a newer kernel adds.
    f.Return(Refuse(EPERM));

    std::vector<sock_filter>& code = f.Code();
    struct sock_fprog program = {static_cast<unsigned short>(code.size()), code.data()};
    // Every thread of the program, also one a library may have started already.
    if (::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &program) == 0)
        return true;
    return ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}
#else
bool ConfineWithSeccomp() { return false; }
#endif

}  // namespace

bool MakeNotDumpable() { return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0; }

unsigned char ConfineForGood()
{
    // Both need it (the program is started with it; this is for a start without).
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return 0;
    unsigned char confined = 0;
    if (ConfineWithLandlock())
        confined |= kLandlock;
    if (ConfineWithSeccomp())
        confined |= kSeccomp;
    return confined;
}

}  // namespace thumbnailconfinement
