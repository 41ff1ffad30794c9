#include "plot/level_window.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kFlatMargin = 0.5;  // level units each way when every level is equal

}  // namespace

LevelWindow level_window_of(const SampleTable& table, const LevelFacts* facts) {
    LevelWindow window;
    if (!facts || !facts->additive) return window;
    window.sign = facts->reversed ? -1.0 : 1.0;
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (int i = 0; i <= table.last_index && i < kSampleCapacity; ++i) {
        double level = table.samples[static_cast<std::size_t>(i)].level;
        if (!std::isfinite(level)) continue;
        lowest = std::min(lowest, window.height_of(level));
        highest = std::max(highest, window.height_of(level));
    }
    if (lowest > highest) return LevelWindow{};
    if (lowest == highest) lowest -= kFlatMargin, highest += kFlatMargin;
    window.bottom = lowest;
    window.top = highest;
    return window;
}
