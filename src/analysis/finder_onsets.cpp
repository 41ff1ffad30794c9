#include "analysis/finder_onsets.h"

#include <algorithm>
#include <cmath>

#include "analysis/finder_stats.h"

namespace {

struct ScaleScores {
    int cells = 1;
    std::vector<double> change;  // NaN where not measured
    std::vector<double> centre;  // the local centre of the changes, per cell
    std::vector<double> spread;  // the local spread, never below the day's
};

bool inside(const std::vector<CellSpan>& spans, int i, int j) {
    for (const CellSpan& span : spans) {
        if (i >= span.first && j < span.last) return true;
    }
    return false;
}

// The median and spread of the changes in each block of kBlock_min, then
// for each cell the medians of those of the blocks within kLocal_min: the
// trend's own slope and roughness there (steep and rough after dawn, smooth
// at noon), which a disturbance filling less than half the blocks barely
// moves.
void set_local_statistics(ScaleScores& scores, const LevelGrid& grid, double day_spread) {
    int block = grid.cells_of_minutes(kBlock_min);
    int blocks = (grid.size() + block - 1) / block;
    std::vector<double> block_centre(blocks, std::nan("")), block_spread(blocks, std::nan(""));
    for (int b = 0; b < blocks; ++b) {
        std::vector<double> values;
        for (int i = b * block; i < std::min(grid.size(), (b + 1) * block); ++i)
            if (!std::isnan(scores.change[i])) values.push_back(scores.change[i]);
        if (static_cast<int>(values.size()) * 2 < block) continue;
        block_spread[b] = robust_spread_of(values);
        block_centre[b] = median_of(values);
    }
    int reach = std::max(1, grid.cells_of_minutes(kLocal_min) / block);
    scores.centre.assign(grid.size(), 0.0);
    scores.spread.assign(grid.size(), day_spread);
    for (int b = 0; b < blocks; ++b) {
        std::vector<double> centres, spreads;
        for (int n = std::max(0, b - reach); n <= std::min(blocks - 1, b + reach); ++n) {
            if (std::isnan(block_centre[n])) continue;
            centres.push_back(block_centre[n]);
            spreads.push_back(block_spread[n]);
        }
        double centre = median_of(centres);
        double spread = std::max(day_spread, median_of(spreads));
        for (int i = b * block; i < std::min(grid.size(), (b + 1) * block); ++i) {
            scores.centre[i] = centre;
            scores.spread[i] = spread;
        }
    }
}

ScaleScores scale_scores_of(const LevelGrid& grid, const SearchHours& hours, int cells) {
    ScaleScores scores{cells, std::vector<double>(grid.size(), std::nan("")), {}, {}};
    std::vector<double> measured;
    for (const CellSpan& span : hours.spans) {
        for (int i = span.first + cells; i < span.last; ++i) {
            if (!grid.has(i) || !grid.has(i - cells)) continue;
            scores.change[i] = grid.level_db[i] - grid.level_db[i - cells];
            // The day's spread is the wholly sunlit hours' own: the rougher
            // partly sunlit hours would blunt the search of the whole day.
            if (hours.whole.empty() || in_spans(hours.whole, i))
                measured.push_back(scores.change[i]);
        }
    }
    double day_spread = robust_spread_of(std::move(measured));
    set_local_statistics(scores, grid, day_spread);
    return scores;
}

std::vector<ScaleScores> all_scale_scores(const LevelGrid& grid, const SearchHours& hours) {
    std::vector<ScaleScores> all;
    for (double scale_min : kChangeScales_min) {
        int cells = grid.cells_of_minutes(scale_min);
        if (!all.empty() && all.back().cells == cells) continue;
        all.push_back(scale_scores_of(grid, hours, cells));
    }
    return all;
}

// The best score of cell i over the scales, signed, and the scale giving it.
double best_score(const std::vector<ScaleScores>& all, int i, int& scale_cells) {
    double best = 0.0;
    for (const ScaleScores& scores : all) {
        if (std::isnan(scores.change[i]) || !(scores.spread[i] > 0.0)) continue;
        double score = (scores.change[i] - scores.centre[i]) / scores.spread[i];
        if (std::fabs(score) > std::fabs(best)) {
            best = score;
            scale_cells = scores.cells;
        }
    }
    return best;
}

}  // namespace

double cell_noise_db(const LevelGrid& grid, const std::vector<CellSpan>& spans) {
    std::vector<double> steps;
    for (int i = 1; i < grid.size(); ++i) {
        if (!grid.has(i) || !grid.has(i - 1)) continue;
        if (!spans.empty() && !inside(spans, i - 1, i)) continue;
        steps.push_back(grid.level_db[i] - grid.level_db[i - 1]);
    }
    return robust_spread_of(std::move(steps)) / std::sqrt(2.0);
}

OnsetScores onset_scores_of(const LevelGrid& grid, const SearchHours& hours) {
    std::vector<ScaleScores> all = all_scale_scores(grid, hours);
    std::size_t n = static_cast<std::size_t>(grid.size());
    OnsetScores scores{std::vector<double>(n, 0.0), std::vector<int>(n, 1),
                       std::vector<double>(n, 0.0), std::vector<double>(n, 0.0),
                       std::vector<double>(n, 0.0), std::vector<int>(n, 1),
                       std::vector<int>(n, 1)};
    for (const CellSpan& span : hours.spans) {
        for (int i = std::max(0, span.first); i < std::min(grid.size(), span.last); ++i) {
            scores.score[i] = best_score(all, i, scores.scale_cells[i]);
            for (const ScaleScores& scale : all) {
                if (std::isnan(scale.change[i]) || !(scale.spread[i] > 0.0)) continue;
                double z = (scale.change[i] - scale.centre[i]) / scale.spread[i];
                if (z > scores.rise[i]) {
                    scores.rise[i] = z;
                    scores.rise_scale[i] = scale.cells;
                }
                if (z < scores.fall[i]) {
                    scores.fall[i] = z;
                    scores.fall_scale[i] = scale.cells;
                }
            }
            const ScaleScores& fastest = all.front();
            if (!std::isnan(fastest.change[i]) && fastest.spread[i] > 0.0)
                scores.fastest[i] = (fastest.change[i] - fastest.centre[i]) / fastest.spread[i];
        }
    }
    return scores;
}

namespace {

// Where a run stands while the cells are read: none open, one open, or one
// whose level has turned back while its longer scales still pass.
enum class RunState { none, open, turned };

void extend(OnsetRun& run, int i, double score) {
    run.last = i;
    if (std::fabs(score) > run.peak_score) {
        run.peak_score = std::fabs(score);
        run.peak_cell = i;
    }
}

}  // namespace

std::vector<OnsetRun> onset_runs_of(const OnsetScores& scores, const SearchHours& hours,
                                    double threshold_sigma) {
    std::vector<OnsetRun> all;
    for (bool rising : {true, false}) {
        const std::vector<double>& signed_scores = rising ? scores.rise : scores.fall;
        const std::vector<int>& scales = rising ? scores.rise_scale : scores.fall_scale;
        double sign = rising ? 1.0 : -1.0;
        for (const CellSpan& span : hours.spans) {
            std::vector<OnsetRun> runs;
            RunState state = RunState::none;
            for (int i = span.first; i < span.last; ++i) {
                double score = signed_scores[i];
                bool above = std::fabs(score) >= threshold_sigma;
                // The fastest change passing the threshold the run's way, or the other.
                double fastest = sign * scores.fastest[i];
                if (above && state == RunState::open) {
                    if (fastest < 0.0 && std::fabs(score) < kRunTurnPart * runs.back().peak_score)
                        state = RunState::turned;
                    else
                        extend(runs.back(), i, score);
                    continue;
                }
                if (above && state == RunState::turned && fastest < threshold_sigma) continue;
                bool after_turn = above && state == RunState::turned;
                state = above ? RunState::open : RunState::none;
                if (above)
                    runs.push_back({i, i, scales[i], i, std::fabs(score), rising, after_turn});
            }
            all.insert(all.end(), runs.begin(), runs.end());
        }
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const OnsetRun& a, const OnsetRun& b) { return a.first < b.first; });
    return all;
}
