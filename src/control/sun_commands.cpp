#include "control/sun_commands.h"

#include "control/view_commands.h"
#include "plot/plot_renderer.h"
#include "screen/message_row.h"
#include "session/level_scale_operation.h"
#include "session/sun_operations.h"

void level_scale_command(Display& display, ProgramState& state) {
    if (!view_is_extended(state.view)) return;
    blank_message(display, state.message_row);
    next_level_scale(state);
    if (!view_is_extended(state.view))  // the plain plot and its labels again
        render_plot_after_view_change(
            display,
            PlotScene{state.loaded.table, state.view, {}, nullptr, {}, &state.loaded.facts.levels});
    else
        refresh_view(display, state);
    show_message(display, state.message_row, level_scale_message(state));
}

void sun_line_command(Display& display, ProgramState& state) {
    if (!state.view.guides_on) return;
    blank_message(display, state.message_row);
    const SunDay& day = sun_day(state, false);
    int which = state.sun.line_shown;
    state.sun.line_shown = (which + 1) % kSunLineCount;
    show_message(display, state.message_row, sun_line(day, which));
}
