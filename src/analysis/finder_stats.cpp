#include "analysis/finder_stats.h"

#include <cmath>
#include <span>

#include "analysis/robust_stats.h"

// The analyses' one median and spread; the finder's thresholds want 0, not
// NaN, where there is nothing to take them from.
double median_of(std::vector<double>& values) {
    double median = robust::median_in_place(std::span<double>(values));
    return std::isnan(median) ? 0.0 : median;
}

double robust_spread_of(std::vector<double> values) {
    if (values.size() < 2) return 0.0;
    double spread = robust::robust_spread_of(std::move(values));
    return std::isnan(spread) ? 0.0 : spread;
}
