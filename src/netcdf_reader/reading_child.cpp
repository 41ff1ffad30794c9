#include "netcdf_reader/reading_child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <string>
#include <utility>

#include "netcdf_reader/lock_down.h"

namespace {

constexpr int kDataFd = 3;
constexpr int kReplyFd = 4;

// Keeps the two descriptors as 3 and 4 and closes every other one but the
// standard three; standard error goes to /dev/null (the standard input's),
// so that what the libraries print about a broken file reaches no one.
void keep_only(int data_fd, int reply_fd) {
    const int data = ::fcntl(data_fd, F_DUPFD, 100);
    const int reply = ::fcntl(reply_fd, F_DUPFD, 100);
    ::dup2(data, kDataFd);
    ::dup2(reply, kReplyFd);
    ::dup2(STDIN_FILENO, STDERR_FILENO);
    if (::close_range(kReplyFd + 1, ~0u, 0) != 0)
        for (int fd = kReplyFd + 1; fd < 65536; ++fd) ::close(fd);
}

void send_message(ReplyTag tag, const char* data, std::size_t size) {
    std::string message(1, static_cast<char>(tag));
    message.append(data, size);
    // write(), which the lock-down allows, sends one message on this socket;
    // a program that went away gives EPIPE, SIGPIPE being ignored.
    while (::write(kReplyFd, message.data(), message.size()) < 0 && errno == EINTR) {
    }
}

void send_result(const XrayRead& read) {
    const std::string bytes = encode_xray_read(read);
    constexpr std::size_t kPiece = kReplyMessage_bytes - 1;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece)
        send_message(ReplyTag::result_piece, bytes.data() + at,
                     std::min(kPiece, bytes.size() - at));
    send_message(ReplyTag::result_end, nullptr, 0);
}

XrayRead refused(std::string reason) {
    XrayRead read;
    read.outcome = XrayOutcome::refused;
    read.reason = std::move(reason);
    return read;
}

// The file's bytes in memory of the process's own, followed by zero bytes:
// the file mapped privately (a write stays in this process) over an
// anonymous mapping one padding longer. Null when it cannot be mapped.
char* map_bytes(std::size_t size, std::size_t memory_size) {
    void* memory =
        ::mmap(nullptr, memory_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    if (size > 0 && ::mmap(memory, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, kDataFd,
                           0) == MAP_FAILED)
        return nullptr;
    return static_cast<char*>(memory);
}

}  // namespace

void run_reading_child(int data_fd, int reply_fd, const NetcdfReadRequest& request,
                       ReadNetcdfFunction read_netcdf) {
    const pid_t reader = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // no child outlives the reader process
    if (::getppid() != reader) ::_exit(1);
    keep_only(data_fd, reply_fd);
    ::signal(SIGPIPE, SIG_IGN);
    struct stat status {};
    if (::fstat(kDataFd, &status) != 0 || status.st_size < 0) {
        send_result(refused("the reader cannot see the file's bytes"));
        ::_exit(0);
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    const std::size_t memory_size = size + kNetcdfPadding_bytes;
    char* memory = map_bytes(size, memory_size);
    if (memory == nullptr) {
        send_result(refused("it is too large: the reader cannot hold its bytes"));
        ::_exit(0);
    }
    if (std::string problem = lock_down_reading_process(request.limits); !problem.empty()) {
        send_result(refused("the reader cannot lock itself down: " + problem));
        ::_exit(0);
    }
    try {
        XrayRead read;
        read_netcdf(memory, size, memory_size, read);
        if (std::string other; asked_for_another_file(other))
            read =
                refused("it refers to another file, " + other + ", which the reader does not open");
        if (request.keep_span && read.outcome == XrayOutcome::read)
            read.flux = flux_between(read.flux, request.keep_begin_s, request.keep_end_s);
        send_result(read);
    } catch (const std::exception&) {
        send_result(refused("it is too large: it needs more memory than the reader gives a file"));
    }
    ::_exit(0);
}
