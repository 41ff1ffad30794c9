// What a recording's levels are: additive (a level at or below zero, or a
// header that says dB) or ratios, and where a receiver clipped them; on
// synthetic days of known shape and on a cut-out of a real day of signed
// detector voltages that clips at the top.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "recording/level_facts.h"
#include "recording/level_unit.h"
#include "recording/recording_file.h"
#include "session/event_search.h"
#include "test_support.h"

namespace {

// A day of 4000 samples: a daytime bow from base to top, with noise, each
// level then limited to the range the receiver can give.
std::vector<Sample> bowed_day(double base, double top, double noise, double floor_limit,
                              double ceiling_limit, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> jitter(0.0, noise);
    std::vector<Sample> samples;
    for (int i = 0; i < 4000; ++i) {
        double hours = 24.0 * i / 4000.0;
        double level = base + (top - base) * std::sin(std::numbers::pi * hours / 24.0);
        level = std::clamp(level + jitter(random), floor_limit, ceiling_limit);
        samples.push_back({static_cast<float>(hours), static_cast<float>(level)});
    }
    return samples;
}

TEST(LevelFacts, ALevelAtOrBelowZeroOrAReaderThatKnowsMakesTheLevelsAdditive) {
    const std::vector<Sample> positive = {{0.0f, 1.0f}, {1.0f, 0.001f}, {2.0f, 3.0f}};
    const std::vector<Sample> with_zero = {{0.0f, 1.0f}, {1.0f, 0.0f}, {2.0f, 3.0f}};
    const std::vector<Sample> negative = {{0.0f, -2.0f}, {1.0f, -1.0f}};
    EXPECT_FALSE(levels_additive(positive, false));
    EXPECT_TRUE(levels_additive(positive, true));
    EXPECT_TRUE(levels_additive(with_zero, false));
    EXPECT_TRUE(levels_additive(negative, false));
}

// The receiver's limit piles the samples up against it; a peak, a plateau
// with noise and a day of coarse steps thin out towards their edge.
TEST(LevelFacts, ClippedStretchesAreWhereTheSamplesPileUpAgainstTheDaysExtreme) {
    struct Case {
        const char* what;
        std::vector<Sample> samples;
        int stretches_at_top, stretches_at_foot;
    };
    std::vector<Sample> steps = bowed_day(-3.0, 3.0, 0.05, -9.0, 9.0, 4);
    for (Sample& sample : steps) sample.level = std::round(sample.level * 64.0f) / 64.0f;
    const Case cases[] = {
        {"a bow within the range", bowed_day(-3.0, 3.0, 0.02, -9.0, 9.0, 1), 0, 0},
        {"a bow clipped at +2.5", bowed_day(-3.0, 3.0, 0.02, -9.0, 2.5, 2), 1, 0},
        {"clipped at both ends", bowed_day(-3.0, 3.0, 0.02, -2.8, 2.5, 3), 1, 2},
        {"steps of a 64th, as a converter gives", steps, 0, 0},
        {"noise on a wide plateau", bowed_day(1.0, 1.0, 0.3, -9.0, 9.0, 5), 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<ClippedStretch> stretches = clipped_stretches(c.samples);
        int top = 0, foot = 0;
        for (const ClippedStretch& stretch : stretches) {
            (stretch.at_top ? top : foot)++;
            EXPECT_GE(stretch.last_index - stretch.first_index + 1, kShortestClip_samples);
        }
        EXPECT_EQ(top, c.stretches_at_top) << c.what;
        EXPECT_EQ(foot, c.stretches_at_foot) << c.what;
    }
    // The stretch clipped at +2.5 covers the hours the bow lies within a
    // hundredth of the day's range (5.5) of it, noise and all: 3 sin(pi t /
    // 24) - 3 > 2.445 from 8.7 to 15.3 h.
    std::vector<Sample> clipped = bowed_day(-3.0, 3.0, 0.02, -9.0, 2.5, 2);
    std::vector<ClippedStretch> stretches = clipped_stretches(clipped);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_NEAR(clipped[stretches[0].first_index].time, 8.7, 0.15);
    EXPECT_NEAR(clipped[stretches[0].last_index].time, 15.3, 0.15);
}

TEST(LevelFacts, AHeaderOrColumnInDbSaysTheLevelsAreAdditive) {
    struct Case {
        std::vector<std::string> lines;
        bool decibels;
    };
    const Case cases[] = {
        {{"# Site = X", "# Unit = dB", "2014-10-27 00:00:00, 3.5"}, true},
        {{"# LevelUnits = dBm"}, true},
        {{"#units=DBFS"}, true},
        {{"# Unit = volts"}, false},
        {{"# Comment = gain 10 dB"}, false},  // the key names no unit
        {{"# Unit = dBase"}, false},
        {{"time amplitude_dB phase", "1414368000 -3.5 12"}, true},
        {{"Time, Level (dB)"}, true},
        {{"time amplitude phase"}, false},
        {{"2014-10-27 00:00:00, 3.5", "# Unit = dB"}, false},  // after the data begin
    };
    for (const Case& c : cases) EXPECT_EQ(opening_says_decibels(c.lines), c.decibels) << c.lines[0];
}

// The load keeps the levels as the specified scaling gives them and tells
// their kind beside: a day of negative levels scaled by its negative
// largest level comes out turned round.
TEST(LevelFacts, TheLoadKeepsItsScaledLevelsAndTellsTheirKind) {
    struct Case {
        const char* bytes;
        bool additive, reversed;
        float first_level;
    };
    const Case cases[] = {
        {"1 1\n2 3\n3 2\n", false, false, 1.6333333f},
        {"1 -2\n2 -1\n", true, true, 9.8f},
        {"1 -2\n2 0.5\n", true, false, -19.6f},
        {"# UTC_StartTime = 2014-10-27 00:00:00\n# Unit = dB\n2014-10-27 00:00:00, 2\n"
         "2014-10-27 00:00:05, 4\n",
         true, false, 2.45f},
    };
    for (const Case& c : cases) {
        SampleTable table;
        RecordingLoad load = load_recording_bytes(c.bytes, table);
        ASSERT_EQ(load.outcome, RecordingOutcome::loaded) << c.bytes;
        EXPECT_EQ(load.levels.additive, c.additive) << c.bytes;
        EXPECT_EQ(load.levels.reversed, c.reversed) << c.bytes;
        EXPECT_FLOAT_EQ(table.samples[0].level, c.first_level) << c.bytes;
    }
}

// A cut-out of a real day of a signed detector's voltage (one sample a
// second, CR LF): 400 seconds after 00:32 as it rises into the receiver's
// top at +4.980, then 100 seconds at about -2.1.
TEST(LevelFacts, TheRealSignedDayIsAdditiveAndClippedAtItsTop) {
    ScratchFolder folder;
    write_file_bytes("day.txt",
                     read_file_bytes(test_data("recordings/kv-real-birr-2016-07-22-cut.txt")));
    SampleTable table;
    RecordingLoad load = load_recording_file("day.txt", table);
    ASSERT_EQ(load.outcome, RecordingOutcome::loaded);
    EXPECT_EQ(table.last_index, 499);
    EXPECT_TRUE(load.levels.additive);
    EXPECT_FALSE(load.levels.reversed);
    EXPECT_FLOAT_EQ(load.levels.largest_level, 4.98f);
    ASSERT_FALSE(load.levels.clipped.empty());
    for (const ClippedStretch& stretch : load.levels.clipped) {
        EXPECT_TRUE(stretch.at_top);
        EXPECT_LT(stretch.last_index, 400);  // none among the negative levels
    }
    // The longest stretch holds most of the seconds at the top.
    int longest = 0;
    for (const ClippedStretch& stretch : load.levels.clipped)
        longest = std::max(longest, stretch.last_index - stretch.first_index + 1);
    EXPECT_GT(longest, 150);
}

// The finder reads the recording's facts: additive levels by differences,
// and no sample of a clipped stretch.
TEST(LevelFacts, TheFinderTakesTheFactsAndSeesNoClippedSample) {
    SampleTable table;
    for (int i = 0; i < 100; ++i)
        table.samples[static_cast<std::size_t>(i)] = {static_cast<float>(i) / 10.0f, 1.0f};
    table.last_index = 99;
    LevelFacts facts;
    facts.additive = true;
    facts.clipped = {{10, 19, true}, {95, 99, false}};
    std::vector<SeriesPoint> series;
    FinderInput input = finder_input_of(table, SunDay{}, {}, series, &facts);
    EXPECT_TRUE(input.additive_level);
    ASSERT_EQ(input.series.size(), 85u);
    EXPECT_FLOAT_EQ(input.series[10].time_h, 2.0f);
    FinderInput plain = finder_input_of(table, SunDay{}, {}, series);
    EXPECT_FALSE(plain.additive_level);
    EXPECT_EQ(plain.series.size(), 100u);
}

}  // namespace
