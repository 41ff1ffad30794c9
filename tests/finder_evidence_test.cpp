// The finder with the evidence an observer uses beside the trace, on
// made-up days whose disturbances and clock are known: the X-ray flux on
// the recording's clock, the other paths of the receiver, the shapes that
// are disturbances though they look like switches, and a signed level.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "analysis/finder.h"
#include "analysis/receiver_day.h"

namespace {

constexpr double kStep_h = 15.0 / 3600.0;

// A disturbance of the level in dB: from begin_h to depth_db (negative for
// a fall) over rise_min, back over decay_min.
double disturbance_db(double t_h, double begin_h, double depth_db, double rise_min,
                      double decay_min) {
    double since_min = (t_h - begin_h) * 60.0;
    if (since_min <= 0.0) return 0.0;
    if (since_min <= rise_min) return depth_db * since_min / rise_min;
    return depth_db * std::exp(-(since_min - rise_min) / decay_min);
}

double diurnal_db(double t_h) {
    double day = 1.0 / (1.0 + std::exp(-(t_h - 6.0) * 4.0)) / (1.0 + std::exp((t_h - 17.0) * 4.0));
    return 30.0 + 10.0 * day + 2.0 * day * std::sin(M_PI * (t_h - 6.0) / 11.0);
}

using Shape = std::function<double(double)>;

// The day's samples; `signed_level` writes a detector's output instead: the
// dB level less 38, a tenth of it, so that most of the day lies below zero.
std::vector<SeriesPoint> day_of(const Shape& shape, uint32_t seed, double noise_db = 0.05,
                                bool signed_level = false) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, noise_db);
    std::vector<SeriesPoint> series;
    for (double t = 0.0; t < 24.0; t += kStep_h) {
        double db = diurnal_db(t) + shape(t) + noise(random);
        float level = signed_level ? static_cast<float>((db - 38.0) / 10.0)
                                   : static_cast<float>(std::pow(10.0, db / 10.0));
        series.push_back({static_cast<float>(t), level});
    }
    return series;
}

// A 5-minute flux with flares (peak hour, peak W/m2, rise minutes) on a C1
// background, on the flux's own clock (UT).
struct FluxFlare {
    double peak_h;
    double peak_w_m2;
    double rise_min;
};

std::vector<FluxPoint> flux_of(const std::vector<FluxFlare>& flares) {
    std::vector<FluxPoint> flux;
    for (double t = 0.0; t < 24.0; t += 5.0 / 60.0) {
        double value = 1e-6;
        for (const FluxFlare& f : flares) {
            double dt_min = (t - f.peak_h) * 60.0;
            value += dt_min < 0.0 ? f.peak_w_m2 * std::exp(-0.5 * std::pow(dt_min / f.rise_min, 2))
                                  : f.peak_w_m2 * std::exp(-dt_min / 25.0);
        }
        flux.push_back({static_cast<float>(t), static_cast<float>(value)});
    }
    return flux;
}

FinderInput input_of(const std::vector<SeriesPoint>& series) {
    FinderInput input;
    input.series = series;
    input.sunlit = {{6.5f, 16.5f}};
    return input;
}

const Proposal* beginning_near(const FinderResult& result, double begin_h, double within_min) {
    for (const Proposal& p : result.proposals)
        if (std::fabs(p.begin_h - begin_h) <= within_min / 60.0) return &p;
    return nullptr;
}

TEST(FinderEvidence, ANullDuringAFluxRiseIsADisturbanceNotASwitch) {
    // The level falls by 6 dB within a few minutes, comes back within ten,
    // then falls slowly to a minimum while the flux peaks.
    Shape shape = [](double t) {
        double since = (t - 12.0) * 60.0;
        double null_db = since > 0.0 && since < 14.0 ? -6.0 * std::sin(M_PI * since / 14.0) : 0.0;
        return null_db + disturbance_db(t, 12.2, -2.5, 30.0, 40.0);
    };
    std::vector<SeriesPoint> series = day_of(shape, 11);
    FinderInput input = input_of(series);
    input.flux = flux_of({{12.6, 3e-4, 15.0}});
    input.clock_offset_min = 0.0f;
    FinderResult result = find_disturbances(input);
    const Proposal* null = beginning_near(result, 12.0, 4.0);
    ASSERT_NE(null, nullptr) << result.proposals.size() << " proposals";
    EXPECT_FALSE(null->level_rises);
    ASSERT_TRUE(null->flare.has_value());
    // A carrier switched off for an hour is still a switch: nothing there.
    std::vector<SeriesPoint> off =
        day_of([](double t) { return t >= 11.0 && t < 12.0 ? -30.0 : 0.0; }, 11);
    EXPECT_TRUE(find_disturbances(input_of(off)).proposals.empty());
}

// Not met yet: the second, smaller disturbance rising on the first's long
// decay is not proposed (the first's maximum is its own, as wanted).
TEST(FinderEvidence, TwoDisturbancesAnHourApartEachWithItsOwnMaximum) {
    Shape shape = [](double t) {
        return disturbance_db(t, 12.0 + 46.0 / 60.0, 4.0, 11.0, 40.0) +
               disturbance_db(t, 13.0 + 51.0 / 60.0, 1.5, 12.0, 30.0);
    };
    std::vector<SeriesPoint> series = day_of(shape, 5);
    FinderInput input = input_of(series);
    input.flux = flux_of({{12.0 + 57.0 / 60.0, 9e-6, 6.0}, {14.05, 3e-6, 6.0}});
    input.clock_offset_min = 0.0f;
    FinderResult result = find_disturbances(input);
    const Proposal* first = beginning_near(result, 12.0 + 46.0 / 60.0, 3.0);
    const Proposal* second = beginning_near(result, 13.0 + 51.0 / 60.0, 4.0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(first->max_h, 12.0 + 57.0 / 60.0, 3.0 / 60.0);
    EXPECT_LE(first->end_h, second->begin_h);
    EXPECT_NEAR(second->max_h, 14.05, 4.0 / 60.0);
}

TEST(FinderEvidence, ALongFlareWithTwoRisesGivesItsMainPartToo) {
    // A first rise of 1.5 dB that turns back, then the main part 30 minutes
    // later, three times as large.
    Shape shape = [](double t) {
        return disturbance_db(t, 10.0, 1.5, 8.0, 12.0) + disturbance_db(t, 10.5, 5.0, 25.0, 50.0);
    };
    std::vector<SeriesPoint> series = day_of(shape, 9);
    FinderInput input = input_of(series);
    input.flux = flux_of({{10.12, 2e-5, 6.0}, {10.9, 2e-4, 15.0}});
    input.clock_offset_min = 0.0f;
    FinderResult result = find_disturbances(input);
    const Proposal* main_part = beginning_near(result, 10.5, 5.0);
    ASSERT_NE(main_part, nullptr);
    EXPECT_NEAR(main_part->max_h, 10.5 + 25.0 / 60.0, 4.0 / 60.0);
    EXPECT_NE(beginning_near(result, 10.0, 3.0), nullptr);
}

const std::vector<FluxFlare> kReceiverFlares = {{10.0, 5e-5, 4.0}, {13.55, 2e-5, 5.0}};

// The flux's value at an hour, drawn smoothly between the 5-minute values.
double flux_at(const std::vector<FluxFlare>& flares, double t_h) {
    double value = 1e-6;
    for (const FluxFlare& f : flares) {
        double dt_min = (t_h - f.peak_h) * 60.0;
        value += dt_min < 0.0 ? f.peak_w_m2 * std::exp(-0.5 * std::pow(dt_min / f.rise_min, 2))
                              : f.peak_w_m2 * std::exp(-dt_min / 25.0);
    }
    return value;
}

// Four paths of one receiver whose clock reads `offset_min` late: each
// path's level follows the log flux (a rise on some paths, a fall on
// others) that much later on its own clock.
std::vector<std::vector<SeriesPoint>> receiver_of(double offset_min,
                                                  const std::vector<double>& gains) {
    std::vector<std::vector<SeriesPoint>> paths;
    for (std::size_t p = 0; p < gains.size(); ++p) {
        double gain = (p % 2 == 0 ? 2.0 : -2.0) * gains[p];
        paths.push_back(day_of(
            [=](double t) {
                double t_ut = t - offset_min / 60.0;
                return gain * std::log10(flux_at(kReceiverFlares, t_ut) / 1e-6);
            },
            100 + static_cast<uint32_t>(p), 0.08));
    }
    return paths;
}

TEST(FinderEvidence, AClockTwentyMinutesOffIsTakenOutBeforeTheFluxIsConsulted) {
    std::vector<std::vector<SeriesPoint>> paths = receiver_of(20.0, {1.0, 1.0, 0.8, 1.2});
    std::vector<FluxPoint> flux = flux_of(kReceiverFlares);
    std::vector<FinderInput> inputs;
    for (const std::vector<SeriesPoint>& series : paths) {
        FinderInput input = input_of(series);
        input.flux = flux;
        inputs.push_back(input);
    }
    ReceiverDay day = find_receiver_day(inputs);
    ASSERT_TRUE(day.clock.known()) << day_clock_text(day.clock);
    EXPECT_NEAR(day.clock.recording_minus_ut_min, 20.0, 2.0);
    EXPECT_GE(day.clock.flares, 2);
    EXPECT_EQ(day.clock.paths, 4);
    EXPECT_LT(day.clock.uncertainty_min, 2.0);
    for (const FinderResult& result : day.paths) {
        // Both disturbances, where they are on the recording, with their flares.
        for (double begin_h : {9.85 + 20.0 / 60.0, 13.4 + 20.0 / 60.0}) {
            const Proposal* p = beginning_near(result, begin_h, 8.0);
            ASSERT_NE(p, nullptr) << begin_h;
            EXPECT_TRUE(p->flare.has_value());
        }
    }
    // Without the flux the clock is not known, and says so.
    for (FinderInput& input : inputs) input.flux.clear();
    ReceiverDay blind = find_receiver_day(inputs);
    EXPECT_FALSE(blind.clock.known());
    EXPECT_NE(day_clock_text(blind.clock).find("not known"), std::string::npos);
}

// The same weak response twice on one rough path: at 9.78 h, when the three
// other paths of the receiver show the flare's disturbance, and at 14.5 h,
// when nothing else does. Alone the path's search passes the first by; with
// the other paths as witnesses it is proposed, and the second, which no
// other path shows, is not (a change on one path alone must stand out more).
TEST(FinderEvidence, TheOtherPathsLendWeightToAWeakResponse) {
    // Under the blind search's threshold on this path's roughness, over the
    // witnessed windows' (4.1 spreads at its best scale here).
    const double amplitude_db = 1.05;
    std::vector<std::vector<SeriesPoint>> paths = receiver_of(0.0, {1.0, 1.0, 1.0, 0.0});
    paths[3] = day_of(
        [=](double t) {
            return disturbance_db(t, 9.78, amplitude_db, 8.0, 25.0) +
                   disturbance_db(t, 14.5, amplitude_db, 8.0, 25.0);
        },
        7, 0.3);
    FinderResult alone = find_disturbances(input_of(paths[3]));
    EXPECT_EQ(beginning_near(alone, 9.78, 6.0), nullptr);
    std::vector<FinderInput> inputs;
    for (const std::vector<SeriesPoint>& series : paths) inputs.push_back(input_of(series));
    ReceiverDay day = find_receiver_day(inputs);
    const Proposal* witnessed = beginning_near(day.paths[3], 9.78, 6.0);
    ASSERT_NE(witnessed, nullptr);
    EXPECT_GE(witnessed->witnesses, 2);
    EXPECT_EQ(beginning_near(day.paths[3], 14.5, 6.0), nullptr);
}

TEST(FinderEvidence, ASignedLevelIsReadByItsDifferences) {
    Shape shape = [](double t) { return disturbance_db(t, 11.0, 3.0, 6.0, 20.0); };
    std::vector<SeriesPoint> series = day_of(shape, 3, 0.05, true);
    int below_zero = 0;
    for (const SeriesPoint& p : series) below_zero += p.level <= 0.0f;
    ASSERT_GT(below_zero, static_cast<int>(series.size()) / 2);
    FinderInput input = input_of(series);
    input.additive_level = true;
    FinderResult result = find_disturbances(input);
    ASSERT_EQ(result.proposals.size(), 1u);
    EXPECT_NEAR(result.proposals[0].begin_h, 11.0, 3.0 / 60.0);
    EXPECT_TRUE(result.proposals[0].level_rises);
    // The partly sunlit hours are searched too, their proposals said so.
    std::vector<SeriesPoint> dawn =
        day_of([](double t) { return disturbance_db(t, 7.5, 3.0, 6.0, 20.0); }, 3, 0.05, true);
    FinderInput part = input_of(dawn);
    part.additive_level = true;
    part.sunlit = {{8.5f, 16.5f}};
    part.part_sunlit = {{5.5f, 17.5f}};
    FinderResult part_result = find_disturbances(part);
    const Proposal* early = beginning_near(part_result, 7.5, 3.0);
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(early->partly_sunlit);
}

}  // namespace
