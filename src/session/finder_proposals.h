// The event finder's proposals for the loaded recording, for the pages and
// pictures that mark them: those the window's search finds and --events
// lists, so that every way in shows the same events; and the receiver's
// clock on the day that the search estimated from all its paths.
#pragma once

#include "analysis/finder.h"
#include "analysis/receiver_day.h"
#include "session/state.h"

// The proposals of the window's search of the loaded recording
// (find_proposals: the table, the Sun's day, the day's flares and the other
// paths of the receiver's day), found once per load and kept in the state.
// No proposals when nothing is loaded.
const FinderResult& loaded_proposals(ProgramState& state);

// The receiver's clock on the loaded recording's day: its offset from UT
// (the recording's clock minus UT, minutes), the uncertainty, and how many
// flares and paths it rests on; not known without the day's X-ray flux or a
// flare timed clearly (DayClock::outcome says which). Searched once per
// load, with the proposals.
const DayClock& receiver_day_clock(ProgramState& state);
