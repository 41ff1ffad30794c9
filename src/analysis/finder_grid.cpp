#include "analysis/finder_grid.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double kDay_h = 24.0;

bool usable(const SeriesPoint& point, bool additive) {
    return std::isfinite(point.time_h) && point.time_h >= 0.0f && point.time_h < kDay_h &&
           std::isfinite(point.level) && (additive || point.level > 0.0f);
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
    std::vector<double> sum(cells, 0.0);
    std::vector<int> count(cells, 0);
    for (const SeriesPoint& point : series) {
        if (!usable(point, additive)) continue;
        int cell = std::min(cells - 1, static_cast<int>(point.time_h / grid.step_h));
        sum[cell] += point.level;
        ++count[cell];
    }
    grid.level_db.assign(cells, std::numeric_limits<float>::quiet_NaN());
    for (int i = 0; i < cells; ++i) {
        if (count[i] == 0) continue;
        double mean = sum[i] / count[i];
        if (additive && std::isfinite(mean))
            grid.level_db[i] = static_cast<float>(mean);
        else if (mean > 0.0 && std::isfinite(mean))
            grid.level_db[i] = static_cast<float>(10.0 * std::log10(mean));
    }
    return grid;
}
