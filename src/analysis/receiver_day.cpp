#include "analysis/receiver_day.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/robust_stats.h"

namespace {

// Two paths' timings of rises this close on the flux's clock are one flare.
constexpr double kSameFlare_min = 10.0;
// A flare's offset this far from the day's median, or three timing widths,
// whichever is larger, is left out (the clock check's own tolerance).
constexpr double kAgreementFloor_min = 4.0;
constexpr double kAgreementTimingFactor = 3.0;

struct Timed {
    double flare_h;
    double offset_min;  // UT minus the recording
};

// The flux step's timing width: a time known to within one flux step and
// one minute of the trace.
double timing_width_min(double flux_step_min) {
    double step = std::isfinite(flux_step_min) && flux_step_min > 0.0 ? flux_step_min : 5.0;
    return std::sqrt(step * step + 1.0) / std::sqrt(12.0);
}

}  // namespace

DayClock day_clock_of(std::span<const ClockEstimate> checks, double flux_step_min) {
    DayClock clock;
    std::vector<Timed> timed;
    bool any_flux = false;
    std::vector<int> path_of;
    for (std::size_t p = 0; p < checks.size(); ++p) {
        if (checks[p].outcome != ClockOutcome::no_flux) any_flux = true;
        for (const FlareMatch& match : checks[p].matches) {
            timed.push_back({match.flux_rise_h, match.offset_min});
            path_of.push_back(static_cast<int>(p));
        }
    }
    clock.outcome = any_flux ? DayClock::Outcome::no_clear_flare : DayClock::Outcome::no_flux;
    if (timed.empty()) return clock;
    // Each flare's median offset over its paths.
    std::vector<std::size_t> order(timed.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return timed[a].flare_h < timed[b].flare_h; });
    std::vector<double> flare_offsets;
    std::vector<std::vector<std::size_t>> flare_members;
    for (std::size_t k = 0; k < order.size();) {
        std::size_t j = k;
        std::vector<double> offsets;
        std::vector<std::size_t> members;
        while (j < order.size() &&
               (timed[order[j]].flare_h - timed[order[k]].flare_h) * 60.0 <= kSameFlare_min) {
            offsets.push_back(timed[order[j]].offset_min);
            members.push_back(order[j]);
            ++j;
        }
        flare_offsets.push_back(robust::median_of(offsets));
        flare_members.push_back(members);
        k = j;
    }
    double width = timing_width_min(flux_step_min);
    double tolerance = std::max(kAgreementFloor_min, kAgreementTimingFactor * width);
    double centre = robust::median_of(flare_offsets);
    std::vector<double> kept_flares, kept_timings;
    std::vector<bool> path_counted(checks.size(), false);
    for (std::size_t f = 0; f < flare_offsets.size(); ++f) {
        if (std::fabs(flare_offsets[f] - centre) > tolerance) continue;
        kept_flares.push_back(flare_offsets[f]);
        for (std::size_t k : flare_members[f]) {
            if (std::fabs(timed[k].offset_min - centre) > tolerance) continue;
            kept_timings.push_back(timed[k].offset_min);
            path_counted[static_cast<std::size_t>(path_of[k])] = true;
        }
    }
    // More than half of the flares must agree, else the day does not fix the clock.
    if (kept_flares.empty() ||
        (flare_offsets.size() > 1 && 2 * kept_flares.size() <= flare_offsets.size()))
        return clock;
    double offset = robust::median_of(kept_flares);
    double scatter = kept_timings.size() > 1 ? robust::robust_spread_of(kept_timings) : 0.0;
    if (!std::isfinite(scatter)) scatter = 0.0;
    double flares = static_cast<double>(kept_flares.size());
    double timings = static_cast<double>(kept_timings.size());
    clock.outcome = DayClock::Outcome::estimated;
    clock.recording_minus_ut_min = -offset;
    clock.uncertainty_min = std::sqrt(width * width / flares + scatter * scatter / timings);
    clock.flares = static_cast<int>(kept_flares.size());
    clock.paths = static_cast<int>(std::count(path_counted.begin(), path_counted.end(), true));
    return clock;
}

namespace {

ClockEstimate check_of(const FinderInput& input, std::vector<float>& time_h,
                       std::vector<float>& level, std::vector<double>& flux_h,
                       std::vector<double>& flux_w_m2) {
    time_h.clear();
    level.clear();
    flux_h.clear();
    flux_w_m2.clear();
    for (const SeriesPoint& point : input.series) {
        time_h.push_back(point.time_h);
        level.push_back(point.level);
    }
    for (const FluxPoint& point : input.flux) {
        flux_h.push_back(point.time_h);
        flux_w_m2.push_back(point.flux_w_m2);
    }
    ClockInputs clock{time_h, level, flux_h, flux_w_m2, std::nullopt, input.additive_level};
    if (!input.sunlit.empty()) {
        clock.sunlit.emplace();
        for (const HoursSpan& span : input.sunlit)
            clock.sunlit->push_back({span.begin_h, span.end_h});
    }
    return check_clock(clock);
}

double flux_step_of(std::span<const FinderInput> paths) {
    for (const FinderInput& input : paths) {
        std::vector<double> steps;
        for (std::size_t k = 1; k < input.flux.size(); ++k)
            steps.push_back((input.flux[k].time_h - input.flux[k - 1].time_h) * 60.0);
        if (!steps.empty()) return robust::median_of(steps);
    }
    return 5.0;
}

}  // namespace

ReceiverDay find_receiver_day(std::span<const FinderInput> paths,
                              std::span<const std::optional<ClockEstimate>> made) {
    ReceiverDay day;
    std::vector<ClockEstimate> checks;
    std::vector<float> time_h, level;
    std::vector<double> flux_h, flux_w_m2;
    for (std::size_t p = 0; p < paths.size(); ++p) {
        const FinderInput& input = paths[p];
        if (input.flux.empty()) {
            checks.push_back({});
            continue;
        }
        if (p < made.size() && made[p]) {
            checks.push_back(*made[p]);
            continue;
        }
        checks.push_back(check_of(input, time_h, level, flux_h, flux_w_m2));
    }
    day.clock = day_clock_of(checks, flux_step_of(paths));
    std::vector<FinderInput> inputs(paths.begin(), paths.end());
    for (FinderInput& input : inputs) {
        input.clock_offset_min.reset();
        if (day.clock.known())
            input.clock_offset_min = static_cast<float>(day.clock.recording_minus_ut_min);
        input.witnesses.clear();
        input.witness_paths = 0;
    }
    std::vector<FinderResult> first;
    for (const FinderInput& input : inputs) first.push_back(find_disturbances(input));
    for (std::size_t p = 0; p < inputs.size(); ++p) {
        if (inputs.size() < 2) {
            day.paths.push_back(first[p]);
            continue;
        }
        FinderInput input = inputs[p];
        input.witness_paths = static_cast<int>(inputs.size()) - 1;
        for (std::size_t q = 0; q < inputs.size(); ++q) {
            if (q == p) continue;
            for (const Proposal& proposal : first[q].proposals)
                input.witnesses.push_back({proposal.begin_h, proposal.max_h});
        }
        day.paths.push_back(find_disturbances(input));
    }
    return day;
}

std::string day_clock_text(const DayClock& clock) {
    switch (clock.outcome) {
        case DayClock::Outcome::no_flux:
            return "the receiver's clock is not known: no X-ray flux for the day";
        case DayClock::Outcome::no_clear_flare:
            return "the receiver's clock is not known: no flare timed clearly on its paths";
        case DayClock::Outcome::estimated: break;
    }
    long offset = std::lround(-clock.recording_minus_ut_min);
    long uncertainty = std::max(1L, std::lround(clock.uncertainty_min));
    char text[160];
    const char* flares = clock.flares == 1 ? "flare" : "flares";
    const char* paths = clock.paths == 1 ? "path" : "paths";
    if (offset == 0)
        std::snprintf(text, sizeof text,
                      "the recording keeps time with the X-ray flux within \u00B1%ld min (%d %s, "
                      "%d %s)",
                      uncertainty, clock.flares, flares, clock.paths, paths);
    else
        std::snprintf(text, sizeof text,
                      "the recording runs %ld \u00B1 %ld min %s the X-ray flux (%d %s, %d %s)",
                      std::labs(offset), uncertainty, offset > 0 ? "ahead of" : "behind",
                      clock.flares, flares, clock.paths, paths);
    return text;
}
