// The day's series as the finder reads it: the log level on an even grid of
// the day's hours, empty cells where the recording has a gap.
#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "analysis/finder.h"

// The level in dB (10 log10 of the mean of the middle half of the cell's
// linear levels: a spike or a sferic burst of a few samples does not move it)
// at cell i, which covers the hours [i * step_h, (i + 1) * step_h); NaN for a
// cell without a usable sample. For an additive level the cell holds the
// mean of the middle half itself: every later rule compares differences with spreads of
// the same series, so it reads the same either way.
struct LevelGrid {
    double step_h = 1.0 / 60.0;
    std::vector<float> level_db;
    int used_samples = 0;

    int size() const { return static_cast<int>(level_db.size()); }
    bool has(int i) const { return i >= 0 && i < size() && !std::isnan(level_db[i]); }
    double hours_of(int i) const { return (i + 0.5) * step_h; }
    int cells_of_minutes(double minutes) const;  // at least 1
    int cell_of_hours(double hours) const;       // clamped to the grid
};

// The shortest grid step: finer cadences are averaged to one minute, which
// keeps every later pass to at most 1440 cells and is well inside the
// begin's wanted accuracy.
constexpr double kFinestGridStep_min = 1.0;

// Puts the series on a grid. A sample counts when its time is finite and in
// [0, 24) and its level is finite and above zero (any finite level when
// additive). The step is the larger of one minute and the mean spacing of
// the usable samples.
LevelGrid level_grid_of(std::span<const SeriesPoint> series, bool additive = false);
