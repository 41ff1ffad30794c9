// The hours the finder searches: the path's sunlit hours when known, else
// the hours between the day's dawn and dusk changes of level, else the day.
#pragma once

#include <vector>

#include "analysis/finder.h"
#include "analysis/finder_grid.h"

// A run of grid cells [first, last).
struct CellSpan {
    int first = 0;
    int last = 0;
    bool ends_at_switch = false;  // the signal switched at `last`
};

struct SearchHours {
    std::vector<CellSpan> spans;
    SearchReason reason = SearchReason::too_few_samples;
    // The part of the spans where the whole path is sunlit (all of them
    // when no partly sunlit hours were given): its proposals are the
    // definite ones, and its noise sets the day's thresholds.
    std::vector<CellSpan> whole;
};

// True when the cell lies in one of the spans.
bool in_spans(const std::vector<CellSpan>& spans, int cell);

// Each half of the window over which the dawn and dusk changes are measured:
// the terminator takes about this long to cross a path of a few thousand
// kilometres, and a flare's disturbance rises faster than that.
constexpr double kTransitionHalf_min = 40.0;

// Dawn and dusk must be at least this far apart to enclose a searchable day.
constexpr double kMinDaylight_h = 3.0;

// The ionosphere's lower edge settles for a while after the whole path has
// come into sunlight, and starts to change before dusk: the level's own
// dawn and dusk swings are no disturbances. Those minutes of the sunlit
// hours are not searched.
constexpr double kAfterSunlitBegin_min = 20.0;
constexpr double kBeforeSunlitEnd_min = 10.0;

// The search chooses its hours. noise_db is the day's white-noise level,
// which a dawn or dusk change must pass many times over to count; a change
// measured across a cell where the signal switched (`switched`, one flag a
// cell) is the switch's, not the terminator's.
// The partly sunlit hours (part_sunlit, either end of the path in
// sunlight) are searched too, but are not part of `whole`; so are the
// first and last minutes of the wholly sunlit hours that the margins above
// leave out of `whole`.
SearchHours search_hours_of(const LevelGrid& grid, const std::vector<HoursSpan>& sunlit,
                            double noise_db, const std::vector<bool>& switched,
                            const std::vector<HoursSpan>& part_sunlit = {});
