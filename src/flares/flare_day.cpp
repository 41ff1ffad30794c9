#include "flares/flare_day.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "common/distinct_folders.h"
#include "flares/csv_flare_list.h"
#include "flares/event_list.h"
#include "flares/list_kind.h"
#include "flares/list_lines.h"
#include "flares/xray_report.h"

namespace {

// A yearly report is a few hundred kilobytes; anything far larger is not one.
constexpr std::uintmax_t kLargestList_bytes = 16u << 20;
constexpr std::size_t kMessage_cells = 80;

// One kind of flare list: the names it lies under in a folder for a day.
struct FlareListFormat {
    FlareListKind kind;
    std::vector<std::string> (*names)(const FlareDate& date, const std::filesystem::path& folder);
};

template <std::string (*name_of)(const FlareDate&)>
std::vector<std::string> named(const FlareDate& date, const std::filesystem::path&) {
    return {name_of(date)};
}

std::vector<std::string> csv_names(const FlareDate&, const std::filesystem::path& folder) {
    return csv_flare_list_names(folder);
}

// The lists in the order they are tried: the day's edited event list, which
// is the more complete, then the year's report, then the CSV lists of many
// days. Each file is read as what it holds, whatever its name promises.
constexpr FlareListFormat kFlareLists[] = {
    {FlareListKind::event_list, named<event_list_name>},
    {FlareListKind::xray_report, named<xray_report_name>},
    {FlareListKind::csv_list, csv_names},
};

FlareListRead read_as(FlareListKind kind, ListLines& lines, const FlareDate& date) {
    switch (kind) {
        case FlareListKind::event_list: return read_event_list(lines, date);
        case FlareListKind::xray_report: return read_xray_report(lines, date);
        case FlareListKind::csv_list: return read_csv_flare_list(lines, date);
        case FlareListKind::none: break;
    }
    return {};
}

// An open list file, or why it is not there to be read.
struct ListFile {
    bool found = false;
    int fd = -1;        // open when found without an error; the caller closes it
    std::string error;  // set when the file is there but cannot be read
};

ListFile open_list_file(const std::filesystem::path& path) {
    // O_NONBLOCK: a named pipe of the list's name must not hold the program
    // until something writes to it; it is refused below like any file that
    // is not a regular one.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return {true, -1, std::strerror(errno)};
    }
    struct stat status {};
    std::string error;
    if (::fstat(fd, &status) != 0)
        error = std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        error = "is not a regular file";
    else if (static_cast<std::uintmax_t>(status.st_size) > kLargestList_bytes)
        error = "is too large";
    if (!error.empty()) {
        ::close(fd);
        return {true, -1, error};
    }
    return {true, fd, {}};
}

// Why a list read to its end is no text list to take, or empty: the words
// name what the file is rather than what its lines then looked like.
std::string text_fault(const ListLines& lines) {
    if (lines.read_error() != 0)
        return std::string("cannot be read: ") + std::strerror(lines.read_error());
    if (lines.utf16_mark()) return "is UTF-16 text: only ASCII or UTF-8 lists are read";
    if (lines.first_nul_line() != 0)
        return "holds NUL bytes (line " + std::to_string(lines.first_nul_line()) +
               "): not a text list";
    return {};
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string summary(const std::string& name, const FlareListRead& read) {
    std::string text = name + ": " + counted(read.flares.size(), "flare", "flares");
    if (read.skipped_lines > 0)
        text += ", " + counted(static_cast<std::size_t>(read.skipped_lines), "line", "lines") +
                " left out (" + first_problem_text(read) + ")";
    if (read.beyond_most > 0)
        text += ", " + counted(static_cast<std::size_t>(read.beyond_most), "more", "more") +
                " past the " + std::to_string(kMostFlaresOfADay) + " a day's list may hold";
    return text;
}

}  // namespace

std::string first_problem_text(const FlareListRead& read) {
    if (!read.first_problem) return {};
    const LineProblem& problem = *read.first_problem;
    std::string line = "line " + std::to_string(problem.line_number);
    switch (problem.kind) {
        case LineProblem::Kind::cut_short: return line + " is cut short";
        case LineProblem::Kind::class_unread:
            return line + ": the class \"" + problem.text + "\" cannot be read";
        case LineProblem::Kind::time_not_hhmm:
            return line + ": the " + problem.time_name + " time \"" + problem.text +
                   "\" is not HHMM";
        case LineProblem::Kind::date_unread:
            return line + ": the date \"" + problem.text + "\" cannot be read";
        case LineProblem::Kind::no_heading:
            return line + " names no date, start, max, end and class columns";
    }
    return line;
}

std::string other_day_text(const std::string& date_line, const FlareDate& date) {
    return "is not the list of " + date_text(date) + " (" + date_line + ")";
}

std::string event_list_name(const FlareDate& date) {
    std::string digits = date_text(date);  // YYYY-MM-DD
    return digits.substr(0, 4) + digits.substr(5, 2) + digits.substr(8, 2) + "events.txt";
}

std::string xray_report_name(const FlareDate& date) {
    return "goes-xrs-report_" + date_text(date).substr(0, 4) + ".txt";
}

namespace {

// What one file of a list's name gave: the day's flares when it is taken,
// else why it was passed over (empty when there is no such file).
struct ListTry {
    bool taken = false;
    FlareDay day;
    std::string passed_over;
};

// Reads the file as the list it holds; `named_kind` is what its name
// promises (none for a file the user named), said beside the count when the
// file holds another kind.
ListTry try_list(const std::filesystem::path& path, const std::string& name,
                 FlareListKind named_kind, const FlareDate& date) {
    ListTry tried;
    ListFile file = open_list_file(path);
    if (!file.found) return tried;
    if (!file.error.empty()) {
        tried.passed_over = name + " " + file.error;
        return tried;
    }
    ListKind kind;
    {
        ListLines first_lines(file.fd);
        kind = kind_of_list(first_lines);
        if (kind.kind == FlareListKind::none) {
            std::string fault = text_fault(first_lines);
            tried.passed_over = name + " " + (fault.empty() ? kind.what : fault);
            return tried;
        }
    }
    file = open_list_file(path);  // read from its start again
    if (file.fd < 0) {
        tried.passed_over = name + " " + (file.error.empty() ? "is gone" : file.error);
        return tried;
    }
    ListLines lines(file.fd);
    FlareListRead read = read_as(kind.kind, lines, date);
    if (std::string fault = text_fault(lines); !fault.empty()) {
        tried.passed_over = name + " " + fault;
        return tried;
    }
    bool usable = !read.other_day && (!read.flares.empty() || read.skipped_lines == 0);
    if (!usable) {
        tried.passed_over =
            name + " " +
            (read.other_day ? other_day_text(*read.other_day, date)
                            : "has no flare that can be read (" + first_problem_text(read) + ")");
        return tried;
    }
    bool told = named_kind != FlareListKind::none && kind.kind != named_kind;
    std::string shown = told ? name + " (" + kind_words(kind.kind) + ")" : name;
    tried.taken = true;
    tried.day.message = summary(shown, read).substr(0, kMessage_cells);
    tried.day.flares = std::move(read.flares);
    tried.day.source = name;
    return tried;
}

}  // namespace

FlareDay read_flare_day(const FlareDate& date, const std::vector<std::filesystem::path>& folders,
                        const std::string& named_file) {
    FlareDay day;
    day.date = date;
    if (!named_file.empty()) {
        std::string name = std::filesystem::path(named_file).filename().string();
        ListTry tried = try_list(named_file, name, FlareListKind::none, date);
        if (tried.taken) {
            tried.day.date = date;
            return tried.day;
        }
        day.message = (tried.passed_over.empty() ? name + " is not there" : tried.passed_over)
                          .substr(0, kMessage_cells);
        return day;
    }
    std::string passed_over;  // why the first file found was not taken
    const std::vector<std::filesystem::path> searched = distinct_folders(folders);
    for (const FlareListFormat& list : kFlareLists) {
        for (const std::filesystem::path& folder : searched) {
            for (const std::string& name : list.names(date, folder)) {
                ListTry tried = try_list(folder / name, name, list.kind, date);
                if (tried.taken) {
                    tried.day.date = date;
                    return tried.day;
                }
                if (passed_over.empty()) passed_over = tried.passed_over;
            }
        }
    }
    day.message = passed_over.empty()
                      ? "No flare list for " + date_text(date) + " (" + event_list_name(date) +
                            " or " + xray_report_name(date) + ")"
                      : passed_over;
    day.message = day.message.substr(0, kMessage_cells);
    return day;
}
