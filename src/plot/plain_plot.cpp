// The plain plot's trace and cursor: the layers the plain page shows.
#include "plot/plain_plot.h"

#include <cmath>
#include <string>

#include "plot/plot_span.h"
#include "plot/readout.h"

namespace {

constexpr int kPointColour = 7;
constexpr int kCursorColour = 12;
constexpr int kEraseColour = 0;
// The cursor's gap on either side of its sample: a tenth of the window's
// height, half a level unit of the plain 0 to 5.
constexpr double kCursorGapOfHeight = 10.0;  // the height divided by this
constexpr int kReadoutRow = 12;
constexpr int kTimeColumn = 47;
constexpr int kScaleColumn = 63;

bool cursor_in_table(const SampleTable& table) {
    return table.cursor_index >= 0 && table.cursor_index <= table.last_index &&
           table.last_index < kSampleCapacity;
}

const Sample& cursor_sample(const SampleTable& table) {
    return table.samples[static_cast<std::size_t>(table.cursor_index)];
}

// The two segments at the sample's time, leaving the gap free on either
// side of its point; each end of the gap is rounded to single precision, as
// the sample's level is stored.
void draw_cursor_segments(Display& display, const Sample& sample, const LevelWindow& window,
                          int colour) {
    double gap = (window.top - window.bottom) / kCursorGapOfHeight;
    double height = window.height_of(sample.level);
    float above = static_cast<float>(height + gap);
    float below = static_cast<float>(height - gap);
    draw_line(display, sample.time, above, sample.time, window.top, colour);
    draw_line(display, sample.time, below, sample.time, window.bottom, colour);
}

void write_at(Display& display, int column, const std::string& text) {
    write_line_at(display, kReadoutRow, column, text);
}

}  // namespace

void write_readout(Display& display, const Sample& sample) {
    write_at(display, kTimeColumn, std::string(7, ' '));
    write_at(display, kScaleColumn, std::string(5, ' '));
    write_at(display, kTimeColumn, time_text(sample.time));
    write_at(display, kScaleColumn, scale_text(sample.level));
}

void plot_recording(Display& display, const SampleTable& table, const LevelWindow& window) {
    clear_viewport(display);
    if (table.last_index < 1 || table.last_index >= kSampleCapacity) return;
    const Sample& first = table.samples[0];
    const Sample& last = table.samples[static_cast<std::size_t>(table.last_index)];
    // The loader refuses such recordings; a window without width cannot be set.
    if (first.time == last.time || !std::isfinite(first.time) || !std::isfinite(last.time)) return;
    set_world_window(display, first.time, window.bottom, last.time, window.top);
    for (int i = 0; i <= table.last_index; ++i) {
        const Sample& sample = table.samples[static_cast<std::size_t>(i)];
        plot_point(display, sample.time, window.height_of(sample.level), kPointColour);
    }
}

void draw_cursor(Display& display, const SampleTable& table, const LevelWindow& window) {
    if (!cursor_in_table(table)) return;
    draw_cursor_segments(display, cursor_sample(table), window, kCursorColour);
    write_readout(display, cursor_sample(table));
}

void erase_cursor(Display& display, const SampleTable& table, const LevelWindow& window) {
    erase_cursor_at(display, table, table.cursor_index, window);
}

void erase_cursor_at(Display& display, const SampleTable& table, int16_t index,
                     const LevelWindow& window) {
    if (index < 0 || index > table.last_index || table.last_index >= kSampleCapacity) return;
    draw_cursor_segments(display, table.samples[static_cast<std::size_t>(index)], window,
                         kEraseColour);
}

void move_cursor_right(Display& display, SampleTable& table, const LevelWindow& window) {
    if (!cursor_can_move_right(table)) return;
    erase_cursor(display, table, window);
    table.cursor_index = static_cast<int16_t>(table.cursor_index + table.cursor_step);
    draw_cursor(display, table, window);
}

void move_cursor_left(Display& display, SampleTable& table, const LevelWindow& window) {
    if (!cursor_can_move_left(table)) return;
    erase_cursor(display, table, window);
    table.cursor_index = static_cast<int16_t>(table.cursor_index - table.cursor_step);
    draw_cursor(display, table, window);
}

void redraw_plot(Display& display, const SampleTable& table, const LevelWindow& window) {
    if (table.last_index < 1) return;
    plot_recording(display, table, window);
    draw_cursor(display, table, window);
}
