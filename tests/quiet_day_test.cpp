// The quiet-day curve: synthetic days of a known quiet shape with noise,
// level offsets, jumps, gaps and disturbances, where the shape must come
// back; the days left out and the sentences that say so; and a run on real
// days of one path.
#include "analysis/quiet_day.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "analysis/quiet_day_text.h"
#include "recording/recording_file.h"
#include "test_support.h"

namespace {

constexpr QuietDate kLoaded{2014, 10, 25};
constexpr float kNoiseDb = 0.3f;      // per sample
constexpr int kSamplesPerDay = 5760;  // 15 s apart

// A path's undisturbed day: a night level, a day level 8 dB above it reached
// in a quarter of an hour at dawn (06 UT) and dusk (17 UT), a daytime bow
// and a slow diurnal swing.
float quiet_shape_db(float time_h) {
    double t = time_h;
    double daylight = 0.5 * (std::tanh((t - 6.0) / 0.25) - std::tanh((t - 17.0) / 0.25));
    double bow = -3.0 * std::sin(std::numbers::pi * (t - 6.0) / 11.0) * daylight;
    return static_cast<float>(40.0 + 8.0 * daylight + bow +
                              1.5 * std::cos(2 * std::numbers::pi * t / 24.0));
}

float shape_at_minute(int minute) {
    return quiet_shape_db((static_cast<float>(minute) + 0.5f) / 60.0f);
}

struct SyntheticDay {
    float offset_db = 0.0f;  // the receiver's level that day
    unsigned seed = 1;
    // A disturbance: it rises over bump_rise_h, holds, and falls as fast.
    float bump_from_h = 0.0f, bump_to_h = 0.0f, bump_db = 0.0f, bump_rise_h = 1.0f / 6;
    float jump_at_h = -1.0f, jump_db = 0.0f;           // a step of the level
    float missing_from_h = 0.0f, missing_to_h = 0.0f;  // no samples
    int sample_count = kSamplesPerDay;                 // evenly over the day
};

struct TimedLevel {
    float time_h;
    float level;  // linear power
};

std::vector<TimedLevel> samples_of(const SyntheticDay& day) {
    std::mt19937 random(day.seed);
    std::normal_distribution<float> noise(0.0f, kNoiseDb);
    std::vector<TimedLevel> samples;
    for (int i = 0; i < day.sample_count; ++i) {
        float time_h = 24.0f * static_cast<float>(i) / static_cast<float>(day.sample_count);
        float level_db = quiet_shape_db(time_h) + day.offset_db + noise(random);
        if (time_h >= day.bump_from_h && time_h < day.bump_to_h) {
            float edge_h = std::min(time_h - day.bump_from_h, day.bump_to_h - time_h);
            level_db += day.bump_db * std::min(1.0f, edge_h / std::max(day.bump_rise_h, 1e-6f));
        }
        if (day.jump_at_h >= 0.0f && time_h >= day.jump_at_h) level_db += day.jump_db;
        if (time_h >= day.missing_from_h && time_h < day.missing_to_h) continue;
        samples.push_back({time_h, std::pow(10.0f, level_db / 10.0f)});
    }
    return samples;
}

DayMinutes minutes_of(const SyntheticDay& day) {
    DayMinutesBuilder builder;
    for (const TimedLevel& sample : samples_of(day))
        builder.add_sample(sample.time_h, sample.level);
    return builder.finish();
}

QuietDate october(int day) {
    return {2014, 10, day};
}

// Six quiet days of different receiver levels around the loaded day.
const std::vector<SyntheticDay> kQuietDays = {{0.0f, 11}, {2.5f, 12},  {-1.8f, 13},
                                              {4.0f, 14}, {-3.0f, 15}, {1.0f, 16}};

QuietDayCurve curve_of(const std::vector<SyntheticDay>& days,
                       const std::vector<std::vector<LeftOutHours>>& left_out = {}) {
    QuietDayAccumulator accumulator(kLoaded);
    for (std::size_t i = 0; i < days.size(); ++i) {
        DayFacts facts{october(19 + static_cast<int>(i))};
        if (i < left_out.size()) facts.left_out = left_out[i];
        accumulator.add_day(facts, minutes_of(days[i]));
    }
    return accumulator.finish();
}

// The common level the curve chose: the median of centre minus shape.
float common_level_db(const QuietDayCurve& curve) {
    std::vector<float> differences;
    for (int minute = 0; minute < kMinutesOfDay; ++minute) {
        if (std::isfinite(curve.centre_db[minute])) {
            differences.push_back(curve.centre_db[minute] - shape_at_minute(minute));
        }
    }
    std::nth_element(differences.begin(), differences.begin() + differences.size() / 2,
                     differences.end());
    return differences[differences.size() / 2];
}

// The largest distance of the centre from the shape at the common level,
// over the minutes from first_h to to_h.
float worst_error_db(const QuietDayCurve& curve, float from_h = 0.0f, float to_h = 24.0f) {
    float level_db = common_level_db(curve), worst_db = 0.0f;
    for (int minute = static_cast<int>(from_h * 60); minute < static_cast<int>(to_h * 60);
         ++minute) {
        worst_db = std::max(
            worst_db, std::fabs(curve.centre_db[minute] - level_db - shape_at_minute(minute)));
    }
    return worst_db;
}

TEST(QuietDay, TheQuietShapeComesBackWithItsDawnAndDuskAndABandAboutTheNoise) {
    QuietDayCurve curve = curve_of(kQuietDays);
    ASSERT_TRUE(curve.available);
    EXPECT_EQ(curve.days_used, 6);
    EXPECT_EQ(curve.days_considered, 6);
    // Per-minute medians of four samples of 0.3 dB noise, across six days: a
    // tenth of a dB; dawn and dusk (8 dB in half an hour) must not be blurred.
    EXPECT_LT(worst_error_db(curve), 0.25f);
    EXPECT_LT(worst_error_db(curve, 5.5f, 6.5f), 0.25f);
    float level_db = common_level_db(curve);
    int inside_band = 0;
    std::vector<float> spreads;
    for (int minute = 0; minute < kMinutesOfDay; ++minute) {
        ASSERT_EQ(curve.day_count[minute], 6) << minute;
        spreads.push_back(curve.spread_db[minute]);
        float truth_db = shape_at_minute(minute) + level_db;
        inside_band += truth_db >= curve.low_db[minute] && truth_db <= curve.high_db[minute];
    }
    std::sort(spreads.begin(), spreads.end());
    // One minute's median of four samples has a spread of about 0.16 dB.
    EXPECT_GT(spreads[720], 0.08f);
    EXPECT_LT(spreads[720], 0.3f);
    EXPECT_GT(inside_band, kMinutesOfDay * 99 / 100);
}

// A flare's hours are left out of its day, which gives the rest of its
// minutes; each minute is the median of the days left for it.
TEST(QuietDay, AFlaresHoursAreLeftOutAndAnUnlistedDisturbanceDoesNotPullTheCentre) {
    std::vector<SyntheticDay> days = kQuietDays;
    days[1].bump_from_h = 13.0f, days[1].bump_to_h = 15.0f, days[1].bump_db = 12.0f;  // a flare
    days[2].bump_from_h = 13.2f, days[2].bump_to_h = 14.8f, days[2].bump_db = 9.0f;   // a flare
    days[4].bump_from_h = 13.5f, days[4].bump_to_h = 14.5f, days[4].bump_db = 10.0f;  // unlisted
    QuietDayCurve curve = curve_of(days, {{}, {{13.0f, 16.0f}}, {{13.2f, 15.8f}}});
    ASSERT_TRUE(curve.available);
    EXPECT_EQ(curve.days_used, 6);
    ASSERT_EQ(curve.days.size(), 6u);
    EXPECT_EQ(curve.days[1].verdict, DayVerdict::used);
    EXPECT_EQ(curve.days[1].minutes_left_out, 180);
    EXPECT_EQ(curve.day_count[12 * 60 + 59], 6);
    EXPECT_EQ(curve.day_count[13 * 60], 5);
    EXPECT_EQ(curve.day_count[14 * 60], 4);
    EXPECT_EQ(curve.day_count[15 * 60 + 59], 5);
    EXPECT_EQ(curve.day_count[16 * 60], 6);
    // Left in, the flares and the unlisted disturbance are half of the six
    // days from 13:30 to 14:30 and pull the median up; left out, the unlisted
    // one is outvoted.
    EXPECT_LT(worst_error_db(curve, 12.0f, 16.0f), 0.3f);
    QuietDayCurve with_flares = curve_of(days);
    EXPECT_GT(worst_error_db(with_flares, 13.6f, 14.4f), 3.0f);
}

// A minute is left out when its middle lies within the hours.
TEST(QuietDay, TheMinutesLeftOutAreThoseWhoseMiddleLiesWithinTheHours) {
    struct Case {
        LeftOutHours hours;
        int first, last;  // minutes left out, both included; last < first: none
    };
    const Case cases[] = {
        {{13.0f, 14.0f}, 780, 839},
        {{13.0f + 0.5f / 60, 13.0f + 0.5f / 60}, 780, 780},
        {{13.0f + 0.6f / 60, 13.0f + 1.4f / 60}, 781, 780},
        {{-1.0f, 0.01f}, 0, 0},
        {{23.99f, 25.0f}, 1439, 1439},
    };
    for (const Case& c : cases) {
        std::array<float, kMinutesOfDay> levels;
        levels.fill(1.0f);
        int taken = leave_out_minutes(levels, std::span<const LeftOutHours>(&c.hours, 1));
        int expected = std::max(0, c.last - c.first + 1);
        EXPECT_EQ(taken, expected) << c.hours.begin_h;
        for (int m = 0; m < kMinutesOfDay; ++m)
            EXPECT_EQ(std::isnan(levels[m]), m >= c.first && m <= c.last) << m;
    }
}

TEST(QuietDay, LevelJumpsAreEvenedOutButNotDawnSpikesOrNoise) {
    struct Case {
        const char* name;
        SyntheticDay day;
        int jumps;
    };
    const Case cases[] = {
        {"a step up at a minute's start", {.seed = 21, .jump_at_h = 13.0f, .jump_db = 6.0f}, 1},
        {"a step down inside a minute",
         {.seed = 22, .jump_at_h = 9.5f + 0.5f / 60, .jump_db = -8.0f},
         1},
        {"a step at night", {.seed = 23, .jump_at_h = 2.25f, .jump_db = 4.0f}, 1},
        {"dawn, dusk and noise alone", {.seed = 24}, 0},
        {"a one-minute spike",
         {.seed = 25,
          .bump_from_h = 11.0f,
          .bump_to_h = 11.0f + 1.0f / 60,
          .bump_db = 9.0f,
          .bump_rise_h = 0.0f},
         0},
    };
    for (const Case& c : cases) {
        DayMinutes minutes = minutes_of(c.day);
        EXPECT_EQ(minutes.jumps_evened, c.jumps) << c.name;
        // Evened out, the day follows the shape at one level throughout.
        float before_db = 0.0f, after_db = 0.0f;
        for (int minute = 0; minute < 60; ++minute) {
            before_db += minutes.level_db[minute] - shape_at_minute(minute);
            after_db += minutes.level_db[1380 + minute] - shape_at_minute(1380 + minute);
        }
        EXPECT_NEAR(before_db / 60, after_db / 60, 0.15f) << c.name;
    }
}

// A disturbance that rises 8 dB over ten minutes, as a flare's does, and
// stays: its minutes are no jump.
TEST(QuietDay, ARiseOverTenMinutesIsNoJump) {
    std::vector<TimedLevel> samples = samples_of({.seed = 27});
    DayMinutesBuilder builder;
    for (const TimedLevel& sample : samples) {
        float rise_db = 8.0f * std::clamp((sample.time_h - 14.0f) * 6.0f, 0.0f, 1.0f);
        builder.add_sample(sample.time_h, sample.level * std::pow(10.0f, rise_db / 10.0f));
    }
    EXPECT_EQ(builder.finish().jumps_evened, 0);
}

TEST(QuietDay, DaysWithLongGapsOrTooFewSamplesAreLeftOut) {
    struct Case {
        const char* name;
        SyntheticDay day;
        DayVerdict verdict;
        int gap_minutes;
    };
    const Case cases[] = {
        {"three hours missing",
         {.seed = 31, .missing_from_h = 8.0f, .missing_to_h = 11.0f},
         DayVerdict::gaps,
         180},
        {"two hours missing",
         {.seed = 32, .missing_from_h = 8.0f, .missing_to_h = 10.0f},
         DayVerdict::used,
         120},
        {"the day's first 2.5 hours missing",
         {.seed = 33, .missing_to_h = 2.5f},
         DayVerdict::gaps,
         150},
        // A logger started late or stopped early: no gap, whatever else is missing.
        {"the day's last 40 minutes and two hours missing",
         {.seed = 36, .missing_from_h = 8.0f, .missing_to_h = 10.0f, .sample_count = 5650},
         DayVerdict::used,
         120},
        {"one sample every two minutes", {.seed = 34, .sample_count = 720}, DayVerdict::used, 0},
        {"one sample every three minutes",
         {.seed = 35, .sample_count = 480},
         DayVerdict::too_few_samples,
         0},
    };
    for (const Case& c : cases) {
        DayMinutes minutes = minutes_of(c.day);
        QuietDayAccumulator accumulator(kLoaded);
        EXPECT_EQ(accumulator.add_day(DayFacts{october(20)}, minutes), c.verdict) << c.name;
        EXPECT_EQ(minutes.gap_minutes, c.gap_minutes) << c.name;
    }
}

// A day of flat minutes, which is all the sentences need.
DayMinutes flat_day() {
    DayMinutes day;
    day.level_db.fill(40.0f);
    day.sample_count = kSamplesPerDay;
    return day;
}

// Standard error's form names every day left out and the minutes left out
// of each day used, and writes the Unicode ellipsis; row 24's form writes
// "..." and counts the days and minutes left out when naming them would not
// fit in 80 columns.
TEST(QuietDay, TheSentenceSaysWhichDaysMadeTheCurveOrWhyThereIsNone) {
    struct Case {
        std::vector<int> used, gaps;  // October days besides the loaded 25th
        std::vector<int> flare_days;  // of the used: an hour of flares left out
        const char* stream;
        const char* screen;  // when it differs by more than the ellipsis
    };
    const Case cases[] = {
        {{}, {}, {}, "Quiet-day curve: none, no other day of NAA within 7 days.", nullptr},
        {{19}, {}, {}, "Quiet-day curve: none, only 1 other day of NAA within 7 days.", nullptr},
        {{19},
         {22},
         {},
         "Quiet-day curve: none, only 2 other days of NAA within 7 days; 10-22 left out (gaps).",
         "Quiet-day curve: none, only 2 other days of NAA within 7 days; 1 left out."},
        {{19, 31},
         {22, 27},
         {},
         "Quiet-day curve: none, 2 of 4 days of NAA usable, 3 needed; 10-22, 10-27 left out "
         "(gaps).",
         "Quiet-day curve: none, 2 of 4 days of NAA usable, 3 needed; 2 left out (gaps)."},
        {{19, 20, 26},
         {},
         {},
         "Quiet-day curve: 3 of 3 days, 2014-10-19 \u2026 2014-10-26.",
         nullptr},
        {{19, 20, 26},
         {},
         {20},
         "Quiet-day curve: 3 of 3 days, 2014-10-19 \u2026 2014-10-26; minutes of flares and "
         "disturbances left out: 10-20 60.",
         "Quiet-day curve: 3 of 3 days, 2014-10-19 ... 2014-10-26; 60 minutes left out."},
        {{19, 20, 26, 29, 31},
         {18, 21, 22},
         {20, 26, 31},
         "Quiet-day curve: 5 of 8 days, 2014-10-19 \u2026 2014-10-31; 10-18, 10-21, 10-22 left "
         "out (gaps); minutes of flares and disturbances left out: 10-20 60, 10-26 60, 10-31 60.",
         "Quiet-day curve: 5 of 8 days, 2014-10-19 ... 2014-10-31; 3 left out (gaps)."},
        {{20, 21, 23},
         {18},
         {},
         "Quiet-day curve: 3 of 4 days, 2014-10-20 \u2026 2014-10-23; 10-18 left out (gaps).",
         nullptr},
    };
    for (const Case& c : cases) {
        QuietDayAccumulator accumulator(kLoaded);
        DayMinutes gappy = flat_day();
        gappy.gap_minutes = 200;
        accumulator.add_day(DayFacts{kLoaded}, flat_day());
        accumulator.add_day(DayFacts{october(10)}, flat_day());  // outside the span: not counted
        for (int day : c.gaps) accumulator.add_day(DayFacts{october(day)}, gappy);
        for (int day : c.used) {
            DayFacts facts{october(day)};
            if (std::count(c.flare_days.begin(), c.flare_days.end(), day))
                facts.left_out = {{12.0f, 13.0f}};
            accumulator.add_day(facts, flat_day());
        }
        QuietDayCurve curve = accumulator.finish();
        EXPECT_EQ(quiet_day_summary(curve, "NAA", SummaryForm::stream), c.stream);
        std::string screen = c.stream;
        if (auto at = screen.find("\u2026"); at != std::string::npos) screen.replace(at, 3, "...");
        if (c.screen) screen = c.screen;
        EXPECT_EQ(quiet_day_summary(curve, "NAA", SummaryForm::screen), screen);
        EXPECT_LE(screen.size(), 80u) << screen;
    }
}

TEST(QuietDay, TheVerdictsBeforeTheSamplesSpareReadingAFile) {
    QuietDayAccumulator accumulator(kLoaded);
    EXPECT_EQ(accumulator.verdict_before_samples(kLoaded), DayVerdict::loaded_day);
    EXPECT_EQ(accumulator.verdict_before_samples(october(17)), DayVerdict::outside_span);
    EXPECT_EQ(accumulator.verdict_before_samples(october(18)), std::nullopt);
    EXPECT_EQ(accumulator.verdict_before_samples({2014, 11, 1}), std::nullopt);
    EXPECT_EQ(accumulator.add_day(DayFacts{{2014, 11, 1}}, flat_day()), DayVerdict::used);
    EXPECT_EQ(accumulator.verdict_before_samples({2014, 11, 1}), DayVerdict::same_date);
    EXPECT_EQ(accumulator.verdict_before_samples({2014, 11, 2}), DayVerdict::outside_span);
    // Days outside the span and second days of a date are not listed.
    for (int day = 1; day <= 16; ++day) accumulator.add_day(DayFacts{october(day)}, flat_day());
    EXPECT_EQ(accumulator.add_day(DayFacts{{2014, 11, 1}}, flat_day()), DayVerdict::same_date);
    QuietDayCurve curve = accumulator.finish();
    ASSERT_EQ(curve.days.size(), 1u);
    EXPECT_EQ(curve.days[0].date, (QuietDate{2014, 11, 1}));
    // Across the turn of a leap year's February.
    EXPECT_EQ(quiet_day_number({2016, 3, 1}) - quiet_day_number({2016, 2, 28}), 2);
    EXPECT_EQ(quiet_day_number({1970, 1, 1}), 0);
    EXPECT_EQ(quiet_day_number({2015, 1, 1}) - quiet_day_number({2014, 12, 25}), 7);
}

TEST(QuietDay, TheDeparturePerSampleShowsTheDisturbanceAndNothingElseAndNoCurveIsNaN) {
    std::vector<SyntheticDay> days = kQuietDays;
    for (SyntheticDay& day : days) day.missing_from_h = 2.0f, day.missing_to_h = 2.5f;
    QuietDayCurve curve = curve_of(days);
    ASSERT_TRUE(curve.available);
    EXPECT_EQ(curve.day_count[135], 0);
    EXPECT_TRUE(std::isnan(curve.centre_db[135]));
    EXPECT_TRUE(std::isnan(curve.low_db[135]));

    SyntheticDay loaded{
        .offset_db = 7.0f, .seed = 41, .bump_from_h = 14.0f, .bump_to_h = 14.5f, .bump_db = 6.0f};
    DayMinutes loaded_minutes = minutes_of(loaded);
    float offset_db = day_offset_db(curve, loaded_minutes);
    std::vector<float> quiet, disturbed;
    for (const TimedLevel& sample : samples_of(loaded)) {
        float departure = departure_db(curve, offset_db, sample.time_h, sample.level);
        if (sample.time_h >= 2.0f && sample.time_h < 2.5f) {
            EXPECT_TRUE(std::isnan(departure)) << sample.time_h;
        } else if (sample.time_h >= 14.2f && sample.time_h < 14.3f) {
            disturbed.push_back(departure);
        } else if (sample.time_h >= 14.0f && sample.time_h < 14.5f) {
            continue;
        } else {
            quiet.push_back(std::fabs(departure));
        }
    }
    std::sort(quiet.begin(), quiet.end());
    std::sort(disturbed.begin(), disturbed.end());
    // Half of normal noise lies within 0.67 sigma.
    EXPECT_NEAR(quiet[quiet.size() / 2], 0.67f * kNoiseDb, 0.05f);
    EXPECT_NEAR(disturbed[disturbed.size() / 2], 6.0f, 0.15f);
}

// On an additive scale (a signed detector's voltage) the days' minutes are
// their levels, offsets between days are differences, and so is the
// departure; levels that are ratios could not take the day's negative half.
TEST(QuietDay, AnAdditiveScaleTakesDifferences) {
    auto volts = [](float time_h) { return (quiet_shape_db(time_h) - 44.0f) / 4.0f; };
    auto day_of = [&](float offset, unsigned seed, float bump, bool additive) {
        std::mt19937 random(seed);
        std::normal_distribution<float> noise(0.0f, 0.02f);
        DayMinutesBuilder builder(additive);
        for (int i = 0; i < kSamplesPerDay; ++i) {
            float time_h = 24.0f * static_cast<float>(i) / kSamplesPerDay;
            float level = volts(time_h) + offset + noise(random);
            if (time_h >= 14.0f && time_h < 14.5f) level += bump;
            builder.add_sample(time_h, level);
        }
        return builder.finish();
    };
    EXPECT_LT(day_of(0.0f, 1, 0.0f, false).sample_count, kSamplesPerDay * 3 / 4);
    QuietDayOptions options;
    options.additive = true;
    QuietDayAccumulator accumulator(kLoaded, options);
    const float offsets[] = {0.0f, 0.4f, -0.3f, 0.1f};
    for (int d = 0; d < 4; ++d)
        accumulator.add_day(DayFacts{october(19 + d)},
                            day_of(offsets[d], static_cast<unsigned>(50 + d), 0.0f, true));
    QuietDayCurve curve = accumulator.finish();
    ASSERT_TRUE(curve.available);
    // The centre is the shape at one level, to the noise of a minute's median.
    float level = curve.centre_db[0] - volts(0.5f / 60.0f);
    for (int minute = 0; minute < kMinutesOfDay; minute += 10)
        EXPECT_NEAR(curve.centre_db[minute] - level,
                    volts((static_cast<float>(minute) + 0.5f) / 60.0f), 0.03f)
            << minute;
    DayMinutes loaded = day_of(0.7f, 60, 0.5f, true);
    float offset = day_offset_db(curve, loaded);
    EXPECT_NEAR(offset + level, 0.7f, 0.02f);
    EXPECT_NEAR(departure_db(curve, offset, 14.25f, volts(14.25f) + 0.7f + 0.5f), 0.5f, 0.03f);
    EXPECT_NEAR(departure_db(curve, offset, 9.0f, volts(9.0f) + 0.7f), 0.0f, 0.03f);
}

// The NAA days of 2014-10-19, 10-22, 10-27 and 11-02 as the program loads
// them; 10-22 had an X1.6 and 10-27 an X2.0 flare by day (the flare list).
SampleTable& loaded_real_day(const std::string& name) {
    static SampleTable table;
    ScratchFolder folder;
    write_file_bytes("day.txt", read_gzip_bytes(test_data(name)));
    RecordingLoad load = load_recording_file("day.txt", table);
    EXPECT_EQ(load.outcome, RecordingOutcome::loaded) << name;
    return table;
}

DayMinutes minutes_of_table(const SampleTable& table) {
    DayMinutesBuilder builder;
    for (int i = 0; i <= table.last_index; ++i)
        builder.add_sample(table.samples[i].time, table.samples[i].level);
    return builder.finish();
}

TEST(QuietDay, TheRealDaysOfNaa) {
    const QuietDate loaded{2014, 10, 27};
    struct RealDay {
        const char* file;
        DayFacts facts;
    };
    const RealDay others[] = {
        {"quiet/LSAMA-Tunisia_271_NAA_2014-10-19T00.00.00.txt.gz", {{2014, 10, 19}}},
        // The X1.6 of 14:02 to 14:50 and the hour of its SID after.
        {"quiet/LSAMA-Tunisia_271_NAA_2014-10-22T00.00.00.txt.gz",
         {{2014, 10, 22}, {{14.0f, 15.9f}}}},
        {"quiet/LSAMA-Tunisia_271_NAA_2014-11-02T00.00.00.txt.gz", {{2014, 11, 2}}},
    };
    // Within the default 7 days of the 27th, 10-19 is too far; within 14
    // days it makes a curve with 11-02.
    QuietDayAccumulator strict(loaded), lenient(loaded, {.span_days = 14, .min_days = 2});
    for (const RealDay& day : others) {
        DayMinutes minutes = minutes_of_table(loaded_real_day(day.file));
        EXPECT_EQ(minutes.gap_minutes, 0) << day.file;
        EXPECT_EQ(minutes.jumps_evened, 0) << day.file;
        strict.add_day(day.facts, minutes);
        lenient.add_day(day.facts, minutes);
    }
    QuietDayCurve none = strict.finish();
    EXPECT_FALSE(none.available);
    EXPECT_EQ(quiet_day_summary(none, "NAA", SummaryForm::stream),
              "Quiet-day curve: none, only 2 other days of NAA within 7 days.");

    QuietDayCurve curve = lenient.finish();
    ASSERT_TRUE(curve.available);
    EXPECT_EQ(quiet_day_summary(curve, "NAA", SummaryForm::screen),
              "Quiet-day curve: 3 of 3 days, 2014-10-19 ... 2014-11-02; 114 minutes left out.");
    EXPECT_EQ(curve.day_count[14 * 60 + 30], 2);
    EXPECT_EQ(curve.day_count[12 * 60], 3);
    const SampleTable& day = loaded_real_day("LSAMA-Tunisia_271_NAA_2014-10-27T00.00.00.txt.gz");
    DayMinutes minutes = minutes_of_table(day);
    // The day's level fell by 12 dB within a minute at 11:57 and came back
    // slowly after 15:00: the one jump the day's minutes see, which the
    // departure keeps.
    EXPECT_EQ(minutes.jumps_evened, 1);
    EXPECT_NEAR(minutes.evened_db[12 * 60], -12.0f, 1.0f);
    float offset_db = day_offset_db(curve, minutes);
    ASSERT_TRUE(std::isfinite(offset_db));
    auto median_departure = [&](float from_h, float to_h) {
        std::vector<float> departures;
        for (int i = 0; i <= day.last_index; ++i) {
            const Sample& sample = day.samples[i];
            if (sample.time >= from_h && sample.time < to_h) {
                departures.push_back(departure_db(curve, offset_db, sample.time, sample.level));
            }
        }
        std::sort(departures.begin(), departures.end());
        return departures[departures.size() / 2];
    };
    EXPECT_LT(median_departure(12.25f, 13.75f), -8.0f);
    // The M6.7 flare (10:09 by the satellite, some 15 minutes earlier by the
    // logger's clock) stands out of the band and far above the hour before.
    float flare_db = median_departure(9.75f, 10.0f);
    EXPECT_GT(flare_db, median_departure(9.0f, 9.25f) + 5.0f);
    EXPECT_GT(flare_db, kBandSpreads * curve.spread_db[9 * 60 + 50]);
}

}  // namespace
