// The day's flares from the lists kept beside the recording or in the
// current folder: the day's edited event list (YYYYMMDDevents.txt) first,
// then the year's X-ray flare report (goes-xrs-report_YYYY.txt), then the
// CSV flare lists of many days (a name that holds "flare" and ends in
// ".csv"), or from the one list the user named. Each file is read as the
// list its content shows, whatever its name. Only local files are read. The
// words of what the lists' readers found are made here.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "flares/flare.h"
#include "flares/flare_list_read.h"

struct FlareDay {
    FlareDate date;
    std::vector<Flare> flares;  // every class, in the list's order
    std::string source;         // the file name they came from; empty when none
    std::string message;        // what happened, for the message row (at most 80 characters)
};

// What was wrong with the list's first broken line: "line 18 is cut short";
// empty when none was.
std::string first_problem_text(const FlareListRead& read);

// Why a list of another day is not taken: "is not the list of 2014-10-28
// (:Date: 2014 10 27)".
std::string other_day_text(const std::string& date_line, const FlareDate& date);

// The file names looked for, in the order they are tried.
std::string event_list_name(const FlareDate& date);
std::string xray_report_name(const FlareDate& date);

// Looks for the date's lists in each folder in turn (the same folder once)
// and takes the first list that gives flares or is that day's list without
// any; a file that cannot be read, holds no flare list ("is empty", "holds no
// flare list (it begins ...)"), or is the list of other days, is passed over
// and named in the message. A list read as another kind than its name
// promises is named with its kind ("20141026events.txt (a CSV flare list):
// 15 flares"). With a named_file (--flares) only that file is read, as the
// list it holds, and the folders are not searched. Never throws.
FlareDay read_flare_day(const FlareDate& date, const std::vector<std::filesystem::path>& folders,
                        const std::string& named_file = {});
