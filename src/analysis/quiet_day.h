// The quiet-day curve of a path: the level an undisturbed day of the path
// shows at each minute, from the other days of the same path around the
// loaded one, against which the loaded day's disturbances are measured in
// dB (or, for levels on an additive scale, in the levels' own units). The
// disturbed minutes of those days (their flares', the finder's) are left
// out, and each minute is the median of the days left for it. The method
// and its thresholds: docs/quiet-day.md.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/quiet_day_minutes.h"

struct QuietDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    friend bool operator==(const QuietDate&, const QuietDate&) = default;
};

// The number of the day counted from 1970-01-01 (day 0) in the Gregorian
// calendar, so that days subtract.
int quiet_day_number(const QuietDate& date);

struct QuietDayOptions {
    int span_days = 7;         // days on either side of the loaded one that may be used
    int min_days = 3;          // fewest usable days a curve is made from
    int fewest_samples = 720;  // a day with fewer usable samples is left out
    bool additive = false;     // the days' minutes hold additive levels (DayMinutes::additive)
};

// Hours of a day whose minutes are left out of the curve, begin before end.
struct LeftOutHours {
    float begin_h = 0.0f;
    float end_h = 0.0f;
};

// What the caller knows of a day besides its samples: the hours when it was
// disturbed or may have been (a listed flare's, as long as a SID lasts; a
// disturbance the finder proposes), which the caller finds, as it holds the
// flare list, the path's daylight and the finder.
struct DayFacts {
    QuietDate date;
    std::vector<LeftOutHours> left_out = {};
};

// Why a day offered to the curve was or was not used, in the order the
// reasons are checked.
enum class DayVerdict : uint8_t {
    used,
    outside_span,     // further from the loaded day than span_days
    loaded_day,       // never part of its own reference
    same_date,        // a second day of a date already offered
    too_few_samples,  // fewer than fewest_samples usable samples
    gaps,             // gaps over a tenth of the day
};

struct DayOutcome {
    QuietDate date;
    DayVerdict verdict = DayVerdict::used;
    int minutes_left_out = 0;  // used: minutes with data that its left-out hours took
};

// A gap longer than this share of the day leaves the day out.
inline constexpr float kLongestGapShare = 0.1f;
// The band is the centre plus or minus this many robust spreads.
inline constexpr float kBandSpreads = 2.0f;
// The centre's smoothing: a running median over this many minutes on each
// side, then a running mean over as many.
inline constexpr int kSmoothHalfWidth_min = 2;
// The spread at a minute pools the days' deviations over this many minutes on
// each side.
inline constexpr int kSpreadHalfWidth_min = 7;

struct QuietDayCurve {
    QuietDate loaded_date;
    QuietDayOptions options;
    // Every day offered within the span (a date once), ordered by date, with
    // its verdict.
    std::vector<DayOutcome> days;
    int days_used = 0;
    int days_considered = 0;  // the days offered within the span, not the loaded one
    bool available = false;   // at least min_days were used; the arrays are NaN otherwise
    // Per minute of the UTC day, in dB at the level common to the days used;
    // NaN where no day used has data.
    std::array<float, kMinutesOfDay> centre_db{};
    std::array<float, kMinutesOfDay> spread_db{};    // robust standard deviation; NaN below 2 days
    std::array<float, kMinutesOfDay> low_db{};       // centre - kBandSpreads * spread
    std::array<float, kMinutesOfDay> high_db{};      // centre + kBandSpreads * spread
    std::array<uint8_t, kMinutesOfDay> day_count{};  // days with data at the minute
};

// Gathers the days of one path around a loaded day, one at a time, keeping
// only the minutes of the days it will use (at most 2 * span_days days of
// 1,440 values) and the verdicts of the days within the span, so that the
// caller can read one file after another, from a folder of any size.
class QuietDayAccumulator {
public:
    explicit QuietDayAccumulator(QuietDate loaded_date, QuietDayOptions options = {});

    // The verdict a day gets whatever its samples hold (outside the span,
    // the loaded day, a date already offered), or nothing when its samples
    // decide: the caller need not read the file of a day that has one.
    std::optional<DayVerdict> verdict_before_samples(const QuietDate& date) const;

    // Offers a day with its minutes (see DayMinutesBuilder, of the options'
    // scale) and returns its verdict; a used day's minutes are kept without
    // those of its left-out hours (a minute whose middle lies in them),
    // every day's verdict recorded.
    DayVerdict add_day(const DayFacts& facts, const DayMinutes& minutes);

    // The curve of the days used so far, available when there are at least
    // min_days of them: the days brought to a common level, the per-minute
    // median across them, smoothed, and the pooled robust spread around it.
    QuietDayCurve finish() const;

private:
    struct KeptDay {
        QuietDate date;
        std::array<float, kMinutesOfDay> level_db;
    };
    QuietDate loaded_date_;
    QuietDayOptions options_;
    std::vector<DayOutcome> offered_;
    std::vector<KeptDay> kept_;
};

// The minutes whose middle lies within the hours, set to NaN; returns how
// many of them had a value.
int leave_out_minutes(std::array<float, kMinutesOfDay>& level_db,
                      std::span<const LeftOutHours> left_out);

// The offset of a day from the curve: the median over the minutes both have
// (but those of the day's left-out hours) of the day's own level (its jumps
// not evened out) minus the centre, in dB; NaN when they share none. A
// disturbance shorter than half the shared minutes does not move it.
float day_offset_db(const QuietDayCurve& curve, const DayMinutes& day,
                    std::span<const LeftOutHours> left_out = {});

// The centre at a time of the UTC day in hours, straight between the
// minutes' middles (at the day's first and last half minute, the minute's
// own); NaN when the curve is not available or a minute it needs has no value.
float centre_db_at(const QuietDayCurve& curve, float time_h);

// How far a sample of the day lies above (positive) or below the curve, in
// dB: 10 log10(level) - offset_db - centre_db_at(time_h); on an additive
// scale level - offset - centre. The day's level jumps are left in: what
// looks like one may be a disturbance, and the departure shows the day as
// recorded. NaN when there is no curve there or (levels that are ratios)
// the level is not above 0.
float departure_db(const QuietDayCurve& curve, float offset_db, float time_h, float level);
