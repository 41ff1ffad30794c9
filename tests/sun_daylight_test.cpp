// The Sun's times over points and paths: against a published sunrise table,
// in polar day and night, across midnight and across the date line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sun/daylight.h"
#include "sun/daylight_message.h"
#include "sun/great_circle.h"
#include "sun/transmitters.h"

namespace {

std::vector<HourInterval> sunlit_at(GeoPoint point, UtcDate date, double zenith_deg) {
    return sunlit_intervals({&point, 1}, date, zenith_deg);
}

// Sunrise on 2002-01-01 at longitude 0, so that local mean time is UT, as the
// "Astronomy Answers" tables of the position of the Sun (aa.quae.nl, Table 1:
// time of sunrise for days and latitudes, 2002) publish it to the minute:
// the upper limb on the horizon with refraction.
TEST(SunDaylight, SunriseMatchesThePublishedTableWithinTwoMinutes) {
    struct Case {
        double latitude_deg;
        int hour, minute;
    };
    const Case cases[] = {{-64, 1, 43}, {-50, 3, 55}, {-30, 5, 2}, {-10, 5, 43}, {0, 6, 0},
                          {12, 6, 20},  {30, 6, 56},  {36, 7, 11}, {44, 7, 35},  {50, 7, 59}};
    for (const Case& c : cases) {
        const auto lit = sunlit_at({c.latitude_deg, 0.0}, {2002, 1, 1}, kAlmanacSunriseZenith_deg);
        // At longitude 0 the day's light is one interval around noon UT.
        ASSERT_EQ(lit.size(), 1u) << c.latitude_deg;
        const double published_h = c.hour + c.minute / 60.0;
        EXPECT_NEAR(lit[0].begin_h, published_h, 2.0 / 60.0) << c.latitude_deg;
        // Sunset mirrors sunrise about local noon, which the equation of time
        // puts near 12:03 UT on 1 January.
        EXPECT_NEAR(0.5 * (lit[0].begin_h + lit[0].end_h), 12.0 + 3.5 / 60.0, 1.5 / 60.0);
    }
}

// The same table has no sunrise south of 64 S on 1 January (the midnight
// Sun) and, by the same geometry, none north of 66 N (the polar night).
TEST(SunDaylight, PolarDayIsOneWholeIntervalAndPolarNightNone) {
    const auto polar_day = sunlit_at({-70.0, 0.0}, {2002, 1, 1}, kAlmanacSunriseZenith_deg);
    ASSERT_EQ(polar_day.size(), 1u);
    EXPECT_EQ(polar_day[0].begin_h, 0.0);
    EXPECT_EQ(polar_day[0].end_h, 24.0);
    EXPECT_TRUE(sunlit_at({70.0, 0.0}, {2002, 1, 1}, kAlmanacSunriseZenith_deg).empty());
    EXPECT_EQ(path_sunlit_message("NWC", polar_day), "Path NWC\u2013receiver sunlit all day.");
    EXPECT_EQ(path_sunlit_message("NWC", {}), "Path NWC\u2013receiver not sunlit on this day.");
}

// Hawaii's daytime falls across midnight UT: the day gives its evening and
// its morning as two intervals, the first from 0 and the last to 24.
TEST(SunDaylight, DaylightAcrossMidnightGivesBothEndsOfTheDay) {
    const auto npm = find_transmitter("NPM");
    ASSERT_TRUE(npm.has_value());
    const auto lit = sunlit_at(npm->position, {2014, 10, 22}, kPathSunlitZenith_deg);
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_EQ(lit[0].begin_h, 0.0);
    EXPECT_GT(lit[0].end_h, 3.5);  // sunset near 18:10 local, 04:10 UT
    EXPECT_LT(lit[0].end_h, 5.0);
    EXPECT_GT(lit[1].begin_h, 16.0);  // sunrise near 06:30 local, 16:30 UT
    EXPECT_LT(lit[1].begin_h, 17.5);
    EXPECT_EQ(lit[1].end_h, 24.0);
    const std::string message = path_sunlit_message("NPM", lit, MessageText::ascii);
    EXPECT_EQ(message.substr(0, 31), "Path NPM-receiver sunlit 00:00-");
    EXPECT_EQ(message.substr(message.size() - 10), "-24:00 UT.");
    EXPECT_NE(message.find(" and "), std::string::npos);
}

// A path from Hawaii to New Zealand crosses the date line: it must take the
// short way, sampled finely, and its sunlit time lies inside both ends'.
TEST(SunDaylight, PathAcrossTheDateLineIsShortFineAndLitOnlyWhenBothEndsAre) {
    const GeoPoint npm = find_transmitter("NPM")->position;
    const GeoPoint auckland{-36.85, 174.76};
    const std::vector<GeoPoint> path = great_circle_points(npm, auckland);
    const double length_km = great_circle_km(npm, auckland);
    EXPECT_GT(length_km, 7000.0);  // about 7,100 km the short way; the long way is 33,000
    EXPECT_LT(length_km, 7300.0);
    bool crossed = false;
    for (std::size_t i = 1; i < path.size(); ++i) {
        EXPECT_LE(great_circle_km(path[i - 1], path[i]), kPathSpacing_km + 1e-6);
        crossed = crossed || std::fabs(path[i].longitude_deg - path[i - 1].longitude_deg) > 180.0;
    }
    EXPECT_TRUE(crossed);

    const PathDaylight daylight = path_daylight(npm, auckland, {2014, 10, 22});
    ASSERT_FALSE(daylight.whole_path.empty());
    auto inside = [](const HourInterval& part, const std::vector<HourInterval>& whole) {
        for (const HourInterval& w : whole)
            if (part.begin_h >= w.begin_h - 1e-3 && part.end_h <= w.end_h + 1e-3) return true;
        return false;
    };
    for (const HourInterval& part : daylight.whole_path) {
        EXPECT_TRUE(inside(part, daylight.transmitter_end));
        EXPECT_TRUE(inside(part, daylight.receiver_end));
    }
}

// The shared receiver in Tunisia with DHO in Germany on 2014-10-22: the
// whole path is lit from after the later sunrise (Germany's) to before the
// earlier sunset, roughly 06 to 16 UT.
TEST(SunDaylight, SharedReceiverWithDhoIsLitRoughlySixToSixteen) {
    const GeoPoint dho = find_transmitter("DHO38")->position;
    const PathDaylight daylight = path_daylight(dho, {36.83, 10.14}, {2014, 10, 22});
    ASSERT_EQ(daylight.whole_path.size(), 1u);
    EXPECT_NEAR(daylight.whole_path[0].begin_h, 6.2, 0.3);
    EXPECT_NEAR(daylight.whole_path[0].end_h, 16.2, 0.3);
    ASSERT_EQ(daylight.receiver_end.size(), 1u);
    EXPECT_LT(daylight.receiver_end[0].begin_h, daylight.whole_path[0].begin_h);
    EXPECT_GT(daylight.receiver_end[0].end_h, daylight.whole_path[0].end_h);
    const std::string message = path_sunlit_message("DHO", daylight.whole_path);
    EXPECT_EQ(message.rfind("Path DHO\u2013receiver sunlit 06:", 0), 0u) << message;
    EXPECT_EQ(message.find('-'), std::string::npos);
}

// What the run keeps of a path's days is the day asked for: each path, date
// and limit gives the intervals of its own points, asked for once or again,
// whatever was asked in between.
TEST(SunDaylight, APathDayAskedAgainIsTheDayOfItsOwnPathDateAndLimit) {
    const GeoPoint receiver{36.83, 10.14};
    struct Ask {
        const char* call_sign;
        UtcDate date;
        double zenith_deg;
    };
    const Ask asks[] = {{"NAA", {2014, 10, 22}, kPathSunlitZenith_deg},
                        {"NAA", {2014, 6, 21}, kPathSunlitZenith_deg},
                        {"NAA", {2014, 10, 22}, 99.0},
                        {"DHO", {2014, 10, 22}, kPathSunlitZenith_deg},
                        {"NAA", {2014, 10, 22}, kPathSunlitZenith_deg}};
    auto same = [](const std::vector<HourInterval>& a, const std::vector<HourInterval>& b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](HourInterval x, HourInterval y) {
                   return x.begin_h == y.begin_h && x.end_h == y.end_h;
               });
    };
    std::vector<PathDaylight> answers;
    for (int round = 0; round < 2; ++round) {
        for (const Ask& ask : asks) {
            const GeoPoint transmitter = find_transmitter(ask.call_sign)->position;
            PathDaylight lit = path_daylight(transmitter, receiver, ask.date, ask.zenith_deg);
            const std::vector<GeoPoint> path = great_circle_points(transmitter, receiver);
            EXPECT_TRUE(same(lit.whole_path, sunlit_intervals(path, ask.date, ask.zenith_deg)))
                << ask.call_sign;
            EXPECT_TRUE(same(lit.transmitter_end,
                             sunlit_intervals({&transmitter, 1}, ask.date, ask.zenith_deg)));
            EXPECT_TRUE(
                same(lit.receiver_end, sunlit_intervals({&receiver, 1}, ask.date, ask.zenith_deg)));
            answers.push_back(lit);
        }
    }
    // The days differ from each other (else the check above could not tell them).
    EXPECT_FALSE(same(answers[0].whole_path, answers[1].whole_path));
    EXPECT_FALSE(same(answers[0].whole_path, answers[2].whole_path));
    EXPECT_FALSE(same(answers[0].whole_path, answers[3].whole_path));
}

// The ends of the great circle's cases: one point, and opposite points,
// where every great circle joins them and the one over the pole is taken.
TEST(SunDaylight, GreatCircleOfOnePointAndOfOppositePoints) {
    const GeoPoint here{36.83, 10.14};
    const std::vector<GeoPoint> one = great_circle_points(here, here);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(great_circle_km(one[0], one[1]), 0.0);

    const GeoPoint opposite{-36.83, -169.86};
    const std::vector<GeoPoint> half_way_round = great_circle_points(here, opposite);
    EXPECT_NEAR(great_circle_km(here, opposite), M_PI * kEarthRadius_km, 1e-6);
    double northmost_deg = -90.0;
    for (std::size_t i = 1; i < half_way_round.size(); ++i) {
        EXPECT_LE(great_circle_km(half_way_round[i - 1], half_way_round[i]),
                  kPathSpacing_km + 1e-6);
        northmost_deg = std::max(northmost_deg, half_way_round[i].latitude_deg);
    }
    EXPECT_GT(northmost_deg, 89.0);
}

TEST(SunDaylight, TimesRoundToTheMinute) {
    EXPECT_EQ(hours_minutes(6.0 + 2.49 / 60.0), "06:02");
    EXPECT_EQ(hours_minutes(16.0 + 40.5 / 60.0), "16:41");
    EXPECT_EQ(hours_minutes(23.0 + 59.7 / 60.0), "24:00");
    EXPECT_EQ(hours_minutes(0.0), "00:00");
}

}  // namespace
