// Where the trace changes faster than the day's own changes explain: the
// runs of cells whose level change over some scale stands out of that
// scale's robust spread.
#pragma once

#include <vector>

#include "analysis/finder_grid.h"
#include "analysis/finder_window.h"

// The scales over which the level change is measured: from the fastest
// onsets of impulsive flares to the slow rises of long ones.
constexpr double kChangeScales_min[] = {2.0, 4.0, 8.0, 16.0, 32.0};

// A change counts as an onset when it passes this many times its scale's
// robust spread (a normal deviate this large comes by chance about once in
// a million cells, and the spreads are the day's own).
constexpr double kOnsetThreshold_sigma = 4.5;

// The changes' centre and spread are taken locally: per block of this
// length, then the median of the blocks within kLocal_min either side.
constexpr double kBlock_min = 30.0;
constexpr double kLocal_min = 90.0;

// A run of cells above the threshold, all with the same sign of change.
struct OnsetRun {
    int first = 0;            // first cell above the threshold
    int last = 0;             // last cell above it
    int scale_cells = 1;      // the scale that first passed
    int peak_cell = 0;        // the cell of the largest score
    double peak_score = 0.0;  // that score, in spreads
    bool rises = true;
    bool after_turn = false;  // it began where the run before it of its sign had turned
};

// Each cell's largest score over the scales, signed (positive for a rise),
// the scale that gave it, and the score of the shortest scale alone; 0
// where nothing was measured.
// Rises and falls are scored apart (`rise`: the largest positive score,
// `fall`: the most negative): a new rise on the decay of an earlier
// disturbance shows at the short scales while the long ones still show the
// decay, and must not be hidden by it.
struct OnsetScores {
    std::vector<double> score;
    std::vector<int> scale_cells;
    std::vector<double> fastest;
    std::vector<double> rise, fall;
    std::vector<int> rise_scale, fall_scale;
};

// The scores of every cell of the searched spans.
OnsetScores onset_scores_of(const LevelGrid& grid, const SearchHours& hours);

// A run has turned when its level goes back (the shortest scale's change
// has the other sign) and its score has fallen below this part of the
// run's peak: the rise is over even while the longer scales still pass.
constexpr double kRunTurnPart = 0.5;

// The runs of cells of every searched span scoring threshold_sigma or more
// with one sign, in time order. A run ends where it has turned, and the
// next run of that sign begins only where the shortest scale alone passes
// the threshold that way again: a second onset on the first's decay is its
// own.
std::vector<OnsetRun> onset_runs_of(const OnsetScores& scores, const SearchHours& hours,
                                    double threshold_sigma = kOnsetThreshold_sigma);

// The day's cell-to-cell noise of the level (dB) over the given spans, or
// over the whole grid when there are none.
double cell_noise_db(const LevelGrid& grid, const std::vector<CellSpan>& spans);
