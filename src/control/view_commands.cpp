#include "control/view_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/new_file.h"
#include "control/cursor_time_commands.h"
#include "control/proposal_marks_of.h"
#include "picture/png_file.h"
#include "plot/daylight_shading.h"
#include "plot/overlay_layer.h"
#include "plot/plot_geometry.h"
#include "plot/plot_renderer.h"
#include "plot/plot_span.h"
#include "plot/xray_strip.h"
#include "screen/message_row.h"
#include "session/operation_messages.h"
#include "session/quiet_day_operation.h"
#include "session/sun_operations.h"
#include "session/view_inputs.h"
#include "session/view_operations.h"

namespace {

constexpr int kLargestWheelTurn = 50;  // notches taken from one event

// The day's flares for the view; row 24 tells what a new read gave, unless
// the command has a message of its own there already (a load's), which is
// not overwritten: G says it again.
const FlareDay& shown_day_flares(Display& display, ProgramState& state) {
    DayFlares flares = day_flares(state, false);
    if (flares.was_read && !state.message_row.shown)
        show_message(display, state.message_row, flare_list_message(state));
    return *flares.day;
}

// The quiet-day curve for the view; row 24 tells what a new search gave,
// unless the command has a message of its own there already.
const OverlayCurve& shown_quiet_day(Display& display, ProgramState& state) {
    QuietDayShown shown = quiet_day_for_view(state);
    if (shown.was_sought && !state.message_row.shown && quiet_day_worth_saying(*shown.result))
        show_message(display, state.message_row, shown.result->screen_summary);
    return shown.result->overlay;
}

// The quiet-day curve as a layer behind the trace (drawn with the guides).
PlotLayer quiet_day_layer(const OverlayCurve& curve) {
    return {"quiet-day curve", LayerDepth::behind_trace,
            [&curve](Display& display, const PlotFrame& frame) {
                draw_overlay_curve(display, frame.span, curve, frame.level_sign);
            }};
}

// The plot's scene as the state sets it, before anything is read for it.
// A feature that adds a layer to the plot adds it here while it is on.
PlotScene scene_of(const ProgramState& state) {
    PlotScene scene{state.loaded.table, state.view, {}, nullptr, {}, &state.loaded.facts.levels};
    if (state.view.guides_on && state.proposals.shown)
        scene.layers.push_back(proposals_layer(proposal_marks_of(state.proposals)));
    return scene;
}

// Readies the scene for drawing: with the guides on, the event's marks and
// the day's flares; while the plot is not plain, the zoomed span follows
// the cursor.
void ready_scene(Display& display, ProgramState& state, PlotScene& scene) {
    if (state.view.guides_on) {
        scene.marks = event_marks_of(state.form);
        scene.flares = &shown_day_flares(display, state).flares;
        const SunDay& sun = sun_day(state, false);
        // The shading first: the strip stands over it.
        if (sun.daylight_known) scene.layers.push_back(daylight_layer(sun.daylight));
        if (sun.flux_found)
            scene.layers.push_back(
                xray_strip_layer(FluxSeries{sun.flux.time_h, sun.flux.long_Wm2}));
        if (state.loaded.table.last_index >= 1) {
            const OverlayCurve& curve = shown_quiet_day(display, state);
            if (!curve.centre.empty()) scene.layers.push_back(quiet_day_layer(curve));
        }
    }
    if (!plot_is_plain(scene)) follow_cursor(state.view, state.loaded.table);
}

// Draws the plot again after the view changed. Whether it is plain is
// settled before the span follows the cursor: a zoom that a shorter
// recording undoes there is drawn as the plain plot, the level labels as
// they stood.
void draw_now(Display& display, ProgramState& state) {
    PlotScene scene = scene_of(state);
    if (plot_is_plain(scene)) {
        render_plot_after_view_change(display, scene);
        return;
    }
    ready_scene(display, state, scene);
    render_plot(display, scene);
}

// Draws the cursor moved from a sample, as an arrow move does: the plain
// move on the plain plot, else the plot again.
void show_cursor_moved(Display& display, ProgramState& state, int16_t from_index) {
    PlotScene scene = scene_of(state);
    if (plot_is_plain(scene)) {
        render_cursor_move(display, scene, from_index);
        return;
    }
    draw_now(display, state);
}

// Puts the cursor on the sample, as an arrow move does.
void put_cursor_on(Display& display, ProgramState& state, int16_t index) {
    int16_t from_index = state.loaded.table.cursor_index;
    put_cursor(state, index);
    show_cursor_moved(display, state, from_index);
}

}  // namespace

// Shows what the operation said, when it said anything.
void say(Display& display, ProgramState& state, const std::string& message) {
    if (!message.empty()) show_message(display, state.message_row, message);
}

void zoom_in_command(Display& display, ProgramState& state) {
    ZoomOutcome outcome = zoom_in(state);
    say(display, state, zoom_message(outcome, true));
    if (outcome == ZoomOutcome::changed) draw_now(display, state);
}

void zoom_out_command(Display& display, ProgramState& state) {
    ZoomOutcome outcome = zoom_out(state);
    say(display, state, zoom_message(outcome, false));
    if (outcome == ZoomOutcome::changed) draw_now(display, state);
}

void guides_command(Display& display, ProgramState& state) {
    if (toggle_guides(state)) {
        std::string message = flare_list_message(state);
        if (state.loaded.table.last_index >= 1) {
            const QuietDayResult& quiet = *quiet_day_for_view(state).result;
            if (quiet_day_worth_saying(quiet)) message = quiet.screen_summary;
        }
        show_message(display, state.message_row, message);
        sun_day(state, true);  // flux files may have come since
        state.sun.line_shown = 0;
    }
    draw_now(display, state);
}

void flare_classes_command(Display& display, ProgramState& state) {
    show_message(display, state.message_row, flare_classes_message(toggle_flare_classes(state)));
    if (state.view.guides_on && state.loaded.table.last_index >= 1) draw_now(display, state);
}

void next_flare_command(Display& display, ProgramState& state) {
    FlareStep step = next_flare_target(state);
    if (step.flares.was_read && !state.message_row.shown)
        show_message(display, state.message_row, flare_list_message(state));
    if (step.kind == FlareStep::Kind::found) put_cursor_on(display, state, step.sample);
    say(display, state, flare_step_message(step));
}

void picture_command(Display& display, ProgramState& state) {
    constexpr int kNameAttempts = 8;  // names taken by another program meanwhile
    std::vector<unsigned char> png = page_png(display.canvas, PictureShape::four_by_three);
    std::filesystem::path path;
    int error_number = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && error_number == EEXIST; ++attempt) {
        path = picture_path_for(state.form, state.loaded);
        if (path.empty()) {
            show_message(display, state.message_row,
                         "Picture not saved: every name up to -999 is taken");
            return;
        }
        error_number =
            png.empty() ? ENOMEM
                        : create_new_file(path.string(),
                                          {reinterpret_cast<const char*>(png.data()), png.size()});
    }
    // The name as the recording's was typed, in the screen's characters.
    std::string shown = shown_beside_loaded(state.loaded, path);
    if (error_number == 0)
        show_message(display, state.message_row, "Picture saved as " + shown);
    else
        show_message(display, state.message_row,
                     "Picture not saved as " + shown + ": " + std::strerror(error_number));
}

void arrow_move_command(Display& display, ProgramState& state, bool towards_later) {
    int16_t from_index = state.loaded.table.cursor_index;
    if (!step_cursor(state, towards_later)) return;
    show_cursor_moved(display, state, from_index);
    show_cursor_seconds(display, state);
}

void pointer_command(Display& display, ProgramState& state, const PointerEvent& pointer) {
    if (pointer.kind == PointerEvent::Kind::wheel) {
        int notches = std::clamp(pointer.wheel_steps, -kLargestWheelTurn, kLargestWheelTurn);
        for (int i = 0; i < std::abs(notches); ++i) arrow_move_command(display, state, notches > 0);
        return;
    }
    const PixelRect& area = kPlotArea;
    bool in_plot = pointer.x_px >= area.x1 && pointer.x_px <= area.x2 && pointer.y_px >= area.y1 &&
                   pointer.y_px <= area.y2;
    std::optional<TimeRange> span = shown_time_range(state.loaded.table, state.view);
    if (!in_plot || !span) return;
    std::optional<int16_t> sample =
        nearest_sample(state.loaded.table, *span, hour_at_plot_x(*span, pointer.x_px));
    if (!sample) return;
    put_cursor_on(display, state, *sample);
    show_cursor_seconds(display, state);
    if (std::optional<EventTime> field = clicked_time_field(pointer))
        cursor_time_command(display, state, *field);
}

void cursor_moved_command(Display& display, ProgramState& state, int16_t from_index) {
    show_cursor_moved(display, state, from_index);
}

void refresh_view(Display& display, ProgramState& state) {
    if (plot_is_plain(scene_of(state)) || state.loaded.table.last_index < 1) return;
    draw_now(display, state);
}

void redraw_view(Display& display, ProgramState& state) {
    if (plot_is_plain(scene_of(state))) {
        render_plot(display, scene_of(state));
        return;
    }
    refresh_view(display, state);
}

void move_cursor_to(Display& display, ProgramState& state, int16_t sample) {
    put_cursor_on(display, state, sample);
}
