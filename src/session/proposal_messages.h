// The sentences of what the proposals' operations did, for row 24: the
// count and the hours searched, the proposal stepped to, the one taken.
#pragma once

#include <string>

#include "session/proposal_operations.h"
#include "session/state.h"

// What showing or hiding the proposals says: their count and which hours
// the finder searched, or that they are hidden; empty when nothing is
// loaded (nothing_loaded_message says that).
std::string proposals_toggle_message(const ProposalsToggle& toggle, const ProposalList& list);

// What a step says: the proposal's begin, maximum and end on the
// recording's clock and in UT (the receiver's clock taken out; "UT not
// known" without it), class, rating, flare and whether it began while only
// part of the path was sunlit ("Proposal 2/5: 1402-1428-1512 UT
// 1419-1445-1529, class 2+, rating 4, X1.6"), or that there are none and
// which hours were searched.
std::string proposal_step_message(const ProposalStep& step, const ProgramState& state);

// What taking the proposal says: which one was taken and that R writes it,
// or that none has been stepped to (or nothing is loaded).
std::string proposal_accept_message(const ProposalAccept& accept, const ProgramState& state);
