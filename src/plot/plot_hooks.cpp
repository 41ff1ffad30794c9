#include "plot/plot.h"

// Not built yet.
void load_and_plot(Display&, std::string&, SampleTable&) {}
void plot_recording(Display&, const SampleTable&) {}
void draw_cursor(Display&, const SampleTable&) {}
void erase_cursor(Display&, const SampleTable&) {}
void move_cursor_right(Display&, SampleTable&) {}
void move_cursor_left(Display&, SampleTable&) {}
void redraw_plot(Display&, const SampleTable&) {}
