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

std::string proposal_line(const ProgramState& state, int number) {
    const std::vector<Proposal>& all = state.proposals.found.proposals;
    const Proposal& p = all[static_cast<std::size_t>(number)];
    std::string line = "Proposal " + std::to_string(number + 1) + " of " +
                       std::to_string(all.size()) + ": begin " + hhmm_of_hours(p.begin_h) +
                       ", max " + hhmm_of_hours(p.max_h) + ", end " + hhmm_of_hours(p.end_h) +
                       ", class " + trimmed(proposal_importance(p)) + ", rating " +
                       std::to_string(p.definiteness);
    line += p.flare ? ", flare " + p.flare->class_text : ", no flare";
    return line;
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
