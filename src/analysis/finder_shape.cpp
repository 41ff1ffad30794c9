#include "analysis/finder_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// A line before the break and a second slope added after it, fitted by
// least squares: the change-point model of one onset.
struct HingeFit {
    int break_cell = 0;
    double intercept = 0.0;  // at cell `origin`
    double slope = 0.0;      // per cell, before the break
    double added_slope = 0.0;
    double squared_error = std::numeric_limits<double>::infinity();
    int origin = 0;
};

// Solves the 3 x 3 normal equations by Cramer's rule; false when singular.
bool solve3(const std::array<std::array<double, 3>, 3>& m, const std::array<double, 3>& v,
            std::array<double, 3>& x) {
    auto det = [](const std::array<std::array<double, 3>, 3>& a) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    double d = det(m);
    if (!(std::fabs(d) > 1e-12)) return false;
    for (int k = 0; k < 3; ++k) {
        auto mk = m;
        for (int r = 0; r < 3; ++r) mk[r][k] = v[r];
        x[k] = det(mk) / d;
    }
    return true;
}

// Running sums over the fit's cells of 1, x, x^2, y, x y and y^2 (x the
// cell's place from the fit's first cell, y its level less the first level):
// with them each break's least squares fit costs the same few operations.
struct FitSums {
    std::vector<std::array<double, 6>> upto;  // upto[k]: the sums over the first k cells
    double y_origin = 0.0;
    std::array<double, 6> between(int from, int to) const {  // cells [from, to)
        std::array<double, 6> d{};
        for (int k = 0; k < 6; ++k) d[k] = upto[to][k] - upto[from][k];
        return d;
    }
};

FitSums fit_sums_of(const LevelGrid& grid, int first, int last) {
    FitSums sums;
    sums.upto.assign(last - first + 2, {});
    for (int i = first; i <= last; ++i) {
        if (grid.has(i)) {
            sums.y_origin = grid.level_db[i];
            break;
        }
    }
    for (int i = first; i <= last; ++i) {
        std::array<double, 6> next = sums.upto[i - first];
        if (grid.has(i)) {
            double x = i - first, y = grid.level_db[i] - sums.y_origin;
            std::array<double, 6> terms{1.0, x, x * x, y, x * y, y * y};
            for (int k = 0; k < 6; ++k) next[k] += terms[k];
        }
        sums.upto[i - first + 1] = next;
    }
    return sums;
}

// The fit with its break at `break_cell` (first <= break_cell <= last).
HingeFit hinge_at(const FitSums& sums, int first, int last, int break_cell) {
    std::array<double, 6> all = sums.between(0, last - first + 1);
    std::array<double, 6> tail = sums.between(break_cell - first, last - first + 1);
    double xb = break_cell - first;
    double h = tail[1] - xb * tail[0];
    double hh = tail[2] - 2.0 * xb * tail[1] + xb * xb * tail[0];
    double xh = tail[2] - xb * tail[1];
    double hy = tail[4] - xb * tail[3];
    std::array<std::array<double, 3>, 3> m{
        {{all[0], all[1], h}, {all[1], all[2], xh}, {h, xh, hh}}};
    std::array<double, 3> v{all[3], all[4], hy};
    HingeFit fit;
    std::array<double, 3> x{};
    if (!solve3(m, v, x)) return fit;
    double explained = x[0] * v[0] + x[1] * v[1] + x[2] * v[2];
    fit = {break_cell, x[0] + sums.y_origin, x[1], x[2], std::max(0.0, all[5] - explained), first};
    return fit;
}

// The break that fits the onset best, among those where the added slope has
// the onset's sign, at `floor` or later, the fit ending `after` cells past
// the run's first cell.
HingeFit best_hinge_until(const LevelGrid& grid, const OnsetRun& run, const CellSpan& span,
                          int floor, int after) {
    int earliest =
        std::max(span.first, run.first - run.scale_cells - grid.cells_of_minutes(kBeginSlack_min));
    earliest = std::max(earliest, std::min(floor, run.first));
    int fit_first = std::max(span.first, earliest - grid.cells_of_minutes(kTrendBefore_min));
    int fit_last = std::min(span.last - 1, run.first + after);
    HingeFit best;
    if (fit_last < fit_first) return best;
    FitSums sums = fit_sums_of(grid, fit_first, fit_last);
    for (int b = earliest; b <= std::min(run.first, fit_last); ++b) {
        HingeFit fit = hinge_at(sums, fit_first, fit_last, b);
        if ((fit.added_slope > 0.0) != run.rises) continue;
        if (fit.squared_error < best.squared_error) best = fit;
    }
    return best;
}

// The onset's break, fitted to just past the run's first cell. An onset
// caught at its first minutes on the decay of an earlier disturbance shows
// too little of its own slope there for any break to take the onset's
// sign; the fit is then carried on over the rise that the run's scale and
// the begin's slack cover.
HingeFit best_hinge(const LevelGrid& grid, const OnsetRun& run, const CellSpan& span, int floor) {
    HingeFit best = best_hinge_until(grid, run, span, floor, 1);
    if (std::isfinite(best.squared_error)) return best;
    int after = std::max(run.scale_cells, grid.cells_of_minutes(kBeginSlack_min));
    return best_hinge_until(grid, run, span, floor, after);
}

// The level averaged over kMaxSmoothing_min around each cell.
double smoothed_at(const LevelGrid& grid, int i, int half) {
    double sum = 0.0;
    int count = 0;
    for (int j = std::max(0, i - half); j <= std::min(grid.size() - 1, i + half); ++j) {
        if (!grid.has(j)) continue;
        sum += grid.level_db[j];
        ++count;
    }
    return count > 0 ? sum / count : std::nan("");
}

struct Departure {
    const LevelGrid& grid;
    const HingeFit& fit;
    double sign;
    int half;
    double at(int i) const {
        double trend = fit.intercept + fit.slope * (i - fit.origin);
        return sign * (smoothed_at(grid, i, half) - trend);
    }
    // The smoothed level itself, in the onset's direction.
    double level(int i) const { return sign * smoothed_at(grid, i, half); }
};

// 1 when a later onset of the same sign begins at the cell, 2 when that
// onset is also stronger than this disturbance's own (a new disturbance
// during this one's rise), else 0.
int later_onset_at(const std::vector<OnsetRun>& runs, int index, int cell) {
    for (std::size_t j = index + 1; j < runs.size() && runs[j].first <= cell; ++j) {
        if (runs[j].first != cell || runs[j].rises != runs[index].rises) continue;
        return runs[j].peak_score > runs[index].peak_score ? 2 : 1;
    }
    return 0;
}

void find_max(DisturbanceCells& cells, const Departure& departure,
              const std::vector<OnsetRun>& runs, int index, int stop, double noise_db) {
    double largest = -std::numeric_limits<double>::infinity();
    double trough = largest;  // the least departure since the largest
    int limit = std::min(stop, cells.begin + departure.grid.cells_of_minutes(kLongestRise_min));
    // On the decay of an earlier disturbance the trend runs against the
    // onset, and carried on as a straight line it falls away from a decay
    // that flattens: the departure would grow for as long as it is followed.
    // There the level itself turning back ends the rise too.
    bool against = departure.sign * departure.fit.slope < 0.0;
    double level_top = -std::numeric_limits<double>::infinity();
    int level_top_cell = cells.begin;
    std::vector<double> departures;
    for (int i = cells.begin; i < limit; ++i) {
        if (i > runs[index].last && later_onset_at(runs, index, i) == 2) break;
        double d = departure.at(i);
        departures.push_back(d);
        if (std::isnan(d)) continue;
        int onset = i > runs[index].last ? later_onset_at(runs, index, i) : 0;
        // A later onset starts a disturbance of its own once this one has
        // come down between them, though the new rise may lift it again.
        if (onset == 1 && std::min(d, trough) < kNewOnsetPart * largest) break;
        if (d > largest) {
            largest = d;
            trough = d;
            cells.max = i;
        }
        trough = std::min(trough, d);
        double level = departure.level(i);
        if (level > level_top) {
            level_top = level;
            level_top_cell = i;
        }
        if (i <= runs[index].last) continue;
        if (d < kDecayedPart * largest && largest - d >= kTurnedNoise_sigma * noise_db) break;
        double top_departure = departures[static_cast<std::size_t>(level_top_cell - cells.begin)];
        if (against && level_top - level >= kTurnedNoise_sigma * noise_db &&
            level_top - level >= (1.0 - kDecayedPart) * top_departure) {
            // The maximum is the departure's largest up to the level's turn.
            largest = -std::numeric_limits<double>::infinity();
            for (int k = cells.begin; k <= level_top_cell; ++k) {
                double dk = departures[static_cast<std::size_t>(k - cells.begin)];
                if (!std::isnan(dk) && dk > largest) {
                    largest = dk;
                    cells.max = k;
                }
            }
            break;
        }
    }
    cells.departure_db = std::max(0.0, largest);
    cells.still_rising = cells.max >= limit - 1 && limit < stop;
}

void find_end(DisturbanceCells& cells, const Departure& departure,
              const std::vector<OnsetRun>& runs, int index, int stop, double noise_db) {
    double enough = std::max(kEndPart * cells.departure_db, kEndNoise_sigma * noise_db);
    double again = std::max(kReRisePart * cells.departure_db, kReRiseNoise_sigma * noise_db);
    const LevelGrid& grid = departure.grid;
    int decay = std::max(grid.cells_of_minutes(kShortestDecaySearch_min),
                         static_cast<int>(kDecayPerRise * (cells.max - cells.begin)));
    decay = std::min(decay, grid.cells_of_minutes(kLongestDecay_min));
    int limit = std::min(stop, cells.max + decay);
    cells.end = limit - 1;
    double trough = std::numeric_limits<double>::infinity();
    int trough_cell = cells.max;
    for (int i = cells.max + 1; i < limit; ++i) {
        if (later_onset_at(runs, index, i) != 0) {
            cells.end = i;
            return;
        }
        double d = departure.at(i);
        if (std::isnan(d)) continue;
        if (d <= enough) {
            cells.end = i;
            return;
        }
        if (d < trough) {
            trough = d;
            trough_cell = i;
        } else if (d - trough >= again) {
            cells.end = std::max(cells.max + 1, trough_cell);
            cells.rises_again_at = cells.end;
            return;
        }
    }
}

double largest_step_of(const LevelGrid& grid, int first, int last, double sign) {
    double largest = 0.0;
    for (int i = first + 1; i <= last; ++i) {
        if (grid.has(i) && grid.has(i - 1))
            largest = std::max(largest, sign * (grid.level_db[i] - grid.level_db[i - 1]));
    }
    return largest;
}

}  // namespace

std::optional<DisturbanceCells> disturbance_of(const LevelGrid& grid,
                                               const std::vector<OnsetRun>& runs, int index,
                                               const CellSpan& span, int stop_cell, double noise_db,
                                               int floor_cell) {
    const OnsetRun& run = runs[index];
    // A second onset on a first one's decay begins after the first's rise.
    int floor = span.first;
    if (run.after_turn) {
        for (int j = index - 1; j >= 0; --j) {
            if (runs[j].rises != run.rises) continue;
            floor = runs[j].last + 1;
            break;
        }
    }
    if (floor_cell >= 0) floor = std::max(span.first, floor_cell);
    HingeFit fit = best_hinge(grid, run, span, floor);
    if (!std::isfinite(fit.squared_error)) return std::nullopt;
    DisturbanceCells cells;
    cells.rises = run.rises;
    cells.begin = fit.break_cell;
    cells.max = cells.begin;
    Departure departure{grid, fit, run.rises ? 1.0 : -1.0,
                        grid.cells_of_minutes(kMaxSmoothing_min) / 2};
    find_max(cells, departure, runs, index, stop_cell, noise_db);
    find_end(cells, departure, runs, index, stop_cell, noise_db);
    cells.largest_step_db = largest_step_of(grid, cells.begin, cells.max, departure.sign);
    return cells;
}
