#include "session/proposal_messages.h"

#include <vector>

#include "session/event_search.h"
#include "session/operation_messages.h"

namespace {

std::string count_text(std::size_t count) {
    if (count == 0) return "No proposals.";
    return std::to_string(count) + (count == 1 ? " proposal." : " proposals.");
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The row holds 80 characters.
constexpr std::size_t kRowWidth = 80;

std::string times_of(float begin_h, float max_h, float end_h) {
    return hhmm_of_hours(begin_h) + "-" + hhmm_of_hours(max_h) + "-" + hhmm_of_hours(end_h);
}

std::string proposal_line(const ProgramState& state, int number) {
    const std::vector<Proposal>& all = state.proposals.found.proposals;
    const Proposal& p = all[static_cast<std::size_t>(number)];
    const DayClock& clock = state.proposals.clock;
    std::string ut = "UT not known";
    if (clock.known()) {
        float offset_h = static_cast<float>(clock.recording_minus_ut_min / 60.0);
        ut = "UT " + times_of(p.begin_h - offset_h, p.max_h - offset_h, p.end_h - offset_h);
    }
    std::string line = "Proposal " + std::to_string(number + 1) + "/" + std::to_string(all.size()) +
                       ": " + times_of(p.begin_h, p.max_h, p.end_h) + " " + ut + ", class " +
                       trimmed(proposal_importance(p)) + ", rating " +
                       std::to_string(p.definiteness);
    std::string flare = p.flare ? ", " + p.flare->class_text : ", no flare";
    std::string part = p.partly_sunlit ? ", part" : "";
    if (line.size() + flare.size() + part.size() > kRowWidth && !p.flare) flare = ", -";
    return line + flare + part;
}

}  // namespace

std::string proposals_toggle_message(const ProposalsToggle& toggle, const ProposalList& list) {
    switch (toggle.kind) {
        case ProposalsToggle::Kind::nothing_loaded: return {};
        case ProposalsToggle::Kind::hidden: return "Proposals hidden (V shows them again)";
        case ProposalsToggle::Kind::shown:
            return count_text(static_cast<std::size_t>(toggle.count)) + " " + list.reason;
    }
    return {};
}

std::string proposal_step_message(const ProposalStep& step, const ProgramState& state) {
    switch (step.kind) {
        case ProposalStep::Kind::nothing_loaded: return nothing_loaded_message();
        case ProposalStep::Kind::none_found: return "No proposals. " + state.proposals.reason;
        case ProposalStep::Kind::found: return proposal_line(state, step.number);
    }
    return {};
}

std::string proposal_accept_message(const ProposalAccept& accept, const ProgramState& state) {
    if (accept.accepted)
        return "Proposal " + std::to_string(state.proposals.current + 1) +
               " taken: R writes it, B, E, P change a time first";
    if (state.loaded.table.last_index < 1) return nothing_loaded_message();
    return "No proposal chosen: . and , step to one, C then takes it";
}
