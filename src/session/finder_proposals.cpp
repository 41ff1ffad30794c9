#include "session/finder_proposals.h"

#include "session/proposal_operations.h"

const FinderResult& loaded_proposals(ProgramState& state) {
    if (!state.proposals.searched) find_proposals(state);
    return state.proposals.found;
}

const DayClock& receiver_day_clock(ProgramState& state) {
    if (!state.proposals.searched) find_proposals(state);
    return state.proposals.clock;
}
