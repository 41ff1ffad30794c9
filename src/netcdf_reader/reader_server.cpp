#include "netcdf_reader/reader_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "netcdf_reader/reading_child.h"

namespace {

using Clock = std::chrono::steady_clock;

// The children reading at once; the program asks for a few at a time, so a
// request beyond this is a fault of its own and is answered as not started.
constexpr std::size_t kMostChildren = 64;

struct Child {
    pid_t pid = -1;
    int reply_fd = -1;
    Clock::time_point deadline;
    bool killed_for_time = false;
};

void send_status(int reply_fd, ReadStatus status) {
    char message[1 + sizeof(ReadStatus)];
    message[0] = static_cast<char>(ReplyTag::status);
    std::memcpy(message + 1, &status, sizeof status);
    while (::send(reply_fd, message, sizeof message, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
}

ReadStatus status_of(int wait_status, bool killed_for_time) {
    if (WIFEXITED(wait_status)) return {ReadEnd::exited, WEXITSTATUS(wait_status)};
    const int signal = WTERMSIG(wait_status);
    if (signal == SIGXCPU) return {ReadEnd::out_of_time, 1};
    if (signal == SIGKILL && killed_for_time) return {ReadEnd::out_of_time, 0};
    return {ReadEnd::killed, signal};
}

// One request off the socket: the fixed message and its two descriptors.
// False when the program has gone; a malformed request is dropped.
bool take_request(int socket_fd, ReadNetcdfFunction read_netcdf, std::vector<Child>& children) {
    NetcdfReadRequest request;
    alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))] = {};
    iovec part{&request, sizeof request};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t length = ::recvmsg(socket_fd, &message, MSG_CMSG_CLOEXEC);
    if (length == 0) return false;
    if (length < 0) return errno == EINTR || errno == EAGAIN;
    std::vector<int> fds;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header))
        if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS)
            for (std::size_t i = 0; i < (header->cmsg_len - CMSG_LEN(0)) / sizeof(int); ++i)
                fds.push_back(reinterpret_cast<int*>(CMSG_DATA(header))[i]);
    const bool whole = static_cast<std::size_t>(length) == sizeof request &&
                       request.magic == kRequestMagic && fds.size() == 2 &&
                       (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) == 0;
    if (!whole) {
        for (int fd : fds) ::close(fd);
        return true;
    }
    const int data_fd = fds[0], reply_fd = fds[1];
    const pid_t pid = children.size() < kMostChildren ? ::fork() : (errno = EAGAIN, -1);
    if (pid == 0) run_reading_child(data_fd, reply_fd, request, read_netcdf);
    ::close(data_fd);
    if (pid < 0) {
        send_status(reply_fd, {ReadEnd::not_started, errno});
        ::close(reply_fd);
        return true;
    }
    children.push_back(
        {pid, reply_fd, Clock::now() + std::chrono::milliseconds(request.limits.wall_ms), false});
    return true;
}

// Tells the program of each child that has ended.
void reap(std::vector<Child>& children) {
    int wait_status = 0;
    for (pid_t pid; (pid = ::waitpid(-1, &wait_status, WNOHANG)) > 0;) {
        for (auto child = children.begin(); child != children.end(); ++child) {
            if (child->pid != pid) continue;
            send_status(child->reply_fd, status_of(wait_status, child->killed_for_time));
            ::close(child->reply_fd);
            children.erase(child);
            break;
        }
    }
}

// Kills each child past its time on the clock; the time until the next
// deadline, for poll (-1: none).
int kill_overdue(std::vector<Child>& children) {
    const Clock::time_point now = Clock::now();
    int wait_ms = -1;
    for (Child& child : children) {
        if (child.killed_for_time) continue;
        if (now >= child.deadline) {
            ::kill(child.pid, SIGKILL);
            child.killed_for_time = true;
            continue;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(child.deadline - now).count() + 1;
        if (wait_ms < 0 || left < wait_ms) wait_ms = static_cast<int>(left);
    }
    return wait_ms;
}

}  // namespace

void serve_reads(int socket_fd, ReadNetcdfFunction read_netcdf) {
    // The children's ends come as SIGCHLD, read from a descriptor.
    sigset_t child_ended;
    sigemptyset(&child_ended);
    sigaddset(&child_ended, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &child_ended, nullptr);
    const int signal_fd = ::signalfd(-1, &child_ended, SFD_CLOEXEC | SFD_NONBLOCK);
    std::vector<Child> children;
    for (bool serving = true; serving;) {
        pollfd watched[2] = {{socket_fd, POLLIN, 0}, {signal_fd, POLLIN, 0}};
        const int ready = ::poll(watched, 2, kill_overdue(children));
        if (ready < 0 && errno != EINTR) break;
        if (watched[1].revents & POLLIN) {
            signalfd_siginfo ignored;
            while (::read(signal_fd, &ignored, sizeof ignored) > 0) {
            }
        }
        reap(children);
        if (watched[0].revents & POLLIN)
            serving = take_request(socket_fd, read_netcdf, children);
        else if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL))
            serving = false;
    }
    for (Child& child : children) ::kill(child.pid, SIGKILL);
    for (Child& child : children) ::waitpid(child.pid, nullptr, 0);
}
