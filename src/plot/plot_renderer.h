// The one renderer of the plot: a frame (the span, its level scale and the
// plot area cleared for them) and layers drawn in it, in a fixed order:
// those behind the trace (the hour guides, the flare and event marks, and
// any added layer of that depth), the trace of the samples, the added
// layers over it, and the cursor on top. With no layer switched on, the
// view plain (the whole recording, the guides off) and nothing added, it
// draws exactly the plain plot, and the cursor's moves are the plain moves
// that erase the cursor in black, over the trace too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flares/flare.h"
#include "plot/level_window.h"
#include "plot/plot_span.h"
#include "plot/view_settings.h"
#include "recording/sample_table.h"
#include "screen/display.h"

// The geometry of one drawing, which every layer draws in: the world window
// is set to the span across the plot area and the levels up it.
struct PlotFrame {
    TimeRange span;       // the hours from the left edge to the right
    LevelRange levels;    // the heights at the bottom and top edges, on the scale
    bool zoomed = false;  // a narrower span than the recording, with its own level scale
    LevelScale scale = LevelScale::linear;  // the heights are levels, their logarithm or dB
    // On the linear scale a level's height is level_sign × level: -1 where
    // the table's scaling turned additive levels round (LevelWindow).
    double level_sign = 1.0;
    double height_of(double level) const { return level_sign * level; }
};

// Where an added layer is drawn among the built-in ones.
enum class LayerDepth {
    behind_trace,  // after the guides and marks, before the samples
    over_trace,    // after the samples, before the cursor
};

// A layer that a feature adds to the plot (a strip, a shading, a curve,
// marks): drawn through the display services in the frame it is given.
struct PlotLayer {
    std::string name;
    LayerDepth depth = LayerDepth::behind_trace;
    std::function<void(Display& display, const PlotFrame& frame)> draw;
};

// Everything one drawing of the plot shows.
struct PlotScene {
    const SampleTable& table;
    const PlotView& view;
    EventMarks marks;                            // the event's marks, shown with the guides
    const std::vector<Flare>* flares = nullptr;  // the day's flares, shown with the guides
    std::vector<PlotLayer> layers;               // added layers, drawn in this order by depth
    // What the loaded recording's levels are: additive levels span the day's
    // least to largest level on the linear scale, and their clipped stretches
    // are marked. Nothing: levels that are ratios.
    const LevelFacts* level_facts = nullptr;
};

// The colour of the marks along the plot's edge over a clipped stretch.
constexpr int kClippedMarkColour = 6;  // brown

// True when the scene is the plain plot: the view plain and no layer added.
bool plot_is_plain(const PlotScene& scene);

// Draws the plot as the scene shows it; nothing when no recording is
// loaded. The plain plot clears the plot area, sets the world window from
// the first and last sample times and levels 0 to 5 (additive levels: the
// day's least to largest, level_window_of), and draws every sample as a
// grey point and the cursor with its read-out. Otherwise the plot area and
// the label strips above and below it are cleared, the level labels beside
// it show the span's scale, and the layers are drawn. Additive levels are
// always on the linear scale, and each clipped stretch gets a mark two
// pixels deep along the edge it was clipped at, over its hours.
void render_plot(Display& display, const PlotScene& scene);

// The same after the view changed: a plain plot puts back first what the
// plain screen shows around the plot area once a view that was not plain
// went (the level labels 5.0 and 0.0, the empty label strips).
void render_plot_after_view_change(Display& display, const PlotScene& scene);

// Draws the cursor moved from sample from_index to the table's cursor: the
// plain move erases its two segments in black and draws them at the new
// sample; a plot that is not plain is drawn again.
void render_cursor_move(Display& display, const PlotScene& scene, int16_t from_index);

// The plain plot of the table, as a load shows it.
void render_plain_plot(Display& display, const SampleTable& table,
                       const LevelFacts* level_facts = nullptr);

// The level at an edge of the zoomed plot as the three cells beside it:
// "3.1", "-.1", "12.", and ".03" when the span's levels lie within a unit
// below 1 (where one decimal would show the same at both edges); "***" when
// it does not fit.
std::string level_label(double level, double range);
