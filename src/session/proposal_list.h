// The finder's proposals for the loaded recording, as the window keeps them:
// found once per load, shown on the plot or not, and the one the cursor was
// last stepped to.
#pragma once

#include <string>

#include "analysis/finder.h"
#include "analysis/receiver_day.h"

struct ProposalList {
    bool searched = false;  // the finder ran on the recording loaded now
    bool shown = false;     // the proposals' marks are on the plot
    FinderResult found;
    DayClock clock;                // the receiver's clock on the day, from all its paths
    int other_paths = 0;           // the receiver's other paths of the day searched with it
    std::string reason;            // which hours were searched and why
    std::string daylight_missing;  // why the path's sunlit hours were not used
    int current = -1;              // the proposal last stepped to; -1 for none
};
