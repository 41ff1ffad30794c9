#include "control/cursor_time_commands.h"

#include <string>

#include "common/key_codes.h"
#include "plot/readout.h"
#include "plot/view_settings.h"
#include "screen/message_row.h"

namespace {

char letter_of(EventTime which) {
    switch (which) {
        case EventTime::begin: return 'b';
        case EventTime::end: return 'e';
        case EventTime::peak: return 'p';
    }
    return 'p';
}

float cursor_time_h(const SampleTable& table) {
    return table.samples[static_cast<std::size_t>(table.cursor_index)].time;
}

}  // namespace

void cursor_time_command(Display& display, ProgramState& state, EventTime which) {
    std::string time = state.loaded.table.last_index >= 1
                           ? four_digit_time_text(cursor_time_h(state.loaded.table))
                           : std::string();
    if (time.empty()) {
        show_message(display, state.message_row,
                     "No recording is loaded: N loads one, and the cursor gives its times");
        return;
    }
    display.typed_ahead.emplace_back(1, letter_of(which));
    for (char digit : time) display.typed_ahead.emplace_back(1, digit);
    display.typed_ahead.emplace_back(1, key_char::enter);
}

std::optional<EventTime> clicked_time_field(const PointerEvent& pointer) {
    if (pointer.kind != PointerEvent::Kind::click) return std::nullopt;
    bool shift = (pointer.modifiers & kPointerShift) != 0;
    bool ctrl = (pointer.modifiers & kPointerCtrl) != 0;
    if (shift && ctrl) return EventTime::peak;
    if (ctrl) return EventTime::end;
    if (shift) return EventTime::begin;
    return std::nullopt;
}

void show_cursor_seconds(Display& display, ProgramState& state) {
    if (!view_is_extended(state.view) || state.loaded.table.last_index < 1) return;
    std::string time = seconds_time_text(cursor_time_h(state.loaded.table));
    if (!time.empty()) show_message(display, state.message_row, "Cursor at " + time + " UT");
}
