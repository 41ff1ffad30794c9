#include "analysis/quiet_day.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "analysis/quiet_day_curve.h"
#include "common/civil_date.h"

int quiet_day_number(const QuietDate& date) {
    return static_cast<int>(day_number(CivilDate{date.year, date.month, date.day}));
}

QuietDayAccumulator::QuietDayAccumulator(QuietDate loaded_date, QuietDayOptions options)
    : loaded_date_(loaded_date), options_(options) {}

std::optional<DayVerdict> QuietDayAccumulator::verdict_before_samples(const QuietDate& date) const {
    if (std::abs(quiet_day_number(date) - quiet_day_number(loaded_date_)) > options_.span_days) {
        return DayVerdict::outside_span;
    }
    if (date == loaded_date_) return DayVerdict::loaded_day;
    for (const DayOutcome& offered : offered_) {
        if (offered.date == date) return DayVerdict::same_date;
    }
    return std::nullopt;
}

int leave_out_minutes(std::array<float, kMinutesOfDay>& level_db,
                      std::span<const LeftOutHours> left_out) {
    int taken = 0;
    for (const LeftOutHours& hours : left_out) {
        // The minutes whose middle, m + 0.5, lies within the hours.
        int first = std::max(0, static_cast<int>(std::ceil(hours.begin_h * 60.0f - 0.5f)));
        int last =
            std::min(kMinutesOfDay - 1, static_cast<int>(std::floor(hours.end_h * 60.0f - 0.5f)));
        for (int minute = first; minute <= last; ++minute) {
            taken += std::isfinite(level_db[minute]) ? 1 : 0;
            level_db[minute] = std::numeric_limits<float>::quiet_NaN();
        }
    }
    return taken;
}

DayVerdict QuietDayAccumulator::add_day(const DayFacts& facts, const DayMinutes& minutes) {
    DayVerdict verdict = verdict_before_samples(facts.date).value_or(DayVerdict::used);
    if (verdict == DayVerdict::used && minutes.sample_count < options_.fewest_samples) {
        verdict = DayVerdict::too_few_samples;
    }
    if (verdict == DayVerdict::used &&
        static_cast<float>(minutes.gap_minutes) > kLongestGapShare * kMinutesOfDay) {
        verdict = DayVerdict::gaps;
    }
    // A day outside the span or of a date already offered is not kept in the
    // list, so that any number of them costs nothing.
    if (verdict == DayVerdict::outside_span || verdict == DayVerdict::same_date) return verdict;
    offered_.push_back({facts.date, verdict});
    if (verdict != DayVerdict::used) return verdict;
    kept_.push_back({facts.date, minutes.level_db});
    offered_.back().minutes_left_out = leave_out_minutes(kept_.back().level_db, facts.left_out);
    return verdict;
}

QuietDayCurve QuietDayAccumulator::finish() const {
    QuietDayCurve curve;
    curve.loaded_date = loaded_date_;
    curve.options = options_;
    curve.days = offered_;
    std::stable_sort(curve.days.begin(), curve.days.end(),
                     [](const DayOutcome& a, const DayOutcome& b) {
                         return quiet_day_number(a.date) < quiet_day_number(b.date);
                     });
    for (const DayOutcome& day : curve.days) {
        curve.days_considered += day.verdict != DayVerdict::loaded_day ? 1 : 0;
        curve.days_used += day.verdict == DayVerdict::used ? 1 : 0;
    }
    std::vector<quiet_day::MinuteLevels> levels;
    levels.reserve(kept_.size());
    for (const KeptDay& day : kept_) levels.push_back(day.level_db);
    curve.available = curve.days_used >= std::max(1, options_.min_days);
    quiet_day::fill_curve(
        curve, curve.available ? std::move(levels) : std::vector<quiet_day::MinuteLevels>{});
    return curve;
}
