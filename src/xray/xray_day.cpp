#include "xray/xray_day.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>

#include "common/distinct_folders.h"
#include "xray/netcdf_format.h"
#include "xray/refused_files.h"
#include "xray/xray_file_names.h"
#include "xray/xray_format.h"

namespace {

constexpr std::uint64_t kLargestNetcdf_bytes = std::uint64_t{1} << 30;
constexpr std::uint64_t kLargestList_bytes = std::uint64_t{256} << 20;

// The names in the folder that are netCDF flux files' names: the only ones
// the search of a folder's listing can choose.
std::vector<std::string> listed_names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (parse_netcdf_file_name(name)) names.push_back(std::move(name));
    }
    return names;
}

// A folder's netCDF names as last listed, kept while the folder's modification
// time stays (adding, removing or renaming an entry changes it): a batch
// over an archive of thousands of days in one folder looks for each day's
// flux there, and would otherwise list the whole folder for every day. A
// folder changed in the last seconds is listed again each time, since a
// change within the clock's tick after a listing would keep the time.
constexpr auto kSettledFolder = std::chrono::seconds(2);
struct ListedFolder {
    std::filesystem::file_time_type modified;
    std::vector<std::string> names;
};

std::vector<std::string> names_in(const std::filesystem::path& folder) {
    static std::mutex lock;
    static std::map<std::string, ListedFolder> listed;
    std::error_code error;
    std::filesystem::file_time_type modified = std::filesystem::last_write_time(folder, error);
    if (error || std::filesystem::file_time_type::clock::now() - modified < kSettledFolder)
        return listed_names(folder);
    std::string key = std::filesystem::absolute(folder, error).lexically_normal().string();
    {
        std::lock_guard<std::mutex> hold(lock);
        auto found = listed.find(key);
        if (found != listed.end() && found->second.modified == modified) return found->second.names;
    }
    std::vector<std::string> names = listed_names(folder);
    std::lock_guard<std::mutex> hold(lock);
    listed[key] = {modified, names};
    return names;
}

// The files of one kind for the date in the folders, in the order of
// preference: of the text lists each name in every folder before the next
// name (a primary list in the current folder before a secondary one beside
// the recording); of the other kinds each folder's files before the next's.
std::vector<std::filesystem::path> files_of_kind(
    XrayFileKind kind, const XrayDate& date, const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> files;
    auto add_if_there = [&files](const std::filesystem::path& file) {
        std::error_code error;
        if (std::filesystem::exists(file, error)) files.push_back(file);
    };
    if (kind == XrayFileKind::text_day) {
        for (const std::string& name : text_list_names(date))
            for (const std::filesystem::path& folder : folders) add_if_there(folder / name);
        return files;
    }
    for (const std::filesystem::path& folder : folders) {
        const std::vector<std::string> names = kind == XrayFileKind::json_list
                                                   ? json_list_names()
                                                   : netcdf_names_for(names_in(folder), kind, date);
        for (const std::string& name : names) add_if_there(folder / name);
    }
    return files;
}

XrayRead cannot_open(const char* reason) {
    XrayRead read;
    read.outcome = XrayOutcome::cannot_open;
    read.reason = reason;
    return read;
}

struct OpenFile {
    int fd = -1;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

bool read_at(int fd, char* data, std::size_t length, off_t offset) {
    for (std::size_t done = 0; done < length;) {
        const ssize_t n =
            ::pread(fd, data + done, length - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A netCDF file read in the reader's child, or the failure this run already
// met with it; `newly_refused` when its read failed now for the first time.
XrayRead read_netcdf_noting(int fd, const struct stat& status, const std::string& name,
                            const std::optional<XraySpan>& keep, bool& newly_refused) {
    if (static_cast<std::uint64_t>(status.st_size) > kLargestNetcdf_bytes)
        return cannot_open("is too large for a flux file");
    if (std::optional<XrayRead> known = known_refused_read(status)) return *known;
    XrayRead read = read_netcdf_file(fd, static_cast<std::uint64_t>(status.st_size), name, keep);
    if (read.outcome == XrayOutcome::refused) newly_refused = note_refused_read(status, read);
    return read;
}

// Opened without waiting (a named pipe would wait for a writer) and taken
// only when it is a regular file; the opening bytes choose the reader.
XrayRead read_file_noting(const std::filesystem::path& file, const std::optional<XraySpan>& keep,
                          bool& newly_refused) {
    OpenFile opened;
    opened.fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened.fd < 0) return cannot_open(errno == ENOENT ? "is not there" : "cannot be read");
    struct stat status {};
    if (::fstat(opened.fd, &status) != 0) return cannot_open("cannot be read");
    if (!S_ISREG(status.st_mode)) return cannot_open("is not a regular file");
    const std::string name = file.filename().string();
    const auto size = static_cast<std::uint64_t>(status.st_size);
    try {
        std::string opening(std::min<std::uint64_t>(size, kXraySniff_bytes), '\0');
        if (!read_at(opened.fd, opening.data(), opening.size(), 0))
            return cannot_open("cannot be read");
        if (sniffs_as_netcdf(opening))
            return read_netcdf_noting(opened.fd, status, name, keep, newly_refused);
        if (size > kLargestList_bytes) return cannot_open("is too large for a flux file");
        std::string bytes(size, '\0');
        if (!read_at(opened.fd, bytes.data(), bytes.size(), 0))
            return cannot_open("cannot be read");
        return read_xray_bytes(bytes, name);
    } catch (const std::exception&) {
        return cannot_open("cannot be read");
    }
}

}  // namespace

XrayRead read_xray_file(const std::filesystem::path& file, const std::optional<XraySpan>& keep) {
    bool newly_refused = false;
    return read_file_noting(file, keep, newly_refused);
}

namespace {

// The date's flux from one file; its notice when the file's netCDF read
// failed now for the first time in the run.
XrayDay day_from_file(const XrayDate& date, const std::filesystem::path& file) {
    XrayDay day;
    day.date = date;
    const double begin_s = start_of_day_s(date);
    const XraySpan the_day{begin_s, begin_s + kSecondsPerDay_s};
    bool newly_refused = false;
    XrayRead read = read_file_noting(file, the_day, newly_refused);
    const std::string name = file.filename().string();
    if (newly_refused) day.notice = xray_read_text(read, file.string()) + "; passed over";
    if (read.outcome != XrayOutcome::read) {
        day.problem = xray_read_text(read, name);
        return day;
    }
    day.flux = flux_between(read.flux, the_day.begin_s, the_day.end_s);
    if (day.flux.samples.empty()) {
        day.problem = name + " has no value on " + compact_date_text(date);
        return day;
    }
    day.file = file;
    day.counts = read.counts;
    return day;
}

}  // namespace

XrayDay read_xray_day(const XrayDate& date, const std::filesystem::path& file) {
    XrayDay day = day_from_file(date, file);
    day.notice.clear();  // the file named is the one said, in the problem
    return day;
}

XrayDay find_xray_day(const XrayDate& date, const std::vector<std::filesystem::path>& folders) {
    const std::vector<std::filesystem::path> searched = distinct_folders(folders);
    std::string passed_over;
    std::string notice;
    for (XrayFileKind kind : {XrayFileKind::text_day, XrayFileKind::netcdf_day,
                              XrayFileKind::netcdf_year, XrayFileKind::netcdf_mission,
                              XrayFileKind::netcdf_irradiance_day, XrayFileKind::json_list}) {
        XrayDay best;
        for (const std::filesystem::path& file : files_of_kind(kind, date, searched)) {
            XrayDay day = day_from_file(date, file);
            if (day.file.empty() && passed_over.empty()) passed_over = day.problem;
            if (notice.empty()) notice = day.notice;
            if (day.flux.samples.size() > best.flux.samples.size()) best = std::move(day);
            // Of the rolling lists, a longer one may hold more of the day.
            if (!best.file.empty() && kind != XrayFileKind::json_list) break;
        }
        if (!best.file.empty()) {
            best.notice = notice;
            return best;
        }
    }
    XrayDay none;
    none.date = date;
    none.problem = passed_over.empty() ? "No X-ray flux file for " + compact_date_text(date) +
                                             " (" + text_list_names(date)[1] + " and the like)"
                                       : passed_over;
    none.notice = notice;
    return none;
}
