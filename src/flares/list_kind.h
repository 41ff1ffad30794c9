// What a file found under a flare list's name holds, told from its first
// lines: the program reads a list by what it holds, and says so when that is
// not what its name promises (a CSV list saved as the day's event list), or
// when it holds no flare list at all.
#pragma once

#include <string>

#include "flares/list_lines.h"

enum class FlareListKind {
    event_list,   // the daily edited event list
    xray_report,  // the yearly X-ray flare report
    csv_list,     // a flare list written as CSV (csv_flare_list.h)
    none,         // no flare list: `what` of ListKind says what it looks like
};

struct ListKind {
    FlareListKind kind = FlareListKind::none;
    std::string what;  // none: "is empty", "holds no flare list (first line: ...)"
};

// The kind from the first kLinesLooked lines: an event list's ":Product:",
// ":Date:" or "#Event" line or a row with an event type in its columns, a
// yearly report's "31777" line, a CSV heading that names a flare's columns
// (read_flare_list_heading). The lines are read from where they stand.
ListKind kind_of_list(ListLines& lines);

constexpr int kLinesLooked = 40;

// The words a kind goes by in a message: "a CSV flare list".
const char* kind_words(FlareListKind kind);
