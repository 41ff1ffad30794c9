// The proposals' operations: the finder's output kept in the state, the
// cursor's steps between them, and one accepted through the form's own
// operations.
#include "session/proposal_operations.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "plot/plot_span.h"
#include "report/importance.h"
#include "session/event_search.h"
#include "session/form_operations.h"
#include "session/receiver_day_paths.h"
#include "session/sun_operations.h"
#include "session/view_operations.h"

namespace {

bool loaded(const ProgramState& state) {
    return state.loaded.table.last_index >= 1;
}

void find_when_needed(ProgramState& state) {
    if (!state.proposals.searched) find_proposals(state);
}

// The sample nearest each proposal's maximum, in the list's order.
std::vector<int16_t> proposal_samples(const ProgramState& state) {
    std::vector<int16_t> samples;
    std::optional<TimeRange> whole = whole_time_range(state.loaded.table);
    if (!whole) return samples;
    for (const Proposal& proposal : state.proposals.found.proposals) {
        std::optional<int16_t> sample = nearest_sample(state.loaded.table, *whole, proposal.max_h);
        samples.push_back(sample ? *sample : state.loaded.table.cursor_index);
    }
    return samples;
}

}  // namespace

void find_proposals(ProgramState& state) {
    if (!loaded(state)) return;
    DayFlares flares = day_flares(state, false);
    const SunDay& sun = sun_day(state, false);
    EventSearch search = search_events(state.loaded.table, sun, flares.day->flares,
                                       other_paths_of(state), &state.loaded.facts.levels);
    ProposalList& list = state.proposals;
    list.searched = true;
    list.found = std::move(search.found);
    list.clock = search.clock;
    list.other_paths = search.other_paths;
    list.reason = std::move(search.reason);
    list.daylight_missing = std::move(search.daylight_missing);
    list.current = -1;
}

void find_proposals_together(const std::vector<ProgramState*>& states) {
    std::vector<ProgramState*> loaded_states;
    for (ProgramState* state : states)
        if (loaded(*state)) loaded_states.push_back(state);
    if (loaded_states.empty()) return;
    std::vector<std::vector<SeriesPoint>> storage(loaded_states.size());
    std::vector<FinderInput> inputs;
    std::vector<const SunDay*> suns;
    for (std::size_t k = 0; k < loaded_states.size(); ++k) {
        ProgramState& state = *loaded_states[k];
        DayFlares flares = day_flares(state, false);
        const SunDay& sun = sun_day(state, false);
        suns.push_back(&sun);
        inputs.push_back(finder_input_of(state.loaded.table, sun, flares.day->flares, storage[k],
                                         &state.loaded.facts.levels));
    }
    // Each Sun's day has checked its recording's clock already.
    std::vector<std::optional<ClockEstimate>> checks(inputs.size());
    for (std::size_t k = 0; k < suns.size(); ++k)
        if (suns[k]->clock_checked) checks[k] = suns[k]->clock;
    ReceiverDay day = find_receiver_day(inputs, checks);
    for (std::size_t k = 0; k < loaded_states.size(); ++k) {
        EventSearch search;
        search.found = std::move(day.paths[k]);
        describe_search(search, *suns[k], inputs[k]);
        ProposalList& list = loaded_states[k]->proposals;
        list.searched = true;
        list.found = std::move(search.found);
        list.clock = day.clock;
        list.other_paths = static_cast<int>(loaded_states.size()) - 1;
        list.reason = std::move(search.reason);
        list.daylight_missing = std::move(search.daylight_missing);
        list.current = -1;
    }
}

ProposalsToggle toggle_proposals(ProgramState& state) {
    if (!loaded(state)) return {};
    ProposalList& list = state.proposals;
    if (list.shown) {
        list.shown = false;
        return {ProposalsToggle::Kind::hidden, 0};
    }
    find_when_needed(state);
    list.shown = true;
    return {ProposalsToggle::Kind::shown, static_cast<int>(list.found.proposals.size())};
}

ProposalStep step_to_proposal(ProgramState& state, bool towards_later) {
    ProposalStep step;
    if (!loaded(state)) return step;
    find_when_needed(state);
    std::vector<int16_t> samples = proposal_samples(state);
    step.kind = ProposalStep::Kind::none_found;
    if (samples.empty()) return step;
    int16_t cursor = state.loaded.table.cursor_index;
    int count = static_cast<int>(samples.size());
    int chosen = towards_later ? 0 : count - 1;  // round again past either end
    if (towards_later) {
        for (int i = 0; i < count; ++i)
            if (samples[i] > cursor) {
                chosen = i;
                break;
            }
    } else {
        for (int i = count - 1; i >= 0; --i)
            if (samples[i] < cursor) {
                chosen = i;
                break;
            }
    }
    state.proposals.current = chosen;
    step.kind = ProposalStep::Kind::found;
    step.number = chosen;
    step.sample = samples[chosen];
    return step;
}

ProposalAccept accept_proposal(ProgramState& state) {
    ProposalAccept accept;
    const ProposalList& list = state.proposals;
    if (!loaded(state) || list.current < 0 ||
        list.current >= static_cast<int>(list.found.proposals.size()))
        return accept;
    const Proposal proposal = list.found.proposals[list.current];
    accept.accepted = true;
    // In the order the commands would be typed: B, E, P, then the rating.
    accept.begin = set_event_time(state, EventTime::begin, hhmm_of_hours(proposal.begin_h));
    accept.end = set_event_time(state, EventTime::end, hhmm_of_hours(proposal.end_h));
    accept.peak = set_event_time(state, EventTime::peak, hhmm_of_hours(proposal.max_h));
    accept.rating = set_rating(state, std::to_string(proposal.definiteness));
    return accept;
}

std::string proposal_importance(const Proposal& proposal) {
    std::string importance;
    classify_importance(hhmm_of_hours(proposal.begin_h), hhmm_of_hours(proposal.end_h), importance);
    return importance;
}
