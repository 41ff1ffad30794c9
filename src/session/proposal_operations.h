// Operations on the finder's proposals for the loaded recording: find and
// show them, step the cursor from one to the next, and accept one into the
// form as if its times and rating had been typed. None reads a key or
// draws, and none writes the report: R still does.
#pragma once

#include <string>
#include <vector>

#include "session/form_entry.h"
#include "session/state.h"

// Runs the finder on the loaded recording, with its header's path daylight
// and the day's flares of the form's date, and keeps what it found in
// state.proposals; the marks' shown flag is left as it was. Does nothing
// when nothing is loaded.
void find_proposals(ProgramState& state);

// Runs the finder on several loaded recordings of one receiver's day at
// once (each state holds one, as after find_proposals' load), so that each
// is searched with the others as its receiver's other paths and with one
// clock for them all; keeps each one's proposals in its state. States with
// nothing loaded are left as they are.
void find_proposals_together(const std::vector<ProgramState*>& states);

// What the show key did.
struct ProposalsToggle {
    enum class Kind { shown, hidden, nothing_loaded } kind = Kind::nothing_loaded;
    int count = 0;  // shown: how many proposals there are
};

// Shows the proposals' marks, finding them first when this recording has
// not been searched yet, or hides them again.
ProposalsToggle toggle_proposals(ProgramState& state);

// Where a step to a proposal went.
struct ProposalStep {
    enum class Kind { found, nothing_loaded, none_found } kind = Kind::nothing_loaded;
    int number = 0;      // found: its place in the list, from 0
    int16_t sample = 0;  // found: the sample nearest its maximum
};

// The next proposal whose maximum lies after the cursor (towards_later), or
// the last before it; past the last or the first, the first or the last
// again. Finds the proposals first when needed. The cursor is left where it
// is: put_cursor moves it. The proposal becomes the current one.
ProposalStep step_to_proposal(ProgramState& state, bool towards_later);

// What accepting the current proposal did.
struct ProposalAccept {
    bool accepted = false;  // false: no proposal has been stepped to
    FieldEntry begin, end, peak, rating;
};

// Sets the begin, end and peak times and the rating of the current proposal
// through the same operations that take typed texts (set_event_time,
// set_rating): the times HHMM to the nearest minute, the rating the
// suggested definiteness; the importance follows from the begin and end.
ProposalAccept accept_proposal(ProgramState& state);

// The importance class the proposal's begin and end give, as the event
// line shows it ("2+", "1-", "0 ").
std::string proposal_importance(const Proposal& proposal);
