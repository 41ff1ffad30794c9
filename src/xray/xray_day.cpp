#include "xray/xray_day.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>

#include "common/distinct_folders.h"
#include "xray/xray_file_names.h"
#include "xray/xray_format.h"

namespace {

constexpr std::uintmax_t kLargestFile_bytes = std::uintmax_t{1} << 30;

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

}  // namespace

XrayRead read_xray_file(const std::filesystem::path& file) {
    XrayRead read;
    read.outcome = XrayOutcome::cannot_open;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        read.reason =
            std::filesystem::exists(file, error) ? "is not a regular file" : "is not there";
        return read;
    }
    if (std::filesystem::file_size(file, error) > kLargestFile_bytes) {
        read.reason = "is too large for a flux file";
        return read;
    }
    try {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            read.reason = "cannot be read";
            return read;
        }
        return read_xray_bytes(bytes, file.filename().string());
    } catch (const std::exception&) {
        read.reason = "cannot be read";
        return read;
    }
}

XrayDay read_xray_day(const XrayDate& date, const std::filesystem::path& file) {
    XrayDay day;
    day.date = date;
    XrayRead read = read_xray_file(file);
    const std::string name = file.filename().string();
    if (read.outcome != XrayOutcome::read) {
        day.problem = xray_read_text(read, name);
        return day;
    }
    const double begin_s = start_of_day_s(date);
    day.flux = flux_between(read.flux, begin_s, begin_s + kSecondsPerDay_s);
    if (day.flux.samples.empty()) {
        day.problem = name + " has no value on " + compact_date_text(date);
        return day;
    }
    day.file = file;
    day.counts = read.counts;
    return day;
}

XrayDay find_xray_day(const XrayDate& date, const std::vector<std::filesystem::path>& folders) {
    const std::vector<std::filesystem::path> searched = distinct_folders(folders);
    std::string passed_over;
    for (XrayFileKind kind : {XrayFileKind::text_day, XrayFileKind::netcdf_day,
                              XrayFileKind::netcdf_year, XrayFileKind::netcdf_mission,
                              XrayFileKind::netcdf_irradiance_day, XrayFileKind::json_list}) {
        XrayDay best;
        for (const std::filesystem::path& file : files_of_kind(kind, date, searched)) {
            XrayDay day = read_xray_day(date, file);
            if (day.file.empty() && passed_over.empty()) passed_over = day.problem;
            if (day.flux.samples.size() > best.flux.samples.size()) best = std::move(day);
            // Of the rolling lists, a longer one may hold more of the day.
            if (!best.file.empty() && kind != XrayFileKind::json_list) return best;
        }
        if (!best.file.empty()) return best;
    }
    XrayDay none;
    none.date = date;
    none.problem = passed_over.empty() ? "No X-ray flux file for " + compact_date_text(date) +
                                             " (" + text_list_names(date)[1] + " and the like)"
                                       : passed_over;
    return none;
}
