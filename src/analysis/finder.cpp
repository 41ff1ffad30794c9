#include "analysis/finder.h"

#include <algorithm>
#include <cmath>

#include "analysis/finder_flares.h"
#include "analysis/finder_grid.h"
#include "analysis/finder_onsets.h"
#include "analysis/finder_priors.h"
#include "analysis/finder_rating.h"
#include "analysis/finder_shape.h"
#include "analysis/finder_switches.h"
#include "analysis/finder_window.h"

namespace {

// How far past the searched hours a disturbance's maximum and end are sought.
constexpr double kOverrun_min = 30.0;

// A disturbance rises for at least this long: a change within one or two
// minutes that stays is the transmitter or the receiver, not the ionosphere.
constexpr double kShortestRise_min = 2.0;
// ... and lasts at least this long from begin to end (shorter is a spike).
constexpr double kShortestDisturbance_min = 6.0;
// After its extreme the level comes back for at least this long: a level
// that changes and stays (or runs into dusk) is no disturbance yet.
constexpr double kShortestDecay_min = 3.0;
// A rise of which one cell-to-cell step is larger than the whole departure
// from the trend is the noise's (or a spike's), not a disturbance's.
constexpr double kLargestStepPart = 1.0;

// The flux confirms: where it has at least kFluxCoverPoints values from
// kFluxCoverReach_min before a proposal's begin to as long after its
// maximum (an hour of 5-minute values has 12) and shows no rise, the
// disturbance did not come from the Sun and is not proposed.
constexpr int kFluxCoverPoints = 6;
constexpr double kFluxCoverReach_min = 30.0;

// A guided candidate's rise, begin to maximum, differs from its flare's by
// at most this much: the lower ionosphere follows the flux with a lag of a
// few minutes, and the 5-minute flux places its begin and peak to a sample
// each.
constexpr double kGuidedRiseMismatch_min = 15.0;

// Other paths of one receiver show one flare's disturbance within a few
// minutes of each other (one clock; the paths' own lags differ by a minute
// or two): an onset on another path within kWitnessAgree_min of a begin is
// the same disturbance.
constexpr double kWitnessAgree_min = 6.0;
// A proposal with no flare and no other path within kLoneReach_min is
// alone on its path: it must score tuning.lone_sigma.
constexpr double kLoneReach_min = 15.0;
// At most this many disturbances follow one another as new rises after a
// turn (a bound on the chain; a day has far fewer).
constexpr int kLongestChain = 8;

bool looks_like_disturbance(const LevelGrid& grid, const DisturbanceCells& cells) {
    double cell_min = grid.step_h * 60.0;
    if (cells.still_rising) return false;
    if ((cells.max - cells.begin) * cell_min < kShortestRise_min) return false;
    if ((cells.end - cells.begin) * cell_min < kShortestDisturbance_min) return false;
    if ((cells.end - cells.max) * cell_min < kShortestDecay_min) return false;
    if (cells.largest_step_db > kLargestStepPart * cells.departure_db) return false;
    return true;
}

// A disturbance that begins in the searched hours may peak and end after
// them, up to kOverrun_min on, unless the signal switched there.
int stop_of(const LevelGrid& grid, const CellSpan& span) {
    if (span.ends_at_switch) return span.last;
    return std::min(grid.size(), span.last + grid.cells_of_minutes(kOverrun_min));
}

const CellSpan* span_of(const SearchHours& hours, int cell) {
    for (const CellSpan& span : hours.spans) {
        if (cell >= span.first && cell < span.last) return &span;
    }
    return nullptr;
}

// Hours of the day of a grid place; the last cell of a coarse grid can
// reach past midnight.
float day_hours(double hours) {
    return static_cast<float>(std::clamp(hours, 0.0, 24.0));
}

Proposal proposal_of(const LevelGrid& grid, const DisturbanceCells& cells, double noise_db) {
    Proposal proposal;
    proposal.begin_h = day_hours(cells.begin * grid.step_h);
    proposal.max_h = std::max(proposal.begin_h, day_hours(grid.hours_of(cells.max)));
    proposal.end_h = std::max(proposal.max_h, day_hours(grid.hours_of(cells.end)));
    proposal.level_rises = cells.rises;
    proposal.strength_sigma =
        static_cast<float>(noise_db > 0.0 ? cells.departure_db / noise_db : 0.0);
    return proposal;
}

struct Candidate {
    DisturbanceCells cells;
    double score = 0.0;
};

// True when the two disturbances cannot both be: their rises overlap, or one
// of the other sign begins before the other has ended (the recovery of a
// fall is a rise).
bool conflict(const DisturbanceCells& a, const DisturbanceCells& b) {
    const DisturbanceCells& first = a.begin <= b.begin ? a : b;
    const DisturbanceCells& second = a.begin <= b.begin ? b : a;
    if (second.begin <= first.max) return true;
    return second.rises != first.rises && second.begin <= first.end;
}

// The onset of a new rise after a disturbance turned back: from the least
// departure `from`, the first cell where the level has gone on the
// disturbance's way by the re-rise amount, scored by the best score of its
// sign in the rise. Nothing when the level never does within the longest
// rise.
std::optional<OnsetRun> rise_again_run(const LevelGrid& grid, const OnsetScores& scores,
                                       const DisturbanceCells& cells, int from, int stop,
                                       double noise_db) {
    double sign = cells.rises ? 1.0 : -1.0;
    double again = std::max(kReRisePart * cells.departure_db, kReRiseNoise_sigma * noise_db);
    if (!grid.has(from)) return std::nullopt;
    double base = grid.level_db[from];
    int limit = std::min(stop, from + grid.cells_of_minutes(kLongestRise_min));
    OnsetRun run;
    run.rises = cells.rises;
    run.after_turn = true;
    run.first = -1;
    for (int i = from + 1; i < limit; ++i) {
        const std::vector<double>& signed_scores = cells.rises ? scores.rise : scores.fall;
        if (i < static_cast<int>(signed_scores.size()) &&
            sign * signed_scores[i] > run.peak_score) {
            run.peak_score = sign * signed_scores[i];
            run.peak_cell = i;
        }
        if (run.first < 0 && grid.has(i) && sign * (grid.level_db[i] - base) >= again) {
            run.first = i;
            run.scale_cells = std::max(1, i - from);
        }
        if (run.first >= 0 && i >= run.first + run.scale_cells) break;
    }
    if (run.first < 0) return std::nullopt;
    run.last = run.first;
    return run;
}

// The candidate of every onset run that looks like a disturbance, and of
// every new rise after one turned back that scores the threshold.
std::vector<Candidate> candidates_of(const LevelGrid& grid, const SearchHours& hours,
                                     const OnsetScores& scores, double threshold_sigma,
                                     double noise_db) {
    std::vector<OnsetRun> runs = onset_runs_of(scores, hours, threshold_sigma);
    std::vector<Candidate> candidates;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const CellSpan* span = span_of(hours, runs[r].first);
        if (!span) continue;
        int stop = stop_of(grid, *span);
        std::optional<DisturbanceCells> cells =
            disturbance_of(grid, runs, r, *span, stop, noise_db);
        double score = runs[r].peak_score;
        for (int link = 0; cells && link < kLongestChain; ++link) {
            if (looks_like_disturbance(grid, *cells)) candidates.push_back({*cells, score});
            if (cells->rises_again_at < 0) break;
            std::optional<OnsetRun> again =
                rise_again_run(grid, scores, *cells, cells->rises_again_at, stop, noise_db);
            if (!again || again->peak_score < threshold_sigma || again->first >= span->last) break;
            std::vector<OnsetRun> with_again = runs;
            auto place =
                std::upper_bound(with_again.begin(), with_again.end(), again->first,
                                 [](int first, const OnsetRun& run) { return first < run.first; });
            int index = static_cast<int>(place - with_again.begin());
            with_again.insert(place, *again);
            cells = disturbance_of(grid, with_again, index, *span, stop, noise_db,
                                   cells->rises_again_at);
            score = again->peak_score;
        }
    }
    return candidates;
}

bool conflicts_with_any(const std::vector<Candidate>& kept, const Candidate& candidate) {
    return std::any_of(kept.begin(), kept.end(),
                       [&](const Candidate& k) { return conflict(k.cells, candidate.cells); });
}

// Every onset gives a candidate; the strongest onsets are kept first and a
// candidate that conflicts with a kept one is dropped, so that a weak early
// onset cannot hide a strong one.
std::vector<Candidate> kept_candidates(std::vector<Candidate> candidates) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    std::vector<Candidate> kept;
    for (const Candidate& candidate : candidates) {
        if (!conflicts_with_any(kept, candidate)) kept.push_back(candidate);
    }
    return kept;
}

// A window of the recording's clock in which evidence beside the trace (a
// flare of the flux or the list, or other paths of the receiver) says a
// disturbance should begin, with the rise it had there.
struct EvidenceWindow {
    GuideWindow window;
    double threshold_sigma = 0.0;
    bool check_rise = true;
};

// The windows of the other paths' disturbances: each begin that at least
// two other paths share (one, when only one other path was searched), as
// kWitnessAgree_min either side of their earliest begin.
std::vector<EvidenceWindow> witness_windows(const FinderInput& input) {
    std::vector<EvidenceWindow> windows;
    if (input.witness_paths <= 0) return windows;
    int needed = std::min(2, input.witness_paths);
    std::vector<WitnessOnset> onsets = input.witnesses;
    std::sort(onsets.begin(), onsets.end(),
              [](const WitnessOnset& a, const WitnessOnset& b) { return a.begin_h < b.begin_h; });
    double agree_h = kWitnessAgree_min / 60.0;
    for (std::size_t k = 0; k < onsets.size();) {
        std::size_t j = k;
        while (j < onsets.size() && onsets[j].begin_h - onsets[k].begin_h <= agree_h) ++j;
        if (static_cast<int>(j - k) >= needed) {
            double rise_h = 0.0;
            for (std::size_t n = k; n < j; ++n) rise_h += onsets[n].max_h - onsets[n].begin_h;
            windows.push_back({{onsets[k].begin_h - agree_h, onsets[j - 1].begin_h + agree_h,
                                rise_h / static_cast<double>(j - k)},
                               input.tuning.witness_sigma,
                               false});
        }
        k = j;
    }
    return windows;
}

// The second search: in each window no kept disturbance goes with, the
// strongest candidate over the window's threshold that begins in the
// window and conflicts with none kept.
void add_guided(std::vector<Candidate>& kept, const LevelGrid& grid, const SearchHours& hours,
                const OnsetScores& scores, double noise_db, const FinderInput& input) {
    std::vector<float> begins_h;
    for (const Candidate& k : kept) begins_h.push_back(day_hours(k.cells.begin * grid.step_h));
    bool known = input.clock_offset_min.has_value() && std::isfinite(*input.clock_offset_min);
    std::vector<EvidenceWindow> windows;
    for (const GuideWindow& window : guide_windows_of(input, begins_h))
        windows.push_back(
            {window, known ? input.tuning.known_sigma : input.tuning.guided_sigma, true});
    for (const EvidenceWindow& window : witness_windows(input)) {
        bool claimed = std::any_of(begins_h.begin(), begins_h.end(), [&](float begin_h) {
            return begin_h >= window.window.from_h && begin_h <= window.window.to_h;
        });
        if (!claimed) windows.push_back(window);
    }
    if (windows.empty()) return;
    double lowest = windows.front().threshold_sigma;
    for (const EvidenceWindow& window : windows) lowest = std::min(lowest, window.threshold_sigma);
    std::vector<Candidate> candidates = candidates_of(grid, hours, scores, lowest, noise_db);
    for (const EvidenceWindow& evidence : windows) {
        const GuideWindow& window = evidence.window;
        const Candidate* best = nullptr;
        for (const Candidate& candidate : candidates) {
            if (candidate.score < evidence.threshold_sigma) continue;
            double begin_h = candidate.cells.begin * grid.step_h;
            if (begin_h < window.from_h || begin_h > window.to_h) continue;
            double rise_h = (candidate.cells.max - candidate.cells.begin) * grid.step_h;
            if (evidence.check_rise &&
                std::fabs(rise_h - window.rise_h) > kGuidedRiseMismatch_min / 60.0)
                continue;
            if (conflicts_with_any(kept, candidate)) continue;
            if (!best || candidate.score > best->score) best = &candidate;
        }
        if (best) kept.push_back(*best);
    }
}

// The kept disturbances in time order; one that is still decaying when the
// next begins ends there.
std::vector<Proposal> proposals_of(const LevelGrid& grid, std::vector<Candidate> kept,
                                   double noise_db, const SearchHours& hours, double blind_sigma) {
    std::sort(kept.begin(), kept.end(),
              [](const Candidate& a, const Candidate& b) { return a.cells.begin < b.cells.begin; });
    std::vector<Proposal> proposals;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        DisturbanceCells cells = kept[k].cells;
        if (k + 1 < kept.size()) cells.end = std::min(cells.end, kept[k + 1].cells.begin);
        cells.end = std::max(cells.end, cells.max);
        proposals.push_back(proposal_of(grid, cells, noise_db));
        proposals.back().definiteness = rating_of_strength(kept[k].score / blind_sigma);
        proposals.back().partly_sunlit = !in_spans(hours.whole, cells.begin);
        proposals.back().onset_sigma = static_cast<float>(kept[k].score);
    }
    return proposals;
}

std::vector<HoursSpan> hours_of_spans(const LevelGrid& grid, const SearchHours& hours) {
    std::vector<HoursSpan> spans;
    for (const CellSpan& span : hours.spans)
        spans.push_back({day_hours(span.first * grid.step_h), day_hours(span.last * grid.step_h)});
    return spans;
}

// True when the flux has values around the proposal, so that its silence
// there means something.
bool flux_covers(const std::vector<FluxPoint>& flux, const Proposal& proposal, double offset_h) {
    int near = 0;
    double reach_h = kFluxCoverReach_min / 60.0;
    for (const FluxPoint& point : flux) {
        double t = point.time_h + offset_h;
        if (t >= proposal.begin_h - reach_h && t <= proposal.max_h + reach_h &&
            point.flux_w_m2 > 0.0f)
            ++near;
    }
    return near >= kFluxCoverPoints;
}

// How many other paths show a disturbance beginning within `reach_h` of the
// proposal's begin.
int witnesses_of(const FinderInput& input, const Proposal& proposal, double reach_h) {
    int count = 0;
    for (const WitnessOnset& onset : input.witnesses)
        if (std::fabs(onset.begin_h - proposal.begin_h) <= reach_h) ++count;
    return std::min(count, std::max(0, input.witness_paths));
}

void add_flares(std::vector<Proposal>& proposals, const FinderInput& input) {
    double offset_h = input.clock_offset_min.value_or(0.0f) / 60.0;
    if (!std::isfinite(offset_h)) offset_h = 0.0;
    if (!input.flares.empty()) match_listed_flares(proposals, input.flares, offset_h);
    bool known = !input.flares.empty() || !input.flux.empty();
    for (Proposal& proposal : proposals) {
        if (!proposal.flare && !input.flux.empty())
            proposal.flare =
                flare_of_flux(input.flux, proposal.begin_h - offset_h, proposal.max_h - offset_h);
        proposal.witnesses = witnesses_of(input, proposal, kWitnessAgree_min / 60.0);
        int rating = rating_with_flare(proposal.definiteness, known, proposal.flare.has_value());
        if (!proposal.flare && proposal.witnesses >= 2) rating = std::min(5, rating + 1);
        if (proposal.partly_sunlit) rating = std::max(0, rating - 1);
        proposal.definiteness = rating;
    }
    // The flux may veto a change it shows no rise for (after the clock's
    // offset); without flux, a change no other path shows at that time
    // needs to stand out more.
    std::erase_if(proposals, [&](const Proposal& proposal) {
        if (proposal.flare) return false;
        if (!input.flux.empty() && flux_covers(input.flux, proposal, offset_h)) return true;
        bool alone =
            input.witness_paths >= 2 && witnesses_of(input, proposal, kLoneReach_min / 60.0) == 0;
        return alone && proposal.onset_sigma < input.tuning.lone_sigma;
    });
}

}  // namespace

FinderResult find_disturbances(const FinderInput& input) {
    FinderResult result;
    LevelGrid grid = level_grid_of(input.series, input.additive_level);
    double day_noise_db = cell_noise_db(grid, {});
    SearchHours hours = search_hours_of(grid, input.sunlit, day_noise_db,
                                        switch_cells(grid, day_noise_db), input.part_sunlit);
    result.reason = hours.reason;
    result.searched = hours_of_spans(grid, hours);
    if (hours.spans.empty()) return result;
    if (hours.whole.empty()) hours.whole = hours.spans;
    double noise_db = cell_noise_db(grid, hours.whole);
    SearchHours searched = without_switches(grid, hours, noise_db);
    OnsetScores scores = onset_scores_of(grid, searched);
    const FinderTuning& tuning = input.tuning;
    std::vector<Candidate> kept =
        kept_candidates(candidates_of(grid, searched, scores, tuning.blind_sigma, noise_db));
    add_guided(kept, grid, searched, scores, noise_db, input);
    result.proposals = proposals_of(grid, std::move(kept), noise_db, searched, tuning.blind_sigma);
    add_flares(result.proposals, input);
    return result;
}

std::string search_reason_text(const FinderResult& result) {
    switch (result.reason) {
        case SearchReason::sunlit_hours: return "Searched the path's sunlit hours.";
        case SearchReason::dawn_dusk_changes:
            return "Searched between the day's dawn and dusk changes of level.";
        case SearchReason::whole_day_no_changes:
            return "Searched the whole day: no clear dawn and dusk changes of level.";
        case SearchReason::too_few_samples: return "Nothing searched: too few usable samples.";
    }
    return {};
}
