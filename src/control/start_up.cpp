#include "control/start_up.h"

#include <memory>

#include "control/commands.h"
#include "control/field_commands.h"
#include "control/typed_keys.h"
#include "screen/field_entry.h"
#include "screen/main_screen.h"
#include "session/form_operations.h"
#include "session/header_fields.h"
#include "session/load_operation.h"
#include "session/start_up_operation.h"

namespace {

// The header's value for the field when it is made of the characters the
// field holds, else nothing: a value from a file nobody checked is asked for
// instead (the load then says on row 24 why it was left out).
std::string checked_header_value(Field field, const RecordingHeader& header) {
    std::string value = header_value(header, field);
    return made_of_field_chars(field, value) ? value : std::string();
}

// Sets `given` through the field's operation and shows it, without asking,
// when the rules accept it; otherwise asks, offering `offered`. True when
// the given answer was taken.
bool take_or_ask(Display& display, ProgramState& state, Field field, const std::string& given,
                 const std::string& offered) {
    if (!given.empty() && entry_of_typed_text(field, given).accepted) {
        FieldEntry entry = set_identity_field(state, field, given);
        show_field_value(display, field, entry.value);
        return true;
    }
    ask_identity_field(display, state, field, offered);
    return false;
}

// The answer the last run left on the field's question.
std::string offered_answer(const StartUpAnswers& a, Field field) {
    switch (field) {
        case Field::observer_id: return a.offered_observer_id;
        case Field::station_id: return a.offered_station_id;
        case Field::frequency: return a.offered_frequency;
        default: return {};
    }
}

// The recording read for its header: the one the command line read, else
// read now (its name as the N command will type it, with the offered
// station); nothing when no header answers.
std::shared_ptr<const ReadAhead> recording_for_header(const RunRequest& request) {
    if (!request.answers.from_recording || request.recording_name.empty()) return nullptr;
    if (request.read_ahead) return request.read_ahead;
    return read_ahead(typed_file_name(request.recording_name), request.answers.offered_station_id);
}

}  // namespace

void start_up(Display& display, ProgramState& state, const RunRequest& request) {
    std::shared_ptr<const ReadAhead> ahead = recording_for_header(request);
    // The table, counters and empty fields of a new run, made in place: a
    // temporary would put a second sample table (64 KB) on the stack, which
    // a new process has to fault in, and then be copied over the first.
    std::destroy_at(&state);
    std::construct_at(&state);
    state.read_ahead = ahead;  // the N load of the name takes it
    const StartUpAnswers& a = request.answers;
    RecordingHeader header = ahead ? header_if_loaded(*ahead) : RecordingHeader{};
    draw_main_screen(display);
    answer_start_up(state, [&](Field field) {
        std::string given =
            field == Field::observer_id ? a.observer_id : checked_header_value(field, header);
        bool taken = take_or_ask(display, state, field, given, offered_answer(a, field));
        return taken && field != Field::observer_id ? AnswerFrom::header : AnswerFrom::typed;
    });
    show_event_line_with_rating(display, state.form);
    show_date_warnings(display, state);
    state.form.peak_entered = state.form.end_entered = state.form.begin_entered = 0;
}
