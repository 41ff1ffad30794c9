#include "report/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "report/failure_reason.h"

namespace {

constexpr off_t kCtrlZWindow = 128;
constexpr char kCtrlZ = 0x1A;

// What the file was before this call, so that a failed call can put it back.
struct OpenReport {
    int fd = -1;
    bool created = false;
    bool regular = false;
    off_t old_size = 0;
    off_t write_offset = 0;
    std::string overwritten;  // the old bytes from write_offset to old_size
};

// Opens for reading and writing (the Ctrl+Z check reads the file's end),
// creating the file when it is missing and remembering whether we did.
bool open_report(const std::string& name, OpenReport& report, int& error_number) {
    report.fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    if (report.fd < 0 && errno == ENOENT) {
        report.fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        report.created = report.fd >= 0;
        // Created by someone else meanwhile, or a link to a missing file.
        if (report.fd < 0 && errno == EEXIST)
            report.fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    }
    error_number = errno;
    return report.fd >= 0;
}

bool read_exactly(int fd, char* data, off_t length, off_t offset, int& error_number) {
    for (off_t done = 0; done < length;) {
        ssize_t n = ::pread(fd, data + done, static_cast<size_t>(length - done), offset + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_number = n < 0 ? errno : EIO;  // the file shrank under us
            return false;
        }
        done += n;
    }
    return true;
}

// Finds where the new text begins: at the first Ctrl+Z among the last 128
// bytes, or at the end. Keeps the bytes the text may overwrite.
bool find_write_offset(OpenReport& report, int& error_number) {
    struct stat status {};
    if (::fstat(report.fd, &status) != 0) {
        error_number = errno;
        return false;
    }
    report.regular = S_ISREG(status.st_mode);
    report.old_size = report.regular ? status.st_size : 0;
    report.write_offset = report.old_size;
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

// One write for the whole text; only the rest of a short write is tried
// again, which either finishes it or tells why it stopped.
bool write_all(int fd, const std::string& text, off_t offset, int& error_number) {
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n =
            ::pwrite(fd, text.data() + done, text.size() - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_number = n < 0 ? errno : ENOSPC;  // no progress at all: no room left
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool sync_file(int fd, int& error_number) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        error_number = errno;
        return false;
    }
    return true;
}

// A new file's name is only safe on the disk once its folder is synced too.
bool sync_folder_of(const std::string& name, int& error_number) {
    std::filesystem::path folder = std::filesystem::path(name).parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_number = errno;
        return false;
    }
    bool synced = sync_file(fd, error_number) || error_number == EINVAL;  // not supported there
    ::close(fd);
    return synced;
}

// Undoes a failed call: the overwritten bytes back, the old length back, or
// the new file gone. Best effort: the failure being reported is the first one.
void put_back(const std::string& name, const OpenReport& report) {
    if (report.created) {
        ::close(report.fd);
        ::unlink(name.c_str());
        return;
    }
    int ignored = 0;
    if (!report.overwritten.empty())
        write_all(report.fd, report.overwritten, report.write_offset, ignored);
    if (report.regular) ::ftruncate(report.fd, report.old_size);
    sync_file(report.fd, ignored);
    ::close(report.fd);
}

ReportFailure failure_of(int error_number, const std::string& name, const std::string& text) {
    return ReportFailure{failure_reason_of(error_number), name, text};
}

}  // namespace

std::optional<ReportFailure> append_to_report_file(const std::string& file_name,
                                                   const std::string& text) {
    OpenReport report;
    int error_number = 0;
    if (!open_report(file_name, report, error_number))
        return failure_of(error_number, file_name, text);
    if (!find_write_offset(report, error_number) ||
        !write_all(report.fd, text, report.write_offset, error_number) ||
        !sync_file(report.fd, error_number) ||
        (report.created && !sync_folder_of(file_name, error_number))) {
        put_back(file_name, report);
        return failure_of(error_number, file_name, text);
    }
    // The data is on the disk already; on Linux the descriptor is released
    // whatever close says, so its result changes nothing for the observer.
    ::close(report.fd);
    return std::nullopt;
}
