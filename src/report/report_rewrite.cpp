// The rewrite of a whole report file (a withdrawal), under the appends' lock.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "report/failure_reason.h"
#include "report/report_file.h"
#include "report/report_file_steps.h"

namespace {

// The temporary files of a rewrite: this prefix and six characters of
// mkostemp's, beside the file rewritten.
constexpr char kTemporaryPrefix[] = ".sid-analysis-report-";
constexpr std::size_t kTemporarySuffix = 6;
// How often a rewrite reads the file again when it changed while the new
// bytes were written: by a program that does not take the lock.
constexpr int kReadAttempts = 100;

struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int opened) : fd(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string folder_of(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// The file the name leads to: the name itself, or the file at the end of
// its symbolic links, which is rewritten while the links stay. Empty, with
// the reason, when there is none.
std::string real_file_of(const std::string& name, std::string& reason) {
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0) {
        reason = failure_reason_of(errno);
        return {};
    }
    if (!S_ISLNK(status.st_mode)) return name;
    char* resolved = ::realpath(name.c_str(), nullptr);
    if (resolved == nullptr) {
        reason = errno == ENOENT ? "the report file is a link to a file that is not there"
                                 : "the report file is a link that cannot be followed (" +
                                       failure_reason_of(errno) + ")";
        return {};
    }
    std::string real(resolved);
    std::free(resolved);
    return real;
}

// The file opened for reading and locked, as an append holds it; never
// created, and never through a link put in its place meanwhile.
int open_locked(const std::string& path, int& error_number) {
    for (int attempt = 1;; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            error_number = errno;
            return -1;
        }
        lock_whole_file(fd);
        if (attempt == kReopenAttempts || name_leads_to(path, fd)) return fd;
        ::close(fd);
    }
}

// What changes when anyone writes to the file, its mode or its owner.
struct Snapshot {
    off_t size = 0;
    timespec modified{};
    timespec changed{};
};

bool same_time(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool snapshot_of(int fd, Snapshot& snapshot, int& error_number) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        error_number = errno;
        return false;
    }
    snapshot = {status.st_size, status.st_mtim, status.st_ctim};
    return true;
}

bool unchanged(int fd, const Snapshot& read_as) {
    Snapshot now;
    int ignored = 0;
    return snapshot_of(fd, now, ignored) && now.size == read_as.size &&
           same_time(now.modified, read_as.modified) && same_time(now.changed, read_as.changed);
}

bool read_whole(int fd, std::string& bytes, Snapshot& snapshot, int& error_number) {
    if (!snapshot_of(fd, snapshot, error_number)) return false;
    bytes.assign(static_cast<std::size_t>(snapshot.size), '\0');
    return read_exactly(fd, bytes.data(), snapshot.size, 0, error_number);
}

bool is_temporary_name(const char* name) {
    const std::size_t prefix = sizeof kTemporaryPrefix - 1;
    if (std::strncmp(name, kTemporaryPrefix, prefix) != 0) return false;
    if (std::strlen(name) != prefix + kTemporarySuffix) return false;
    for (const char* c = name + prefix; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
    return true;
}

// Removes the temporary files of a rewrite that a run killed in the middle
// left in the folder: ours by name, a regular file of this user with one
// name, and held by no run (a rewrite holds its temporary file's lock from
// its making to its renaming).
void remove_left_temporaries(const std::string& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    const int folder_fd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (!is_temporary_name(entry->d_name)) continue;
        Descriptor file(
            ::openat(folder_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat held {};
        struct stat named {};
        if (file.fd < 0 || ::fstat(file.fd, &held) != 0 || !S_ISREG(held.st_mode) ||
            held.st_uid != ::geteuid() || held.st_nlink != 1 ||
            ::flock(file.fd, LOCK_EX | LOCK_NB) != 0)
            continue;
        if (::fstatat(folder_fd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlinkat(folder_fd, entry->d_name, 0);
    }
    ::closedir(listing);
}

// A new temporary file in the folder, locked for as long as it is ours (a
// clean-up that took it between its making and its lock makes another).
int make_temporary(const std::string& folder, std::string& path, int& error_number) {
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        path = folder + "/" + kTemporaryPrefix + "XXXXXX";
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) {
            error_number = errno;
            return -1;
        }
        lock_whole_file(fd);
        if (name_leads_to(path, fd)) return fd;
        ::close(fd);
    }
    error_number = EEXIST;
    return -1;
}

// The new bytes in a temporary file beside the report, with the report's
// mode, synced; its path in `path`, its descriptor (which holds its lock
// until the rename) returned. On failure -1, and no temporary file is left.
int write_temporary(const std::string& folder, int report_fd, const std::string& bytes,
                    std::string& path, int& error_number) {
    const int fd = make_temporary(folder, path, error_number);
    if (fd < 0) return -1;
    struct stat status {};
    bool done = ::fstat(report_fd, &status) == 0 && ::fchmod(fd, status.st_mode & 07777) == 0;
    if (!done) error_number = errno;
    done = done && write_all(fd, bytes, true, 0, error_number) && sync_file(fd, error_number);
    if (done) return fd;
    ::unlink(path.c_str());
    ::close(fd);
    return -1;
}

// Why a file cannot be rewritten by renaming a new one over it, or empty.
std::string refusal_of(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return failure_reason_of(errno);
    if (!S_ISREG(status.st_mode)) return "the report file is not a regular file";
    if (status.st_nlink > 1)
        return "the report file has " + std::to_string(status.st_nlink) +
               " names (hard links), and a rewrite would leave the entry in the others";
    return {};
}

}  // namespace

std::string rewrite_report_file(
    const std::string& file_name,
    const std::function<std::optional<std::string>(const std::string& old_bytes)>& rewrite) {
    std::string reason;
    const std::string real = real_file_of(file_name, reason);
    if (real.empty()) return reason;
    int error_number = 0;
    // The lock goes with the descriptor, after the rename: a waiting append
    // then finds that the name leads to the new file.
    Descriptor report(open_locked(real, error_number));
    if (report.fd < 0) return failure_reason_of(error_number);
    if (std::string refused = refusal_of(report.fd); !refused.empty()) return refused;
    const std::string folder = folder_of(real);
    remove_left_temporaries(folder);
    if (folder_of(file_name) != folder) remove_left_temporaries(folder_of(file_name));
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        std::string old_bytes;
        Snapshot read_as;
        if (!read_whole(report.fd, old_bytes, read_as, error_number))
            return failure_reason_of(error_number);
        std::optional<std::string> new_bytes = rewrite(old_bytes);
        if (!new_bytes) return {};
        std::string temporary;
        Descriptor held(write_temporary(folder, report.fd, *new_bytes, temporary, error_number));
        if (held.fd < 0) return failure_reason_of(error_number);
        // Under the lock and just before the rename: the file may still be
        // written by this run (as an append would find it), and is as it was
        // read (else it is read again, so that a line another program added
        // meanwhile without the lock is kept).
        if (::faccessat(AT_FDCWD, real.c_str(), W_OK, AT_EACCESS) != 0) {
            error_number = errno;
            ::unlink(temporary.c_str());
            return failure_reason_of(error_number);
        }
        if (!unchanged(report.fd, read_as)) {
            ::unlink(temporary.c_str());
            continue;
        }
        if (::rename(temporary.c_str(), real.c_str()) != 0) {
            error_number = errno;
            ::unlink(temporary.c_str());
            return failure_reason_of(error_number);
        }
        int ignored = 0;
        sync_folder_of(real, ignored);
        return {};
    }
    return "the report file kept changing while it was rewritten";
}
