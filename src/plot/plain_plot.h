// The plain plot: every sample of the recording as a grey point, the
// cursor with its time and scale read-out, and the arrows' plain moves.
#pragma once

#include <string>

#include "plot/level_window.h"
#include "recording/sample_table.h"
#include "screen/display.h"

// Every function draws in the level window given: the plain 0 to 5 unless
// the levels are additive (level_window_of).

// Clears the plot area, sets the world window from the first and last sample
// times and the window's levels (0 to 5), and draws every sample as a grey point.
void plot_recording(Display& display, const SampleTable& table, const LevelWindow& window = {});

// Draws the cursor of sample cursor_index in light red and rewrites the
// read-out. The cursor's two segments leave a tenth of the window's height
// (half a level unit of 0 to 5) free on either side of the sample's point.
void draw_cursor(Display& display, const SampleTable& table, const LevelWindow& window = {});

// Draws the cursor's two segments in black; the read-out stays.
void erase_cursor(Display& display, const SampleTable& table, const LevelWindow& window = {});

// The same for the cursor as it stood on sample index.
void erase_cursor_at(Display& display, const SampleTable& table, int16_t index,
                     const LevelWindow& window = {});

// Rewrites the read-out on row 12: the sample's time and its scaled level.
void write_readout(Display& display, const Sample& sample);

// The right and left arrows: move the cursor by cursor_step when the table
// holds more than 101 samples and the move stays within it.
void move_cursor_right(Display& display, SampleTable& table, const LevelWindow& window = {});
void move_cursor_left(Display& display, SampleTable& table, const LevelWindow& window = {});

// After the help page: plots the recording and its cursor again when at least
// two samples are loaded; otherwise draws nothing.
void redraw_plot(Display& display, const SampleTable& table, const LevelWindow& window = {});
