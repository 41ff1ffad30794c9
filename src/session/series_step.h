// The next series of the loaded recording's file: a file of several
// (stations' columns, numbered columns, a receiver's channels and their
// phases) shows one at a time, and K steps through them in the file's order.
#pragma once

#include <cstdint>
#include <string>

#include "session/state.h"

struct SeriesStep {
    enum class Kind {
        found,           // the load of the file's name asks for `number`
        nothing_loaded,  // no recording is loaded
        one_series,      // the loaded file holds no other series
    };
    Kind kind = Kind::nothing_loaded;
    int64_t number = 0;  // found: the place of the series to load, from 1
    int64_t count = 0;   // the series of the file
};

// The series after the loaded one, the first after the last. Nothing is
// loaded: the caller asks for the series (ProgramState::series_asked) and
// loads the file's name as N would.
SeriesStep next_series(const ProgramState& state);

// Row 24's sentence when there is no other series: "The recording holds one
// series: none other to show." and the like.
std::string series_step_message(const SeriesStep& step);
