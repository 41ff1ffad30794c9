#include "app/batch_view.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "plot/plain_plot.h"
#include "plot/plot_geometry.h"
#include "plot/plot_span.h"
#include "plot/readout.h"
#include "session/operation_messages.h"
#include "session/quiet_day_operation.h"
#include "session/view_operations.h"

namespace {

// How much narrower than asked the zoomed span may be.
constexpr double kSpanShortfall = 0.01;

// HH:MM of an hour of the recording, as the read-out rounds it.
std::string clock_text(double hours) {
    std::string digits = time_text(static_cast<float>(hours));
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return digits.insert(digits.size() - 2, ":");
}

// Halvings of the whole range that leave a span wide enough for the width.
int halvings_for(double whole_h, double wanted_h) {
    int halvings = 0;
    for (;;) {
        double next_h = std::ldexp(whole_h, -(halvings + 1));
        if (next_h < kNarrowestSpan_h || next_h < wanted_h * (1.0 - kSpanShortfall))
            return halvings;
        ++halvings;
    }
}

// The sample the click and the arrows reach from the target: the click's
// pixel gives the sample nearest its hour, and single steps of the arrows
// go on towards the target as far as their rules let them.
void cursor_for(const SampleTable& table, const TimeRange& whole, double middle_h,
                BatchView& view) {
    std::optional<int16_t> target = nearest_sample(table, whole, middle_h);
    if (!target) return;
    const PixelRect& area = kPlotArea;
    double x =
        area.x1 + (middle_h - whole.first_h) / (whole.last_h - whole.first_h) * (area.x2 - area.x1);
    int x_px = std::clamp(static_cast<int>(std::lround(x)), area.x1, area.x2);
    std::optional<int16_t> clicked = nearest_sample(table, whole, hour_at_plot_x(whole, x_px));
    view.cursor = clicked;
    if (!clicked || *clicked == *target) return;
    // The arrows' own rules tell how far single steps go.
    SampleTable stepped = table;
    stepped.cursor_index = *clicked;
    stepped.cursor_step = 1;
    view.single_steps = true;
    while (stepped.cursor_index < *target && cursor_can_move_right(stepped)) ++stepped.cursor_index;
    while (stepped.cursor_index > *target && cursor_can_move_left(stepped)) --stepped.cursor_index;
    view.cursor = stepped.cursor_index;
}

}  // namespace

BatchView batch_view_of(const Options& options, const SampleTable& table) {
    BatchView view;
    std::optional<TimeRange> whole = whole_time_range(table);
    if (!options.zoom || !whole) return view;
    const ZoomSpan& zoom = *options.zoom;
    double first_h = std::max(zoom.first_min / 60.0, whole->first_h);
    double last_h = std::min(zoom.last_min / 60.0, whole->last_h);
    if (first_h >= last_h) {
        view.error = "the zoom " + zoom.text + " lies outside the recording (" +
                     clock_text(whole->first_h) + " to " + clock_text(whole->last_h) + ")";
        return view;
    }
    view.halvings = halvings_for(whole->last_h - whole->first_h, last_h - first_h);
    if (view.halvings > 0) cursor_for(table, *whole, (first_h + last_h) / 2.0, view);
    return view;
}

BatchViewSaid apply_batch_view(ProgramState& state, const Options& options, const BatchView& view) {
    BatchViewSaid said;
    if (view.halvings > 0) {
        said.view_changed = true;
        if (view.cursor) put_cursor(state, *view.cursor);
        if (view.single_steps) state.loaded.table.cursor_step = 1;
        for (int i = 0; i < view.halvings; ++i) said.message = zoom_message(zoom_in(state), true);
    }
    if (options.every_flare_class) {
        said.view_changed = true;
        said.message = flare_classes_message(toggle_flare_classes(state));
    }
    if (options.guides_on) {
        said.view_changed = true;
        if (toggle_guides(state)) said.message = flare_list_message(state);
        const QuietDayResult& quiet = *quiet_day_for_view(state).result;
        if (quiet_day_worth_saying(quiet)) {
            said.message = quiet.screen_summary;
            said.stream_message = quiet.stream_summary;
        }
    }
    return said;
}
