// The quiet-day curve of 15 days of one path, 5,760 samples a day: every
// day reduced to minutes, the curve made, and the loaded day's departure
// taken sample by sample, as a caller that reads one file after another does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "analysis/quiet_day.h"

namespace {

constexpr int kDays = 15;
constexpr int kSamplesPerDay = 5760;

struct DaySamples {
    std::vector<float> times_h, levels;
};

// Days of a diurnal shape with dawn and dusk, a level of their own and
// noise of 0.3 dB, as the sample table holds them.
std::vector<DaySamples> made_up_days() {
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.3f);
    std::vector<DaySamples> days(kDays);
    for (int d = 0; d < kDays; ++d) {
        float offset_db = static_cast<float>(d % 5) - 2.0f;
        for (int i = 0; i < kSamplesPerDay; ++i) {
            double t = 24.0 * i / kSamplesPerDay;
            double daylight = 0.5 * (std::tanh((t - 6.0) / 0.25) - std::tanh((t - 17.0) / 0.25));
            double level_db = 40.0 + 8.0 * daylight + 1.5 * std::cos(2 * std::numbers::pi * t / 24);
            float db = static_cast<float>(level_db) + offset_db + noise(random);
            days[d].times_h.push_back(static_cast<float>(t));
            days[d].levels.push_back(std::pow(10.0f, db / 10.0f));
        }
    }
    return days;
}

// The 15 days from 2014-10-20 to 2014-11-03, the loaded 27th in the middle.
QuietDate date_of_day(int d) {
    return d < 12 ? QuietDate{2014, 10, 20 + d} : QuietDate{2014, 11, d - 11};
}

void BM_QuietDayCurveOf15Days(benchmark::State& state) {
    const std::vector<DaySamples> days = made_up_days();
    const QuietDate loaded{2014, 10, 27};
    DayMinutesBuilder builder;
    for (auto _ : state) {
        QuietDayAccumulator accumulator(loaded);
        DayMinutes loaded_minutes;
        for (int d = 0; d < kDays; ++d) {
            for (int i = 0; i < kSamplesPerDay; ++i) {
                builder.add_sample(days[d].times_h[i], days[d].levels[i]);
            }
            DayMinutes minutes = builder.finish();
            QuietDate date = date_of_day(d);
            accumulator.add_day(DayFacts{date}, minutes);
            if (date == loaded) loaded_minutes = minutes;
        }
        QuietDayCurve curve = accumulator.finish();
        float offset_db = day_offset_db(curve, loaded_minutes);
        float sum_db = 0.0f;
        const DaySamples& day = days[7];
        for (int i = 0; i < kSamplesPerDay; ++i) {
            sum_db += departure_db(curve, offset_db, day.times_h[i], day.levels[i]);
        }
        benchmark::DoNotOptimize(sum_db);
        benchmark::DoNotOptimize(curve.centre_db.data());
    }
}
BENCHMARK(BM_QuietDayCurveOf15Days)->Unit(benchmark::kMillisecond);

// The curve alone, from 14 days already reduced to minutes.
void BM_QuietDayCurveFromMinutes(benchmark::State& state) {
    const std::vector<DaySamples> days = made_up_days();
    const QuietDate loaded{2014, 10, 27};
    DayMinutesBuilder builder;
    QuietDayAccumulator accumulator(loaded);
    for (int d = 0; d < kDays; ++d) {
        for (int i = 0; i < kSamplesPerDay; ++i) {
            builder.add_sample(days[d].times_h[i], days[d].levels[i]);
        }
        accumulator.add_day(DayFacts{date_of_day(d)}, builder.finish());
    }
    for (auto _ : state) {
        QuietDayCurve curve = accumulator.finish();
        benchmark::DoNotOptimize(curve.centre_db.data());
    }
}
BENCHMARK(BM_QuietDayCurveFromMinutes)->Unit(benchmark::kMillisecond);

}  // namespace
