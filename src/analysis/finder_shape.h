// The begin, maximum and end of one disturbance, from the onset that
// revealed it: begin where the trace leaves its trend, maximum at the
// disturbance's extreme, end where it has come back to the trend.
#pragma once

#include <optional>
#include <vector>

#include "analysis/finder_grid.h"
#include "analysis/finder_onsets.h"
#include "analysis/finder_window.h"

// The quiet trend taken before an onset, to which the disturbance is
// compared: long enough to average the noise, short beside the day's curve.
constexpr double kTrendBefore_min = 30.0;

// The begin is sought this far before the first cell of the onset run
// beyond the run's own scale (the change first shows only partly).
constexpr double kBeginSlack_min = 6.0;

// The maximum is taken on the level averaged over this many minutes, so that
// one noisy cell does not make it.
constexpr double kMaxSmoothing_min = 3.0;

// The maximum search stops when the departure has turned back to this part
// of the largest so far, by at least kTurnedNoise_sigma times the noise (the
// level has turned: a later rise is a disturbance of its own, with its own
// extreme), or at the onset of the next disturbance once the departure has
// fallen to kNewOnsetPart of it.
constexpr double kDecayedPart = 0.7;
constexpr double kTurnedNoise_sigma = 3.0;
constexpr double kNewOnsetPart = 0.8;

// After the maximum the level rises again (falls again, for a fall) from
// its least departure by this part of the extreme's, and by at least
// kReRiseNoise_sigma times the noise: a new onset after the level turned
// back. The disturbance ends at that least departure, and a new one may
// begin there (a second flare, or the main part of a long flare).
constexpr double kReRisePart = 0.25;
constexpr double kReRiseNoise_sigma = 4.0;

// The end is where the departure has fallen to this part of the extreme's,
// or to kEndNoise_sigma times the noise, whichever is larger.
constexpr double kEndPart = 0.2;
constexpr double kEndNoise_sigma = 2.0;

// The decay is sought for at most kDecayPerRise times the rise (the
// ionosphere recovers over a few times the flare's rise), at least
// kShortestDecaySearch_min, and never beyond the longest decay: a trend
// carried on too far would otherwise keep an event open for hours.
constexpr double kDecayPerRise = 4.0;
constexpr double kShortestDecaySearch_min = 30.0;

// The longest rise and the longest decay searched.
constexpr double kLongestRise_min = 90.0;
constexpr double kLongestDecay_min = 240.0;

struct DisturbanceCells {
    int begin = 0;
    int max = 0;
    int end = 0;
    bool rises = true;
    double departure_db = 0.0;     // the extreme's departure from the trend
    double largest_step_db = 0.0;  // the largest cell-to-cell change of the rise
    bool still_rising = false;     // the extreme is at the end of the longest rise: a drift
    int rises_again_at = -1;       // the cell of the least departure a new rise starts from
};

// The disturbance of run `index` of the runs, which lies in `span`; its
// maximum and end are sought up to (not including) `stop_cell`, its begin
// not before `floor_cell` (-1: where the run's own rule puts it). Nothing
// when the trace around the run is too empty to place it.
std::optional<DisturbanceCells> disturbance_of(const LevelGrid& grid,
                                               const std::vector<OnsetRun>& runs, int index,
                                               const CellSpan& span, int stop_cell, double noise_db,
                                               int floor_cell = -1);
