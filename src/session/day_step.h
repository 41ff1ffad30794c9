// The next or previous day of the loaded path: the recording of the same
// station in the same folder on the nearest later or earlier date.
#pragma once

#include <filesystem>
#include <string>

#include "recording/utc_time.h"
#include "session/state.h"

struct DayStep {
    enum class Kind {
        found,           // path is the recording, loaded as N loads typed_name
        nothing_loaded,  // no recording is loaded
        no_date,         // the loaded recording gives no date and station
        none,            // the folder holds no such day of the station
    };
    Kind kind = Kind::nothing_loaded;
    std::string station;         // the loaded path's station (no_date: empty)
    CivilDate loaded_date;       // the loaded recording's date
    std::filesystem::path path;  // found: the recording, as the file system spells it
    std::string typed_name;      // found: its name as the N command's field would hold it
};

// Looks through the loaded recording's folder (every file's first block,
// one at a time) for the recordings of the loaded path's station and takes
// the one on the nearest date after (towards_later) or before the loaded
// one; of several on that date, the first by name. Nothing is loaded.
DayStep neighbouring_day(const ProgramState& state, bool towards_later);

// Row 24's sentence when there is no such day: "No later recording of NAA
// than 2014-10-22 in this folder." and the like.
std::string day_step_message(const DayStep& step, bool towards_later);
