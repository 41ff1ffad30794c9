#include "report/report_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <utility>

#include "report/failure_reason.h"
#include "report/report_file_seam.h"
#include "report/report_file_steps.h"

namespace {

constexpr off_t kCtrlZWindow = 128;
constexpr char kCtrlZ = 0x1A;

std::function<int(int)> g_write_hook;

// What the file was when this call got it, so that a failed call can put it
// back.
struct OpenReport {
    int fd = -1;
    bool created = false;  // made by this call, and still empty when locked
    bool readable = false;
    bool regular = false;
    off_t old_size = 0;
    off_t write_offset = 0;
    std::string overwritten;  // the old bytes from write_offset to old_size
};

// Opens for appending, and for reading too where the file allows it (the
// Ctrl+Z check reads the file's end); a file that may only be written is
// appended to all the same. A missing file is created, and we remember that
// we did.
int open_for_appending(const std::string& name, OpenReport& report) {
    constexpr int kAppend = O_APPEND | O_CLOEXEC;
    report.created = false;
    report.readable = true;
    int fd = ::open(name.c_str(), O_RDWR | kAppend);
    if (fd < 0 && errno == EACCES) {
        report.readable = false;
        // O_NONBLOCK: opened for writing only, a named pipe would wait for a
        // reader, for ever if none comes; it fails at once instead. A
        // regular file is written the same either way.
        fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | kAppend);
    }
    if (fd < 0 && errno == ENOENT) {
        report.readable = true;
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | kAppend, 0666);
        report.created = fd >= 0;
        // Created by someone else meanwhile, or a link to a missing file.
        if (fd < 0 && errno == EEXIST) fd = ::open(name.c_str(), O_RDWR | O_CREAT | kAppend, 0666);
    }
    return fd;
}

// Opens the file and holds its lock until the descriptor is closed.
bool open_report(const std::string& name, OpenReport& report, int& error_number) {
    constexpr int kAttempts = kReopenAttempts;
    for (int attempt = 1;; ++attempt) {
        report.fd = open_for_appending(name, report);
        if (report.fd < 0) {
            error_number = errno;
            return false;
        }
        lock_whole_file(report.fd);
        if (attempt == kAttempts || name_leads_to(name, report.fd)) return true;
        ::close(report.fd);
    }
}

// Finds where the new text begins: at the first Ctrl+Z among the last 128
// bytes, or at the end (always at the end of a file we may not read). Keeps
// the bytes the text may overwrite.
bool find_write_offset(OpenReport& report, int& error_number) {
    struct stat status {};
    if (::fstat(report.fd, &status) != 0) {
        error_number = errno;
        return false;
    }
    report.regular = S_ISREG(status.st_mode);
    report.old_size = report.regular ? status.st_size : 0;
    report.write_offset = report.old_size;
    // Someone else wrote to the file we made before we got the lock: theirs
    // now, to be shortened back rather than removed should we fail.
    if (report.old_size > 0) report.created = false;
    if (!report.readable) return true;
    off_t tail_length = std::min(report.old_size, kCtrlZWindow);
    std::string tail(static_cast<size_t>(tail_length), '\0');
    if (!read_exactly(report.fd, tail.data(), tail_length, report.old_size - tail_length,
                      error_number))
        return false;
    std::size_t ctrl_z = tail.find(kCtrlZ);
    if (ctrl_z == std::string::npos) return true;
    report.overwritten = tail.substr(ctrl_z);
    report.write_offset = report.old_size - tail_length + static_cast<off_t>(ctrl_z);
    return true;
}

// Makes the descriptor write at the offsets it is given. Only for a Ctrl+Z
// under the lock, when no other run appends: writing over it in place, rather
// than cutting the file there and appending, keeps the file from ever being
// shorter, even for a moment, so a run killed in the middle loses nothing.
bool stop_appending(int fd, int& error_number) {
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_APPEND) != 0) {
        error_number = errno;
        return false;
    }
    return true;
}

bool write_text(const OpenReport& report, const std::string& text, int& error_number) {
    if (report.write_offset == report.old_size)
        return write_all(report.fd, text, true, 0, error_number);
    return stop_appending(report.fd, error_number) &&
           write_all(report.fd, text, false, report.write_offset, error_number);
}

// The file's length now, or -1 when it cannot be told.
off_t current_size(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 ? status.st_size : -1;
}

// Undoes a failed call: the overwritten bytes back, the old length back, or
// the new file gone, all before the lock goes with the descriptor. Best
// effort: the failure being reported is the first one. A file shorter than
// we found it was changed by a program that does not take the lock; cutting
// it to the old length would pad it with NUL bytes, and the bytes it lost
// are not ours to put back, so it stays as it is. Returns what was done
// instead of putting the file back, empty when it was put back.
std::string put_back(const std::string& name, const OpenReport& report) {
    int ignored = 0;
    std::string note;
    if (report.created) {
        ::unlink(name.c_str());
    } else if (report.regular && current_size(report.fd) < report.old_size) {
        note = "another program shortened the report file meanwhile: it is left as found";
    } else {
        if (!report.overwritten.empty() && stop_appending(report.fd, ignored))
            write_all(report.fd, report.overwritten, false, report.write_offset, ignored);
        if (report.regular && ::ftruncate(report.fd, report.old_size) != 0) ignored = errno;
        sync_file(report.fd, ignored);
    }
    ::close(report.fd);
    return note;
}

int run_write_hook(int fd) {
    return g_write_hook ? g_write_hook(fd) : 0;
}

ReportFailure failure_of(int error_number, const std::string& name, const std::string& text) {
    return ReportFailure{failure_reason_of(error_number), name, text, {}};
}

}  // namespace

std::optional<ReportFailure> append_to_report_file(const std::string& file_name,
                                                   const std::string& text) {
    OpenReport report;
    int error_number = 0;
    if (!open_report(file_name, report, error_number))
        return failure_of(error_number, file_name, text);
    if (!find_write_offset(report, error_number) || !write_text(report, text, error_number) ||
        (error_number = run_write_hook(report.fd)) != 0 || !sync_file(report.fd, error_number) ||
        (report.created && !sync_folder_of(file_name, error_number))) {
        ReportFailure failure = failure_of(error_number, file_name, text);
        failure.rollback_note = put_back(file_name, report);
        return failure;
    }
    // The data is on the disk already; on Linux the descriptor (and with it
    // the lock) is released whatever close says, so its result changes
    // nothing for the observer.
    ::close(report.fd);
    return std::nullopt;
}

void set_report_write_hook(std::function<int(int fd)> hook) {
    g_write_hook = std::move(hook);
}
