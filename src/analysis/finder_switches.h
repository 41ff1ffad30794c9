// The transmitter or the receiver switched: a change of level within one
// cell that no ionospheric disturbance makes, since those follow the X-ray
// flux's rise over minutes, and that stays, or takes the level down to the
// receiver's floor (the signal gone) or up from it. A fast fall that comes
// back within minutes above the floor is no switch: it is what an
// interference null does when a flare moves the reflection height, and it
// is searched like any disturbance. The searched hours are cut at the
// switches, and the hours between a switch down and the next switch up (the
// signal off) are left out.
#pragma once

#include <vector>

#include "analysis/finder_grid.h"
#include "analysis/finder_window.h"

// A switch passes the day's cell-to-cell noise this many times...
constexpr double kSwitch_noise = 25.0;
// ... and makes at least this part of the change between the mean levels of
// kSwitchSide_min before it and kSwitchSide_min from it (the trace is level
// on both sides; a disturbance's rise spreads over those minutes).
constexpr double kSwitchPart = 0.7;
constexpr double kSwitchSide_min = 4.0;
// It stays: the mean level of the kSwitchStay_min after those first minutes
// still differs from the level before by at least kSwitchStayPart of the
// step. A null recovers within a few minutes; a carrier switched off stays
// off for longer than that.
constexpr double kSwitchStay_min = 15.0;
constexpr double kSwitchStayPart = 0.5;
// Or it reaches the floor: the level on the low side lies within
// kFloorBandPart of the day's range (its kFloorQuantile to its
// 1 - kFloorQuantile quantile of cells) above the day's floor (the
// kFloorQuantile quantile): the receiver hears no carrier there.
constexpr double kFloorQuantile = 0.01;
constexpr double kFloorBandPart = 0.1;

// For each cell of the grid, whether the signal switched there.
std::vector<bool> switch_cells(const LevelGrid& grid, double noise_db);

// The searched hours cut at the switches, without the hours the signal was off.
SearchHours without_switches(const LevelGrid& grid, const SearchHours& hours, double noise_db);
