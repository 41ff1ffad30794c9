// The day's disturbances found from the recorded amplitude alone: for each,
// the begin, maximum and end on the recording's clock, a suggested
// definiteness rating and, when the day's flares or the X-ray flux are
// given, the flare it goes with. The finder proposes; it never writes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

// One sample of the day's series: hours of the UTC day and the level: a
// linear amplitude of any positive scale (the finder works on its
// logarithm), or, for a receiver that logs a signed detector output, that
// output as it is (FinderInput::additive_level).
struct SeriesPoint {
    float time_h = 0.0f;
    float level = 0.0f;
};

// A span of hours of the day, begin before end.
struct HoursSpan {
    float begin_h = 0.0f;
    float end_h = 0.0f;
};

// One value of the long-band X-ray flux, on the flux's own clock.
struct FluxPoint {
    float time_h = 0.0f;
    float flux_w_m2 = 0.0f;
};

// A flare of the day's list or one read off the flux, on the flux's clock.
struct FinderFlare {
    float begin_h = 0.0f;
    float max_h = 0.0f;
    float end_h = 0.0f;
    std::string class_text;  // "X1.6"
};

// A disturbance another path of the same receiver showed on the same day:
// its begin and maximum on the recording's clock (one logger keeps one
// clock for all its paths).
struct WitnessOnset {
    float begin_h = 0.0f;
    float max_h = 0.0f;
};

// The few thresholds that were chosen by looking at the shared real days
// (docs/finder.md says how); every other constant is a named multiple of a
// spread of the day's own series or a time scale of the physics. They are
// inputs so that the scoring can choose them on some days and score others.
struct FinderTuning {
    double blind_sigma = 4.5;    // an onset anywhere in the searched hours
    double guided_sigma = 3.5;   // in a flare's window when the clock offset is not known
    double known_sigma = 3.0;    // ... and when it is
    double witness_sigma = 3.5;  // at a time two other paths of the receiver show one
    double lone_sigma = 7.0;     // alone: no flare, no other path at that time
};

// Everything the finder may use. Only the series is needed.
struct FinderInput {
    FinderTuning tuning;
    std::span<const SeriesPoint> series;  // any order, gaps and odd values allowed
    // The levels are a signed output (a detector's voltage, about -5..+5):
    // a disturbance shows as a difference, not a ratio, so the finder works
    // on the level itself and takes values at or below zero as they are.
    bool additive_level = false;
    std::vector<HoursSpan> sunlit;       // hours the whole path is sunlit; empty when unknown
    std::vector<HoursSpan> part_sunlit;  // hours some of the path is sunlit (either end)
    std::vector<FluxPoint> flux;         // empty when unknown
    std::vector<FinderFlare> flares;     // the day's flare list; empty when unknown
    // The recording's clock minus the flux's (UT), in minutes: a recording
    // whose clock reads 15 minutes late shows a flare's disturbance 15
    // minutes after the flux on its own time axis. Its times less the offset
    // are UT.
    std::optional<float> clock_offset_min;
    // The disturbances the receiver's other paths of the day showed, and
    // how many other paths were searched (0: none known).
    std::vector<WitnessOnset> witnesses;
    int witness_paths = 0;
};

// Why the finder searched the hours it did.
enum class SearchReason {
    sunlit_hours,          // the path's sunlit hours were given
    dawn_dusk_changes,     // between the day's two largest level changes
    whole_day_no_changes,  // no two clear level changes far enough apart
    too_few_samples,       // too little usable series to search at all
};

struct Proposal {
    float begin_h = 0.0f;  // hours on the recording's clock
    float max_h = 0.0f;
    float end_h = 0.0f;
    int definiteness = 0;              // suggested rating 0 to 5
    float strength_sigma = 0.0f;       // the extreme's departure from the trend, in the day's noise
    float onset_sigma = 0.0f;          // the onset's largest score, in robust spreads of the change
    bool level_rises = true;           // false for a disturbance that lowers the level
    bool partly_sunlit = false;        // begins while only part of the path is sunlit
    int witnesses = 0;                 // other paths of the receiver that show it too
    std::optional<FinderFlare> flare;  // the matched flare, on the flux's clock
};

struct FinderResult {
    std::vector<Proposal> proposals;  // in time order
    std::vector<HoursSpan> searched;  // the hours searched
    SearchReason reason = SearchReason::too_few_samples;
};

// Finds the disturbances of the day's series. Never fails: a series with no
// usable samples gives no proposals and the reason too_few_samples. When
// sunlit hours are given only they are searched (and the partly sunlit hours,
// their proposals rated one lower); otherwise the hours between
// the day's two largest level changes, or the whole day when those cannot be
// found. Flux and flares, when given, set the matched flare and the rating,
// and where the flux covers a disturbance but shows no rise it is not
// proposed; the proposals' times always come from the series.
FinderResult find_disturbances(const FinderInput& input);

// One sentence for the message row saying which hours were searched and why.
std::string search_reason_text(const FinderResult& result);
