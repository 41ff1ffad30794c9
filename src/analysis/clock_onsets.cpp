#include "analysis/clock_onsets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "analysis/robust_stats.h"

namespace {

// The thresholds of docs/clock-check.md.
constexpr double kOnsetNoiseFactor = 3.0;  // a rate this many noise widths off has left the trend
constexpr double kOnsetChangeFraction = 0.1;  // and by a tenth of the strongest change
constexpr int kOnsetBridge_bins = 2;          // a turn from rise to fall stays this short inside
constexpr double kMinTrendCoverage = 0.5;     // half of the trend bins must hold values

struct Trend {
    double rate = 0.0;   // the median rate of the trend bins
    double noise = 0.0;  // their robust spread about it
};

std::optional<Trend> trend_of(std::span<const double> rate, int first, int last) {
    std::vector<double> known;
    for (int b = std::max(first, 0); b <= last && b < static_cast<int>(rate.size()); ++b)
        if (!std::isnan(rate[static_cast<std::size_t>(b)]))
            known.push_back(rate[static_cast<std::size_t>(b)]);
    if (known.size() < 3 ||
        static_cast<double>(known.size()) < kMinTrendCoverage * (last - first + 1))
        return std::nullopt;
    Trend trend;
    trend.rate = robust::median_of(known);
    std::vector<double> scratch;
    trend.noise = robust::scaled_mad(std::span<const double>(known), trend.rate, scratch);
    return trend;
}

// Walking back from the strongest change, the point at which the run of bins
// beyond the threshold began (within the bin, by straight interpolation), or
// nothing when the walk reaches the trend bins.
std::optional<double> crossing_bin(const std::function<double(int)>& departure,
                                   const OnsetSearch& search, double threshold) {
    if (!(departure(search.strongest) > threshold)) return std::nullopt;
    int earliest_out = search.strongest;
    for (int b = search.strongest - 1; b > search.trend_last; --b) {
        if (departure(b) > threshold)
            earliest_out = b;
        else if (earliest_out - b > kOnsetBridge_bins)
            break;
    }
    const int before = earliest_out - 1;
    if (before <= search.trend_last) return std::nullopt;
    const double inside = departure(before), outside = departure(earliest_out);
    const double fraction = outside > inside ? (threshold - inside) / (outside - inside) : 1.0;
    return before + std::clamp(fraction, 0.0, 1.0);
}

}  // namespace

std::optional<double> onset_bin(std::span<const double> rate, const OnsetSearch& search) {
    const int n = static_cast<int>(rate.size());
    if (search.strongest <= search.trend_last || search.strongest >= n) return std::nullopt;
    const std::optional<Trend> trend = trend_of(rate, search.trend_first, search.trend_last);
    if (!trend) return std::nullopt;
    const std::function<double(int)> departure = [&](int b) {
        const double r = rate[static_cast<std::size_t>(b)];
        return std::isnan(r) ? 0.0 : std::fabs(r - trend->rate);
    };
    const double threshold =
        std::max(kOnsetNoiseFactor * std::max(trend->noise, search.noise_floor),
                 kOnsetChangeFraction * departure(search.strongest));
    return crossing_bin(departure, search, threshold);
}
