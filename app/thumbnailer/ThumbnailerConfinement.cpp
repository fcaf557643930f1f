#include "ThumbnailerConfinement.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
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

constexpr uint32_t Refuse(int error) { return SECCOMP_RET_ERRNO | (static_cast<uint32_t>(error) & SECCOMP_RET_DATA); }

class Filter {
public:
    void Load(uint32_t offset) { m_code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset)); }
    void Return(uint32_t action) { m_code.push_back(BPF_STMT(BPF_RET | BPF_K, action)); }
    void Jump(uint16_t op, uint32_t value, uint8_t ifTrue, uint8_t ifFalse)
    {
        m_code.push_back(BPF_JUMP(BPF_JMP | op | BPF_K, value, ifTrue, ifFalse));
    }
    // The call `nr` fails with `error`.
    void Refused(long nr, int error)
    {
        Jump(BPF_JEQ, static_cast<uint32_t>(nr), 0, 1);
        Return(Refuse(error));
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
    std::vector<sock_filter>& Code() { return m_code; }

private:
    std::vector<sock_filter> m_code;
};

// The calls refused with EACCES: whatever opens a file by its name.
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
};

// The calls refused with EPERM: changing names and files on disk, mounts and
// namespaces, sockets, new processes and programs, reaching into other processes, and
// the kernel interfaces that could do any of that on the filter's back.
const long kRefused[] = {
#ifdef __NR_mkdir
    __NR_mkdir,
#endif
#ifdef __NR_mknod
    __NR_mknod,
#endif
#ifdef __NR_link
    __NR_link,
#endif
#ifdef __NR_symlink
    __NR_symlink,
#endif
#ifdef __NR_unlink
    __NR_unlink,
#endif
#ifdef __NR_rmdir
    __NR_rmdir,
#endif
#ifdef __NR_rename
    __NR_rename,
#endif
#ifdef __NR_chmod
    __NR_chmod,
#endif
#ifdef __NR_chown
    __NR_chown,
#endif
#ifdef __NR_lchown
    __NR_lchown,
#endif
#ifdef __NR_utime
    __NR_utime,
#endif
#ifdef __NR_utimes
    __NR_utimes,
#endif
#ifdef __NR_futimesat
    __NR_futimesat,
#endif
#ifdef __NR_renameat
    __NR_renameat,
#endif
#ifdef __NR_fork
    __NR_fork,
#endif
#ifdef __NR_vfork
    __NR_vfork,
#endif
#ifdef __NR_fchmodat2
    __NR_fchmodat2,
#endif
    __NR_mkdirat, __NR_mknodat, __NR_linkat, __NR_symlinkat, __NR_unlinkat, __NR_renameat2, __NR_truncate,
    __NR_fchmodat, __NR_fchownat, __NR_utimensat, __NR_setxattr, __NR_lsetxattr, __NR_removexattr,
    __NR_lremovexattr,
    __NR_mount, __NR_umount2, __NR_pivot_root, __NR_chroot, __NR_unshare, __NR_setns,
#ifdef __NR_fsopen
    __NR_fsopen, __NR_fsmount, __NR_fspick, __NR_move_mount,
#endif
#ifdef __NR_mount_setattr
    __NR_mount_setattr,
#endif
    __NR_socket, __NR_socketpair, __NR_connect, __NR_bind, __NR_listen, __NR_accept, __NR_accept4,
    __NR_execve, __NR_execveat,
    __NR_ptrace, __NR_process_vm_readv, __NR_process_vm_writev, __NR_kcmp, __NR_tkill,
#ifdef __NR_pidfd_open
    __NR_pidfd_open, __NR_pidfd_send_signal,
#endif
#ifdef __NR_pidfd_getfd
    __NR_pidfd_getfd,
#endif
#ifdef __NR_io_uring_setup
    __NR_io_uring_setup, __NR_io_uring_enter, __NR_io_uring_register,
#endif
    __NR_bpf, __NR_perf_event_open, __NR_userfaultfd, __NR_add_key, __NR_request_key, __NR_keyctl,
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
    for (const long nr : kOpens)
        f.Refused(nr, EACCES);
    for (const long nr : kRefused)
        f.Refused(nr, EPERM);
    // clone3 hides its flags in memory the filter cannot read: it "does not exist", and
    // the C library starts its threads with clone instead.
#ifdef __NR_clone3
    f.Refused(__NR_clone3, ENOSYS);
#endif
    // clone makes a thread, or nothing.
    f.Jump(BPF_JEQ, static_cast<uint32_t>(__NR_clone), 0, 4);
    f.Load(kArg0Low);
    f.Jump(BPF_JSET, CLONE_THREAD, 0, 1);
    f.Return(SECCOMP_RET_ALLOW);
    f.Return(Refuse(EPERM));
    // Signals, and other processes' limits, only for itself ("0" is the caller for
    // prlimit64 only; for kill it is the whole process group).
    f.OnlyOnSelf(__NR_kill, self);
    f.OnlyOnSelf(__NR_tgkill, self);
    f.OnlyOnSelf(__NR_rt_sigqueueinfo, self);
    f.OnlyOnSelf(__NR_rt_tgsigqueueinfo, self);
    f.Jump(BPF_JEQ, static_cast<uint32_t>(__NR_prlimit64), 0, 7);
    f.Load(kArg0High);
    f.Jump(BPF_JEQ, 0, 0, 4);
    f.Load(kArg0Low);
    f.Jump(BPF_JEQ, 0, 1, 0);
    f.Jump(BPF_JEQ, self, 0, 1);
    f.Return(SECCOMP_RET_ALLOW);
    f.Return(Refuse(EPERM));
    // It stays not dumpable, and names no process that may trace it.
    f.Jump(BPF_JEQ, static_cast<uint32_t>(__NR_prctl), 0, 5);
    f.Load(kArg0Low);
    f.Jump(BPF_JEQ, PR_SET_DUMPABLE, 2, 0);
    f.Jump(BPF_JEQ, PR_SET_PTRACER, 1, 0);
    f.Return(SECCOMP_RET_ALLOW);
    f.Return(Refuse(EPERM));
    f.Return(SECCOMP_RET_ALLOW);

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
