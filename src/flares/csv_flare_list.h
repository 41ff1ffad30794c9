// Flare lists written as CSV, as flare catalogues and forecasting projects
// export the X-ray flare list: a heading row that names a date, a start, a
// maximum, an end and a class column (in any order, any other columns
// beside), then a row per flare, often over weeks or months. A row may carry
// one unnamed cell before the named ones (a row number).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "flares/flare_list_read.h"
#include "flares/list_lines.h"

// The flares of the date. A row's date is YYYYMMDD, YYYY-MM-DD or YYYY/MM/DD
// (a time may follow it); its times are HHMM, HH:MM or HH:MM:SS (seconds
// dropped), alone or after a date, or empty or //// where the list does not
// know them; a max or end before the begin is on the next day, as is a time
// whose own date is the next day. A row whose cells, date, times or class
// cannot be read is left out and counted. A list without a heading gives no
// flare and its first line as the problem. When no row is of the date and
// the rows' dates all lie before or after it, the list is of other days:
// other_day says which ("covers 2014-10-16 to 2014-11-05").
FlareListRead read_csv_flare_list(ListLines& lines, const FlareDate& date);

// The same for a list held in memory.
FlareListRead read_csv_flare_list(std::string_view text, const FlareDate& date);

// The names of the files of the folder that may be CSV flare lists: those
// that hold "flare" and end in ".csv", letters in any case, in the order of
// their names. Nothing when the folder cannot be read.
std::vector<std::string> csv_flare_list_names(const std::filesystem::path& folder);
