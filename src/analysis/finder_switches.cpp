#include "analysis/finder_switches.h"

#include <algorithm>
#include <cmath>

namespace {

double side_mean(const LevelGrid& grid, int first, int last) {
    double sum = 0.0;
    int count = 0;
    for (int i = std::max(0, first); i < std::min(grid.size(), last); ++i) {
        if (!grid.has(i)) continue;
        sum += grid.level_db[i];
        ++count;
    }
    return count > 0 ? sum / count : std::nan("");
}

// The day's floor and the band above it where the receiver hears no carrier.
struct Floor {
    double level = -INFINITY;
    double band = 0.0;
};

Floor floor_of(const LevelGrid& grid) {
    std::vector<float> levels;
    for (int i = 0; i < grid.size(); ++i)
        if (grid.has(i)) levels.push_back(grid.level_db[i]);
    Floor floor;
    if (levels.size() < 2) return floor;
    auto at = [&](double q) {
        auto k = levels.begin() + static_cast<long>(q * static_cast<double>(levels.size() - 1));
        std::nth_element(levels.begin(), k, levels.end());
        return static_cast<double>(*k);
    };
    floor.level = at(kFloorQuantile);
    floor.band = kFloorBandPart * (at(1.0 - kFloorQuantile) - floor.level);
    return floor;
}

// +1 for a switch up at cell i, -1 for one down, 0 for none; twice that
// when the low side is at the floor (the signal gone or back).
int switch_at(const LevelGrid& grid, int i, double noise_db, const Floor& floor) {
    if (!grid.has(i) || !grid.has(i - 1)) return 0;
    double step = grid.level_db[i] - grid.level_db[i - 1];
    if (!(std::fabs(step) > kSwitch_noise * noise_db)) return 0;
    int side = grid.cells_of_minutes(kSwitchSide_min);
    double before = side_mean(grid, i - side, i);
    double after = side_mean(grid, i, i + side);
    if (!(std::fabs(step) >= kSwitchPart * std::fabs(after - before))) return 0;
    double low = std::min(before, after);
    bool at_floor = low <= floor.level + floor.band;
    double later = side_mean(grid, i + side, i + side + grid.cells_of_minutes(kSwitchStay_min));
    bool stays =
        std::isnan(later) || std::fabs(later - before) >= kSwitchStayPart * std::fabs(step);
    if (!at_floor && !stays) return 0;
    return (step > 0.0 ? 1 : -1) * (at_floor ? 2 : 1);
}

}  // namespace

std::vector<bool> switch_cells(const LevelGrid& grid, double noise_db) {
    Floor floor = floor_of(grid);
    std::vector<bool> switched(grid.size(), false);
    for (int i = 1; i < grid.size(); ++i) switched[i] = switch_at(grid, i, noise_db, floor) != 0;
    return switched;
}

SearchHours without_switches(const LevelGrid& grid, const SearchHours& hours, double noise_db) {
    Floor floor = floor_of(grid);
    SearchHours cut;
    cut.reason = hours.reason;
    cut.whole = hours.whole;
    for (const CellSpan& span : hours.spans) {
        int first = span.first;
        bool off = false;
        for (int i = span.first + 1; i < span.last; ++i) {
            int direction = switch_at(grid, i, noise_db, floor);
            if (direction == 0) continue;
            if (!off && i > first) cut.spans.push_back({first, i, true});
            off = direction == -2;
            first = i;
        }
        if (!off && span.last > first) cut.spans.push_back({first, span.last, span.ends_at_switch});
    }
    return cut;
}
