#include "xray/netcdf_reader_client.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <vector>

#include "common/program_module.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// How long the reader process may take to load the module and say it is ready.
constexpr int kStartUp_ms = 20000;
// How much longer than a child's own time on the clock the program waits for
// the reader process's word on it.
constexpr int kAnswerMargin_ms = 10000;
// A day at one second and one time for each byte of the file, as the module
// reads at most (netcdf_contents.cpp), at most 6 million.
constexpr std::uint64_t kLargestSampleCount = 6'000'000;
constexpr std::uint64_t kSampleAllowance = 86'400;

// The environment of the reader process: no plugin of HDF5 is ever loaded, no
// settings file of the user's is read, and the sanitizers' and the dynamic
// loader's settings are kept (the layout check reads the loader's record).
std::vector<std::string> reader_environment() {
    std::vector<std::string> environment = {"HDF5_PLUGIN_PRELOAD=::", "HOME=/nonexistent"};
    for (const char* kept : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "LD_LIBRARY_PATH",
                             "LD_DEBUG", "LD_DEBUG_OUTPUT"})
        if (const char* value = std::getenv(kept))
            environment.push_back(std::string(kept) + "=" + value);
    return environment;
}

// The reader process and the program's end of its socket. Shared by the
// reads under way: a new process replaces a lost one for later reads, and the
// old socket closes when the last read that used it is done.
struct ReaderProcess {
    pid_t pid = -1;
    int socket_fd = -1;
    std::string not_installed;  // why there is none, for good
    bool lost = false;          // ended or stopped answering: start another
    ~ReaderProcess() {
        if (socket_fd >= 0) ::close(socket_fd);
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// Waits for the reader process's first message: ready, or why not.
std::string wait_until_ready(int socket_fd) {
    pollfd watched{socket_fd, POLLIN, 0};
    if (::poll(&watched, 1, kStartUp_ms) <= 0) return "the netCDF reader process did not start";
    char message[kReadyMessage_bytes + 1] = {};
    const ssize_t length = ::recv(socket_fd, message, kReadyMessage_bytes, 0);
    if (length <= 0) return "the netCDF reader process ended as it started";
    if (message[0] == 'R') return {};
    return std::string(message + 1, static_cast<std::size_t>(length - 1));
}

std::shared_ptr<ReaderProcess> start_reader() {
    auto reader = std::make_shared<ReaderProcess>();
    std::string why_not;
    const std::string path = program_file_path(kNetcdfReaderFile, why_not);
    int ends[2];
    if (path.empty() || ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        reader->not_installed = path.empty() ? why_not : std::strerror(errno);
        return reader;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], kReaderSocketFd);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    // The window blocks the close signals in every thread; the reader
    // process starts with none blocked and every one as by default.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<std::string> environment = reader_environment();
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    const int spawned =
        ::posix_spawn(&reader->pid, path.c_str(), &actions, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(ends[1]);
    reader->socket_fd = ends[0];
    if (spawned != 0) {
        reader->pid = -1;
        reader->not_installed = std::string("cannot start ") + path + ": " + std::strerror(spawned);
        return reader;
    }
    reader->not_installed = wait_until_ready(reader->socket_fd);
    if (!reader->not_installed.empty()) {
        ::kill(reader->pid, SIGKILL);
        ::waitpid(reader->pid, nullptr, 0);
        reader->pid = -1;
    }
    return reader;
}

std::mutex g_reader_lock;
std::shared_ptr<ReaderProcess>* g_reader =
    new std::shared_ptr<ReaderProcess>();  // kept for the run
std::optional<NetcdfReadLimits> g_limits;

// At the program's end the reader process is told (its socket closes) and
// waited for, so that it ends with the program rather than just after it.
// No read is under way then: the batch modes' threads have ended.
void end_reader_process() {
    const std::shared_ptr<ReaderProcess> reader = *g_reader;
    if (!reader || reader->pid <= 0) return;
    ::close(reader->socket_fd);
    reader->socket_fd = -1;
    ::waitpid(reader->pid, nullptr, 0);
    reader->pid = -1;
}

// The reader process, started when there is none or the last one was lost.
std::shared_ptr<ReaderProcess> reader_process() {
    std::lock_guard<std::mutex> hold(g_reader_lock);
    if (!*g_reader || ((*g_reader)->lost && (*g_reader)->not_installed.empty())) {
        static const bool ended_at_exit = std::atexit(end_reader_process) == 0;
        (void)ended_at_exit;
        *g_reader = start_reader();
    }
    return *g_reader;
}

void mark_lost(const std::shared_ptr<ReaderProcess>& reader) {
    std::lock_guard<std::mutex> hold(g_reader_lock);
    reader->lost = true;
}

XrayRead outcome_with(XrayOutcome outcome, std::string reason) {
    XrayRead read;
    read.outcome = outcome;
    read.reason = std::move(reason);
    return read;
}

bool send_request(const ReaderProcess& reader, const NetcdfReadRequest& request, int data_fd,
                  int reply_fd) {
    alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))] = {};
    iovec part{const_cast<NetcdfReadRequest*>(&request), sizeof request};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(2 * sizeof(int));
    const int fds[2] = {data_fd, reply_fd};
    std::memcpy(CMSG_DATA(header), fds, sizeof fds);
    ssize_t sent;
    while ((sent = ::sendmsg(reader.socket_fd, &message, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    return sent == static_cast<ssize_t>(sizeof request);
}

// What came back on the answer's socket.
struct Answer {
    std::string result;  // the pieces, in order
    bool result_whole = false;
    bool result_too_long = false;
    std::optional<ReadStatus> status;
    bool overdue = false;  // the reader process said nothing in time
};

Answer collect_answer(int reply_fd, int wait_ms, std::size_t largest_result) {
    Answer answer;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
    std::vector<char> message(kReplyMessage_bytes + 1);
    while (!answer.status) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd watched{reply_fd, POLLIN, 0};
        const int ready =
            left.count() > 0 ? ::poll(&watched, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            answer.overdue = true;
            break;
        }
        const ssize_t length = ::recv(reply_fd, message.data(), message.size(), 0);
        if (length < 0 && errno == EINTR) continue;
        if (length <= 0) break;  // everyone closed it: the reader process is gone
        const auto size = static_cast<std::size_t>(length);
        switch (static_cast<ReplyTag>(message[0])) {
            case ReplyTag::result_piece:
                if (answer.result.size() + size - 1 > largest_result) answer.result_too_long = true;
                if (!answer.result_too_long && !answer.result_whole)
                    answer.result.append(message.data() + 1, size - 1);
                break;
            case ReplyTag::result_end: answer.result_whole = true; break;
            case ReplyTag::status:
                if (size == 1 + sizeof(ReadStatus)) {
                    ReadStatus status;
                    std::memcpy(&status, message.data() + 1, sizeof status);
                    answer.status = status;
                }
                break;
        }
    }
    return answer;
}

std::string signal_text(int signal) {
    const char* text = ::strsignal(signal);
    return text ? text : "signal " + std::to_string(signal);
}

// The checks the program makes of any result, whoever made it: a time is a
// number, a band is a possible flux or NaN, a time with neither band goes,
// the times are put in order and each kept once.
void check_values(XrayRead& read, bool kept_span) {
    if (read.outcome != XrayOutcome::read) {
        read.flux.samples.clear();
        return;
    }
    std::vector<XraySample> checked;
    checked.reserve(read.flux.samples.size());
    for (XraySample sample : read.flux.samples) {
        if (!std::isfinite(sample.time_s)) continue;
        if (!is_possible_flux(sample.long_Wm2)) sample.long_Wm2 = NAN;
        if (!is_possible_flux(sample.short_Wm2)) sample.short_Wm2 = NAN;
        if (!std::isnan(sample.long_Wm2) || !std::isnan(sample.short_Wm2))
            checked.push_back(sample);
    }
    read.flux.samples = std::move(checked);
    finish_read(read);
    // A part of the day kept may hold no value of a file that holds some.
    if (kept_span) read.outcome = XrayOutcome::read;
}

XrayRead read_of_answer(const Answer& answer, std::uint64_t largest_samples, bool kept_span,
                        std::uint32_t cpu_s) {
    if (answer.overdue)
        return outcome_with(XrayOutcome::refused, "it took too long: the reader stopped answering");
    if (!answer.status)
        return outcome_with(XrayOutcome::refused,
                            "it crashed the reader: the reader process ended");
    const ReadStatus status = *answer.status;
    switch (status.end) {
        case ReadEnd::exited:
            if (status.detail != 0)
                return outcome_with(XrayOutcome::refused, "it crashed the reader (exit status " +
                                                              std::to_string(status.detail) + ")");
            break;
        case ReadEnd::killed:
            return outcome_with(XrayOutcome::refused,
                                "it crashed the reader (" + signal_text(status.detail) + ")");
        case ReadEnd::out_of_time:
            return outcome_with(
                XrayOutcome::refused,
                status.detail == 1
                    ? "it took too long, over " + std::to_string(cpu_s) + " s of processor time"
                    : std::string("it took too long"));
        case ReadEnd::not_started:
            return outcome_with(XrayOutcome::cannot_open,
                                std::string("cannot be read: the netCDF reader cannot start (") +
                                    std::strerror(status.detail) + ")");
    }
    if (answer.result_too_long)
        return outcome_with(XrayOutcome::refused, "it is too large: its series is too long");
    std::optional<XrayRead> read =
        answer.result_whole ? decode_xray_read(answer.result, largest_samples) : std::nullopt;
    if (!read)
        return outcome_with(XrayOutcome::refused,
                            "it crashed the reader: its answer cannot be read");
    check_values(*read, kept_span);
    return std::move(*read);
}

// At most this many children read at once: each holds the memory of its
// file's read, and the batch modes read on many threads.
std::counting_semaphore<2> g_turns(2);

struct Turn {
    Turn() { g_turns.acquire(); }
    ~Turn() { g_turns.release(); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
};

struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void set_netcdf_read_limits(const std::optional<NetcdfReadLimits>& limits) {
    std::lock_guard<std::mutex> hold(g_reader_lock);
    g_limits = limits;
}

XrayRead read_netcdf_contained(int fd, std::uint64_t size, const std::optional<XraySpan>& keep) {
    try {
        NetcdfReadRequest request;
        {
            std::lock_guard<std::mutex> hold(g_reader_lock);
            request.limits = g_limits ? *g_limits : netcdf_read_limits_for(size);
        }
        if (keep) {
            request.keep_span = 1;
            request.keep_begin_s = keep->begin_s;
            request.keep_end_s = keep->end_s;
        }
        const std::uint64_t largest_samples =
            std::min(kLargestSampleCount, kSampleAllowance + size);
        const std::size_t largest_result = 4096 + 24 * largest_samples;
        Turn turn;
        // A reader process that went away meanwhile is started again, once.
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::shared_ptr<ReaderProcess> reader = reader_process();
            if (!reader->not_installed.empty())
                return outcome_with(
                    XrayOutcome::cannot_open,
                    "cannot be read: netCDF support is not installed: " + reader->not_installed);
            int ends[2];
            if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
                return outcome_with(XrayOutcome::cannot_open,
                                    std::string("cannot be read: ") + std::strerror(errno));
            Descriptor answer_end{ends[0]};
            const bool sent = send_request(*reader, request, fd, ends[1]);
            ::close(ends[1]);
            if (!sent) {
                mark_lost(reader);
                continue;
            }
            Answer answer = collect_answer(
                answer_end.fd, static_cast<int>(request.limits.wall_ms) + kAnswerMargin_ms,
                largest_result);
            if (answer.overdue || !answer.status) mark_lost(reader);
            return read_of_answer(answer, largest_samples, keep.has_value(), request.limits.cpu_s);
        }
        return outcome_with(XrayOutcome::cannot_open,
                            "cannot be read: the netCDF reader process keeps ending");
    } catch (const std::exception& error) {
        return outcome_with(XrayOutcome::cannot_open,
                            std::string("cannot be read (") + error.what() + ")");
    }
}
