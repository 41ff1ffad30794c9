// The event finder run on a loaded recording: the series of the sample
// table, with what the Sun's day knows of it (the path's sunlit hours, the
// day's X-ray flux) and the day's flares, together with the other paths of
// the same receiver and date, whose flares time the receiver's one clock
// and whose disturbances are witnesses. The finder only proposes; nothing
// here changes the form or the report.
#pragma once

#include <string>
#include <vector>

#include "analysis/finder.h"
#include "analysis/receiver_day.h"
#include "flares/flare.h"
#include "recording/sample_table.h"
#include "session/sun_state.h"

// Another path of the receiver's day, ready for the finder.
struct OtherPath {
    std::vector<SeriesPoint> series;
    std::vector<HoursSpan> sunlit;       // the whole path sunlit
    std::vector<HoursSpan> part_sunlit;  // either end sunlit
    bool additive_level = false;
};

// What a search of the recording gave.
struct EventSearch {
    FinderResult found;
    DayClock clock;       // the receiver's clock on the day, from all its paths
    int other_paths = 0;  // the receiver's other paths searched with it
    std::string reason;   // for row 24: the hours searched and why
    std::string
        daylight_missing;  // why the path's sunlit hours were not used; empty when they were
};

// The finder's input for the table's samples (fewer than two loaded give no
// proposals; `storage` holds them for the input's view), with the whole
// path's and either end's sunlit hours when the day knows them, the long
// band of its flux when found, and the flares that have a begin and a max.
// The levels are additive when levels_are_additive says so (of the
// recording's facts, when given), and the facts' clipped stretches are left
// out of the series.
FinderInput finder_input_of(const SampleTable& table, const SunDay& sun,
                            const std::vector<Flare>& flares, std::vector<SeriesPoint>& storage,
                            const LevelFacts* levels = nullptr);

// The same for another path of the day, with the loaded one's flux and flares.
FinderInput finder_input_of(const OtherPath& path, const SunDay& sun,
                            const std::vector<Flare>& flares);

// Searches the loaded recording with the other paths of its receiver's day.
EventSearch search_events(const SampleTable& table, const SunDay& sun,
                          const std::vector<Flare>& flares,
                          const std::vector<OtherPath>& others = {},
                          const LevelFacts* levels = nullptr);

// The sentences of a search for the found result.
void describe_search(EventSearch& search, const SunDay& sun, const FinderInput& input);

// The time of the day as HHMM, to the nearest minute, 0000 to 2359, as the
// times are typed.
std::string hhmm_of_hours(float hours);
