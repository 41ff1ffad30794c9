#include "analysis/finder_grid.h"

#include <algorithm>
#include <limits>

#include "analysis/robust_stats.h"

namespace {

constexpr double kDay_h = 24.0;

bool usable(const SeriesPoint& point, bool additive) {
    return std::isfinite(point.time_h) && point.time_h >= 0.0f && point.time_h < kDay_h &&
           std::isfinite(point.level) && (additive || point.level > 0.0f);
}

// Up to this many values a cell is ordered by insertion.
constexpr int kSmallCell = 24;

// The mean of the middle half of a cell's values (the interquartile mean):
// a spike or the few samples a sferic burst lifts in the cell are outside
// it, and for white noise it is nearly as steady as the mean of all. Three
// values give their median, fewer their mean.
double middle_mean(float* values, int count) {
    if (count <= 2) {
        double sum = 0.0;
        for (int k = 0; k < count; ++k) sum += values[k];
        return sum / count;
    }
    if (count == 3) return robust::median_in_place(std::span<float>(values, 3));
    int low = count / 4;
    int high = count - low;  // the values [low, high) once ordered
    if (count <= kSmallCell) {
        // A cell of a few samples (a minute of 5-second samples) is ordered
        // whole, which costs less than choosing its quartiles.
        for (int k = 1; k < count; ++k) {
            float value = values[k];
            int j = k;
            for (; j > 0 && values[j - 1] > value; --j) values[j] = values[j - 1];
            values[j] = value;
        }
    } else {
        std::nth_element(values, values + low, values + count);
        std::nth_element(values + low, values + high - 1, values + count);
    }
    double sum = 0.0;
    for (int k = low; k < high; ++k) sum += values[k];
    return sum / (high - low);
}

}  // namespace

int LevelGrid::cells_of_minutes(double minutes) const {
    return std::max(1, static_cast<int>(std::lround(minutes / 60.0 / step_h)));
}

int LevelGrid::cell_of_hours(double hours) const {
    if (!(hours > 0.0)) return 0;
    double cell = std::floor(hours / step_h);
    return static_cast<int>(std::min(cell, static_cast<double>(std::max(0, size() - 1))));
}

LevelGrid level_grid_of(std::span<const SeriesPoint> series, bool additive) {
    LevelGrid grid;
    double first_h = kDay_h;
    double last_h = 0.0;
    for (const SeriesPoint& point : series) {
        if (!usable(point, additive)) continue;
        ++grid.used_samples;
        first_h = std::min(first_h, static_cast<double>(point.time_h));
        last_h = std::max(last_h, static_cast<double>(point.time_h));
    }
    if (grid.used_samples == 0) return grid;
    double mean_spacing_h =
        grid.used_samples > 1 ? (last_h - first_h) / (grid.used_samples - 1) : 0.0;
    grid.step_h = std::max(kFinestGridStep_min / 60.0, mean_spacing_h);
    int cells = static_cast<int>(std::ceil(kDay_h / grid.step_h));
    // The samples of each cell together (counted, then placed), so that each
    // cell's median can be taken.
    std::vector<int> first(cells + 1, 0);
    std::vector<int> cell_of(series.size(), -1);
    double per_hour = 1.0 / grid.step_h;
    for (std::size_t k = 0; k < series.size(); ++k) {
        if (!usable(series[k], additive)) continue;
        cell_of[k] = std::min(cells - 1, static_cast<int>(series[k].time_h * per_hour));
        ++first[cell_of[k] + 1];
    }
    for (int i = 0; i < cells; ++i) first[i + 1] += first[i];
    std::vector<float> values(static_cast<std::size_t>(first[cells]));
    std::vector<int> next(first.begin(), first.end() - 1);
    for (std::size_t k = 0; k < series.size(); ++k)
        if (cell_of[k] >= 0) values[static_cast<std::size_t>(next[cell_of[k]]++)] = series[k].level;
    grid.level_db.assign(cells, std::numeric_limits<float>::quiet_NaN());
    for (int i = 0; i < cells; ++i) {
        int count = first[i + 1] - first[i];
        if (count == 0) continue;
        double level = middle_mean(values.data() + first[i], count);
        if (additive && std::isfinite(level))
            grid.level_db[i] = static_cast<float>(level);
        else if (level > 0.0 && std::isfinite(level))
            grid.level_db[i] = static_cast<float>(10.0 * std::log10(level));
    }
    return grid;
}
