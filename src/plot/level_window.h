// How levels stand on the plot's height. Levels that are ratios keep the
// plain plot's 0 to 5 (the day's largest at 4.9); levels on an additive
// scale, many of them at or below zero, span the day's least to largest
// level, the file's larger level up even where the table's scaling turned
// the levels round (a day of negative levels).
#pragma once

#include "recording/level_facts.h"
#include "recording/sample_table.h"

struct LevelWindow {
    double bottom = 0.0;  // the height at the plot area's bottom edge
    double top = 5.0;     // at its top edge
    double sign = 1.0;    // a level's height is sign × level
    double height_of(double level) const { return sign * level; }
};

// The plain plot's window: 0 to 5 unless the levels are additive; then the
// lowest to the highest height of the table's samples (half a level unit
// either way when they are all equal).
LevelWindow level_window_of(const SampleTable& table, const LevelFacts* facts);
