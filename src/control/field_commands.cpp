// The typed fields' dialogue: ask, set through the operation, show.
#include "control/field_commands.h"

#include <string>

#include "screen/field_entry.h"
#include "screen/message_row.h"
#include "session/date_warnings.h"

namespace {

// Asks at the field until the operation accepts the typed text.
template <typename Operation>
void ask_until_taken(Display& display, Field field, Operation set_from_text,
                     const std::string& offered = {}) {
    std::string typed;
    for (bool first = true;; first = false) {
        ask_at_field(display, field, typed, first ? offered : std::string());
        FieldEntry entry = set_from_text(typed);
        show_entered_value(display, field, entry.value);
        if (entry.accepted) return;
    }
}

}  // namespace

void ask_identity_field(Display& display, ProgramState& state, Field field,
                        const std::string& offered) {
    ask_until_taken(
        display, field,
        [&](const std::string& typed) { return set_identity_field(state, field, typed); }, offered);
}

void ask_event_time(Display& display, ProgramState& state, EventTime which) {
    ask_until_taken(display, field_of(which),
                    [&](const std::string& typed) { return set_event_time(state, which, typed); });
}

void ask_rating(Display& display, ProgramState& state) {
    ask_until_taken(display, Field::rating,
                    [&](const std::string& typed) { return set_rating(state, typed); });
}

void show_date_warnings(Display& display, ProgramState& state) {
    std::string line;
    for (const std::string& warning : date_warnings(state.form))
        line += (line.empty() ? "" : " ") + warning;
    if (!line.empty()) show_message(display, state.message_row, line);
}
