#include "control/start_up.h"

#include <memory>

#include "control/commands.h"
#include "control/field_commands.h"
#include "recording/recording_file.h"
#include "screen/field_entry.h"
#include "screen/main_screen.h"
#include "session/derived_fields.h"
#include "session/form_operations.h"
#include "session/header_fields.h"

namespace {

// What the recording's header names, read as the N command would read it
// (the table it fills is a scratch one); empty texts for a file without a
// header or one that does not load.
RecordingHeader header_of_recording(const std::string& name, const std::string& station_id) {
    auto scratch = std::make_unique<SampleTable>();
    RecordingLoad load = load_recording_file(name, *scratch, station_id);
    if (load.outcome != RecordingOutcome::loaded) return {};
    return load.header;
}

// The header's value for the field when it is made of the characters the
// field holds, else nothing: a value from a file nobody checked is asked for
// instead (the load then says on row 24 why it was left out).
std::string checked_header_value(Field field, const std::string& value) {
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

}  // namespace

void start_up(Display& display, ProgramState& state, const RunRequest& request) {
    // The table, counters and empty fields of a new run, made in place: a
    // temporary would put a second sample table (64 KB) on the stack, which
    // a new process has to fault in, and then be copied over the first.
    std::destroy_at(&state);
    std::construct_at(&state);
    EventForm& f = state.form;
    const StartUpAnswers& a = request.answers;
    RecordingHeader header;
    if (a.from_recording && !request.recording_name.empty())
        header = header_of_recording(request.recording_name, a.offered_station_id);
    draw_main_screen(display);
    take_or_ask(display, state, Field::observer_id, a.observer_id, a.offered_observer_id);
    // A station the header gave names the report file as the load's header
    // names it (set_identity_field builds the second form); a typed one, as
    // start-up always has, the first form.
    bool station_given = take_or_ask(display, state, Field::station_id,
                                     checked_header_value(Field::station_id, header.station_id),
                                     a.offered_station_id);
    if (!station_given) build_report_file_name_first_form(f);
    bool frequency_given =
        take_or_ask(display, state, Field::frequency,
                    checked_header_value(Field::frequency, header.frequency), a.offered_frequency);
    bool year_given = take_or_ask(display, state, Field::year,
                                  checked_header_value(Field::year, header.year), {});
    bool month_given = take_or_ask(display, state, Field::month,
                                   checked_header_value(Field::month, header.month), {});
    bool day_given =
        take_or_ask(display, state, Field::day, checked_header_value(Field::day, header.day), {});
    // The header's values stay the header's: a later recording may replace them.
    f.from_header = {station_given, frequency_given, year_given, month_given, day_given};
    show_event_line_with_rating(display, f);
    show_date_warnings(display, state);
    f.peak_entered = f.end_entered = f.begin_entered = 0;
}
