#include "analysis/robust_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct MedianCase {
    std::vector<double> values;
    double median;
};

TEST(RobustStats, MedianOfTheFiniteValues) {
    const std::vector<MedianCase> cases = {
        {{3.0}, 3.0},
        {{5.0, 1.0, 3.0}, 3.0},
        {{4.0, 1.0, 3.0, 2.0}, 2.5},  // an even count: the mean of the middle two
        {{kNaN, 7.0, std::numeric_limits<double>::infinity(), 1.0}, 4.0},
        {{-2.0, -8.0, kNaN}, -5.0},
    };
    for (const MedianCase& c : cases) EXPECT_DOUBLE_EQ(robust::median_of(c.values), c.median);
}

TEST(RobustStats, NoFiniteValueHasNoMedianAndNoSpread) {
    EXPECT_TRUE(std::isnan(robust::median_of(std::vector<double>{})));
    EXPECT_TRUE(std::isnan(robust::median_of(std::vector<double>{kNaN, kNaN})));
    EXPECT_TRUE(std::isnan(robust::robust_spread_of(std::vector<float>{})));
}

TEST(RobustStats, SpreadIgnoresAMinorityOfOutliers) {
    // Deviations from the median 10 are 0, 1, 1, 2, 2 and two huge ones: the
    // median deviation is 2, whatever the two outliers are.
    std::vector<double> values = {10.0, 9.0, 11.0, 8.0, 12.0, 1e6, -1e6};
    EXPECT_DOUBLE_EQ(robust::robust_spread_of(values), 2.0 * robust::kMadToSigma);
    std::vector<float> scratch;
    std::vector<float> floats = {1.0f, 2.0f, 4.0f};
    EXPECT_FLOAT_EQ(robust::scaled_mad<float>(floats, 2.0f, scratch), 1.4826f);
}

}  // namespace
