// One receiver's day: all the paths one logger recorded on one date, taken
// together. The logger keeps one clock for all its paths, so its offset from
// the X-ray flux is estimated once from every path and flare; each path is
// then searched with that offset, and with the disturbances the other paths
// showed as witnesses.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/clock_check.h"
#include "analysis/finder.h"

// The receiver's clock on the day.
struct DayClock {
    enum class Outcome { estimated, no_flux, no_clear_flare } outcome = Outcome::no_flux;
    double recording_minus_ut_min = 0.0;  // the recording's clock minus UT (the flux's)
    double uncertainty_min = 0.0;         // one standard deviation
    int flares = 0;                       // the flares the estimate rests on
    int paths = 0;                        // the paths that timed at least one of them
    bool known() const { return outcome == Outcome::estimated; }
};

// The day's clock from each path's clock check (the checks of paths without
// flux or without a timed flare add nothing). A flare timed on several paths
// is one flare: its offset is the median of its paths', and the day's the
// median of its flares'. Flares more than the check's agreement tolerance
// from that are left out. The uncertainty holds the flux's timing (shared by
// all paths of one flare, so it shrinks only with the number of flares) and
// the paths' scatter about the estimate (which shrinks with every timing).
DayClock day_clock_of(std::span<const ClockEstimate> checks, double flux_step_min);

struct ReceiverDay {
    DayClock clock;
    std::vector<FinderResult> paths;  // in the order of the inputs
};

// Searches every path of the day. Each input's own clock offset is replaced
// by the day's (none when it is unknown), and its witnesses by the other
// paths' proposals of a first search with that offset. `checks`, when given
// (one for each path, in order), holds the clock checks already made of the
// paths with the same series, flux and sunlit hours: those are not run again.
ReceiverDay find_receiver_day(std::span<const FinderInput> paths,
                              std::span<const std::optional<ClockEstimate>> checks = {});

// "the recording runs 21 ± 1 minutes ahead of the X-ray flux (2 flares, 5
// paths)" or why the day's clock is not known. UTF-8 (±).
std::string day_clock_text(const DayClock& clock);
