// The guides' time scale: hour ticks along the top and bottom edges of the
// plot area and the times written under it, spaced as the shown span allows.
#pragma once

#include <string>

#include "plot/plot_span.h"
#include "screen/display.h"

// The tick spacing the span gets, in minutes: long ticks every 6 hours and
// short ones every hour over a day; long ticks every hour and short ones
// every 10 minutes once 10 minutes take at least 6 pixels. 0 for a tier
// with no room. Labels are written at every `label` minutes (0: none), as
// HHMM when they fall on 10 minutes, else as the hour.
struct TickSpacing {
    int long_min = 0;
    int short_min = 0;
    int label_min = 0;
    bool label_minutes = false;
};
TickSpacing tick_spacing(TimeRange span);

// Draws the ticks and their labels for the span. The world window must be
// the one the plot uses for it.
void draw_time_guides(Display& display, TimeRange span);

// The label of a tick at a whole number of minutes after midnight: the hour
// (0 to 24, then again from 1 past 24), or HHMM when minutes are labelled.
std::string tick_label(int minutes, bool with_minutes);
