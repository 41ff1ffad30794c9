// The overlay layer of the plot: a reference curve with its band drawn
// behind the trace, in the plot's world coordinates.
#pragma once

#include "plot/overlay_curve.h"
#include "plot/plot_span.h"
#include "screen/display.h"

// Draws the band's edges and the centre as lines between the minutes'
// middles that fall inside the span (a minute without a value breaks the
// line), clipped to the plot area. The world window must be set; a value's
// height is level_sign times it, as the trace's (PlotFrame::level_sign).
void draw_overlay_curve(Display& display, TimeRange span, const OverlayCurve& curve,
                        double level_sign = 1.0);
