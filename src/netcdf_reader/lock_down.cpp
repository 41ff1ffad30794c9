#include "netcdf_reader/lock_down.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// What the refused-open handler saw (set in a signal handler, read after the read).
volatile sig_atomic_t g_asked_for_another_file = 0;
constexpr std::size_t kNoted_bytes = 120;
char g_other_file[kNoted_bytes + 1] = {};

// The name libnetcdf gives an in-memory netCDF-4 file: HDF5 opens it first to
// make sure no such file exists, and reads the memory when the open fails.
constexpr char kImageLabel[] = "file_image_";

#if defined(__x86_64__)
constexpr std::uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kAuditArch = AUDIT_ARCH_AARCH64;
#endif

#if defined(__x86_64__) || defined(__aarch64__)
constexpr bool kFilterKnown = true;

// The name an open call asks for, from the registers of the trapped call.
const char* opened_name(int call, const ucontext_t& context) {
#if defined(__x86_64__)
    const greg_t* registers = context.uc_mcontext.gregs;
    const greg_t first = registers[REG_RDI], second = registers[REG_RSI];
#else
    const unsigned long long* registers = context.uc_mcontext.regs;
    const unsigned long long first = registers[0], second = registers[1];
#endif
    switch (call) {
#ifdef __NR_open
        case __NR_open: return reinterpret_cast<const char*>(first);
#endif
#ifdef __NR_creat
        case __NR_creat: return reinterpret_cast<const char*>(first);
#endif
        default: return reinterpret_cast<const char*>(second);  // openat, openat2
    }
}

void set_result(ucontext_t& context, long result) {
#if defined(__x86_64__)
    context.uc_mcontext.gregs[REG_RAX] = result;
#else
    context.uc_mcontext.regs[0] = static_cast<unsigned long long>(result);
#endif
}

// An open the filter trapped: it fails, as for a file that is not there or
// may not be read, and is noted unless it is the library's own label.
// Async-signal-safe: it copies bytes and sets a flag.
void on_trapped_open(int, siginfo_t* info, void* raw_context) {
    auto& context = *static_cast<ucontext_t*>(raw_context);
    const char* name = opened_name(info->si_syscall, context);
    const bool label =
        name != nullptr && std::strncmp(name, kImageLabel, sizeof kImageLabel - 1) == 0;
    if (!label && !g_asked_for_another_file) {
        std::size_t length = 0;
        while (name != nullptr && length < kNoted_bytes && name[length] != '\0') ++length;
        if (name != nullptr) std::memcpy(g_other_file, name, length);
        g_other_file[length] = '\0';
        g_asked_for_another_file = 1;
    }
    set_result(context, label ? -ENOENT : -EACCES);
}
#else
constexpr bool kFilterKnown = false;
constexpr std::uint32_t kAuditArch = 0;
#endif

// A seccomp filter in the making: each check is a compare and a return.
class Filter {
public:
    Filter() {
        // Another architecture's calls (numbered otherwise) end the process.
        load(offsetof(seccomp_data, arch));
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0));
        give(SECCOMP_RET_KILL_PROCESS);
        load(offsetof(seccomp_data, nr));
#if defined(__x86_64__)
        // The x32 calls, the same numbers with a high bit.
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000u, 0, 1));
        give(SECCOMP_RET_KILL_PROCESS);
#endif
    }

    void answer(long call, std::uint32_t action) {
        jump_unless(static_cast<std::uint32_t>(call), 1);
        give(action);
    }

    // The call is allowed when its argument `index` is `value`, else refused.
    // Only the low half of the argument is looked at: the arguments checked
    // are ints, whose register's high half the kernel ignores too. A call of
    // another number skips the whole block, with its number still loaded.
    void allow_when(long call, int index, std::uint32_t value) {
        jump_unless(static_cast<std::uint32_t>(call), 4);
        load(argument_offset(index));
        jump_unless(value, 1);
        give(SECCOMP_RET_ALLOW);
        give(SECCOMP_RET_ERRNO | EPERM);
    }

    std::string install() {
        give(SECCOMP_RET_ERRNO | EPERM);  // every other call
        sock_fprog program{static_cast<unsigned short>(code_.size()), code_.data()};
        if (::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            return std::string("seccomp: ") + std::strerror(errno);
        return {};
    }

private:
    static std::uint32_t argument_offset(int index) {
        return static_cast<std::uint32_t>(offsetof(seccomp_data, args) +
                                          sizeof(std::uint64_t) * static_cast<unsigned>(index));
    }
    void load(std::uint32_t offset) {
        code_.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset));
    }
    // Goes on when the loaded word is `value`, else skips `skip` statements.
    void jump_unless(std::uint32_t value, unsigned char skip) {
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 0, skip));
    }
    void give(std::uint32_t action) {
        code_.push_back(BPF_STMT(BPF_RET | BPF_K, action));
    }
    std::vector<sock_filter> code_;
};

#if defined(__x86_64__) || defined(__aarch64__)
// The calls a read from memory makes: memory, the descriptors it holds, the
// time, its own signals and its end.
constexpr long kAllowedCalls[] = {
    __NR_read,         __NR_write,          __NR_readv,
    __NR_writev,       __NR_pread64,        __NR_lseek,
    __NR_close,        __NR_fstat,          __NR_mmap,
    __NR_munmap,       __NR_mremap,         __NR_mprotect,
    __NR_brk,          __NR_madvise,        __NR_futex,
    __NR_rt_sigreturn, __NR_rt_sigprocmask, __NR_rt_sigaction,
    __NR_sigaltstack,  __NR_getpid,         __NR_gettid,
    __NR_exit,         __NR_exit_group,     __NR_clock_gettime,
    __NR_clock_getres, __NR_gettimeofday,   __NR_getcwd,
    __NR_sched_yield,  __NR_getrandom,      __NR_restart_syscall,
    __NR_sysinfo,      __NR_nanosleep,      __NR_clock_nanosleep,
    __NR_getuid,       __NR_geteuid,        __NR_getgid,
    __NR_getegid,      __NR_uname,
#ifdef __NR_time
    __NR_time,
#endif
};

// The calls that open a file by name: trapped, refused and noted.
constexpr long kOpenCalls[] = {
#ifdef __NR_open
    __NR_open,
#endif
#ifdef __NR_creat
    __NR_creat,
#endif
    __NR_openat,
#ifdef __NR_openat2
    __NR_openat2,
#endif
};

std::string install_filter() {
    Filter filter;
    for (long call : kAllowedCalls) filter.answer(call, SECCOMP_RET_ALLOW);
    for (long call : kOpenCalls) filter.answer(call, SECCOMP_RET_TRAP);
    // fstat through fstatat: an empty name and AT_EMPTY_PATH, the descriptor alone.
    filter.allow_when(__NR_newfstatat, 3, AT_EMPTY_PATH);
    // abort() signals the process itself, and no other.
    const auto self = static_cast<std::uint32_t>(::getpid());
    filter.allow_when(__NR_tgkill, 0, self);
    filter.allow_when(__NR_kill, 0, self);
    return filter.install();
}
#else
std::string install_filter() {
    return "seccomp: no filter for this processor";
}
#endif

// Landlock where the kernel has it: every access to the file system that the
// kernel's version can refuse is refused, with no exception; network and
// signals too where it can. Its own header may be older than the kernel, so
// the numbers are written out.
struct LandlockRuleset {
    std::uint64_t handled_access_fs = 0;
    std::uint64_t handled_access_net = 0;  // version 4 on
    std::uint64_t scoped = 0;              // version 6 on
};

std::string restrict_with_landlock() {
    const long version = ::syscall(__NR_landlock_create_ruleset, nullptr, 0, 1u /* VERSION */);
    if (version < 1) return "landlock: not in this kernel";
    LandlockRuleset ruleset;
    ruleset.handled_access_fs = (1ull << 13) - 1;               // version 1: 13 rights
    if (version >= 2) ruleset.handled_access_fs |= 1ull << 13;  // refer
    if (version >= 3) ruleset.handled_access_fs |= 1ull << 14;  // truncate
    if (version >= 5) ruleset.handled_access_fs |= 1ull << 15;  // ioctl on devices
    std::size_t size = sizeof ruleset.handled_access_fs;
    if (version >= 4) {
        ruleset.handled_access_net = 3;  // bind and connect over TCP
        size += sizeof ruleset.handled_access_net;
    }
    if (version >= 6) {
        ruleset.scoped = 3;  // abstract sockets and signals outside the process
        size += sizeof ruleset.scoped;
    }
    const long fd = ::syscall(__NR_landlock_create_ruleset, &ruleset, size, 0u);
    if (fd < 0) return std::string("landlock: ") + std::strerror(errno);
    const long restricted = ::syscall(__NR_landlock_restrict_self, fd, 0u);
    const int saved_errno = errno;
    ::close(static_cast<int>(fd));
    if (restricted != 0) return std::string("landlock: ") + std::strerror(saved_errno);
    return {};
}

// The address space the process holds now, from the kernel's count of pages.
std::uint64_t address_space_bytes() {
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[64] = {};
    const ssize_t length = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (length <= 0) return 0;
    std::uint64_t pages = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c)
        pages = pages * 10 + static_cast<std::uint64_t>(*c - '0');
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

bool set_limit(int resource, rlim_t soft, rlim_t hard) {
    const rlimit limit{soft, hard};
    return ::setrlimit(resource, &limit) == 0;
}

std::string set_limits(const NetcdfReadLimits& limits) {
    const std::uint64_t held = address_space_bytes();
    if (held == 0) return "the address space cannot be told";
    const rlim_t memory = held + limits.memory_bytes;
    if (!set_limit(RLIMIT_AS, memory, memory) ||
        !set_limit(RLIMIT_CPU, limits.cpu_s, limits.cpu_s + 1) || !set_limit(RLIMIT_FSIZE, 0, 0) ||
        !set_limit(RLIMIT_CORE, 0, 0) || !set_limit(RLIMIT_NPROC, 0, 0))
        return std::string("limits: ") + std::strerror(errno);
    return {};
}

}  // namespace

std::string lock_down_reading_process(const NetcdfReadLimits& limits) {
    if (!kFilterKnown) return "seccomp: no filter for this processor";
    if (std::string problem = set_limits(limits); !problem.empty()) return problem;
    // Not dumpable: no core file, and no other process may look inside.
    if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0 || ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return std::string("prctl: ") + std::strerror(errno);
#if defined(__x86_64__) || defined(__aarch64__)
    struct sigaction trapped {};
    trapped.sa_sigaction = on_trapped_open;
    trapped.sa_flags = SA_SIGINFO;
    sigemptyset(&trapped.sa_mask);
    sigset_t system_call;
    sigemptyset(&system_call);
    sigaddset(&system_call, SIGSYS);
    if (::sigaction(SIGSYS, &trapped, nullptr) != 0 ||
        ::sigprocmask(SIG_UNBLOCK, &system_call, nullptr) != 0)
        return std::string("sigaction: ") + std::strerror(errno);
#endif
    // Landlock is a second wall where the kernel has it; seccomp is the one
    // that must stand.
    restrict_with_landlock();
    return install_filter();
}

bool asked_for_another_file(std::string& name) {
    if (!g_asked_for_another_file) return false;
    name = g_other_file;
    return true;
}
