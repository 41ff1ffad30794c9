#include "control/commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/key_codes.h"
#include "control/cursor_time_commands.h"
#include "control/field_commands.h"
#include "control/load_command.h"
#include "control/paths_page_command.h"
#include "control/proposal_commands.h"
#include "control/review_command.h"
#include "control/sun_commands.h"
#include "control/view_commands.h"
#include "screen/event_line.h"
#include "screen/field_entry.h"
#include "screen/field_places.h"
#include "screen/help_screen.h"
#include "screen/main_screen.h"
#include "screen/message_row.h"
#include "screen/view_help_screen.h"
#include "session/day_step.h"
#include "session/form_operations.h"
#include "session/operation_messages.h"
#include "session/time_warnings.h"

namespace {

void show_line(Display& display, const EventForm& f, const std::string& def_text) {
    show_event_line(display, f.date_code, f.begin_time, f.end_time, f.peak_time, f.importance,
                    def_text, f.station_id, f.frequency, f.observer_id);
}

// A typed field of the form and the place where it is shown.
struct ShownField {
    Field field;
    std::string EventForm::*value;
};

// The order in which the H command writes the values again.
constexpr ShownField kRestoreOrder[] = {
    {Field::data_file_name, &EventForm::data_file_name},
    {Field::day, &EventForm::day},
    {Field::end_time, &EventForm::end_time},
    {Field::frequency, &EventForm::frequency},
    {Field::month, &EventForm::month},
    {Field::observer_id, &EventForm::observer_id},
    {Field::peak_time, &EventForm::peak_time},
    {Field::begin_time, &EventForm::begin_time},
    {Field::year, &EventForm::year},
    {Field::station_id, &EventForm::station_id},
    {Field::rating, &EventForm::rating},
};

// R: the rating asked for, then the event completed by the operation; the
// entry line shows the DEF/CODE text, row 24 names the report file (and
// points out a file other than the run's earlier ones), and the time fields
// and the rating are blanked.
CommandOutcome complete_event_command(Display& display, ProgramState& state) {
    const EventForm& f = state.form;
    ask_rating(display, state);
    // Said once the entry is written, which clears the times.
    std::string warning = entry_warning(f, recording_crosses_midnight(state.loaded.table));
    EventCompletion done = complete_event(state);
    if (done.kind == EventCompletion::Kind::times_missing) {
        show_message(display, state.message_row, missing_times_message(done.missing));
        return {};
    }
    if (done.kind == EventCompletion::Kind::name_refused) {
        show_message(display, state.message_row, completion_message(done));
        return {};
    }
    const EventRecord& r = done.record;
    show_event_line(display, r.date_code, r.begin_time, r.end_time, r.peak_time, r.importance,
                    r.def_code, f.station_id, f.frequency, f.observer_id);
    if (done.kind == EventCompletion::Kind::report_failed)
        return {CommandEnd::report_failed, done.failure};
    show_message(display, state.message_row,
                 warning.empty() ? completion_message(done)
                                 : "Entry written to " + r.report_file + " with " + warning +
                                       ": T reviews the report.");
    for (Field cleared : {Field::end_time, Field::peak_time, Field::begin_time, Field::rating})
        blank_field(display, cleared);
    return {};
}

// After a help page: the event line, every field value and the plot.
void restore_main_screen(Display& display, ProgramState& state) {
    const EventForm& f = state.form;
    show_event_line_with_rating(display, f);
    for (const ShownField& shown : kRestoreOrder) {
        if (shown.field == Field::data_file_name)
            show_file_name(display, f.data_file_name);
        else
            write_field(display, shown.field, f.*shown.value);
    }
    redraw_view(display, state);  // draws only when a recording is loaded
}

// Y, M and D: the part of the date, the event line and the view (whose
// flares are the date's).
void date_command(Display& display, ProgramState& state, FormField field) {
    ask_identity_field(display, state, field);
    show_event_line_with_rating(display, state.form);
    refresh_view(display, state);
    show_date_warnings(display, state);
}

// B, E and P: the time, the event line (with the class the begin and end
// give) and the view's marks.
void time_command(Display& display, ProgramState& state, EventTime which) {
    ask_event_time(display, state, which);
    show_event_line_with_rating(display, state.form);
    refresh_view(display, state);
    // The time stays as the rules keep it; row 24 only warns.
    std::vector<std::string> warnings =
        time_warnings(state.form, which, recording_crosses_midnight(state.loaded.table));
    if (!warnings.empty()) show_message(display, state.message_row, warnings_line(warnings));
}

void show_help_and_restore(Display& display, ProgramState& state) {
    show_help_screen(display);
    restore_main_screen(display, state);
}

// T: the review page, then the main screen with the form as the review
// left it (a withdrawn entry's times are back) and what it did on row 24.
void review_and_restore(Display& display, ProgramState& state) {
    std::string said = review_command(display, state);
    draw_main_screen(display);
    restore_main_screen(display, state);
    if (!said.empty()) show_message(display, state.message_row, said);
}

void show_view_help_and_restore(Display& display, ProgramState& state) {
    show_view_help_screen(display);
    restore_main_screen(display, state);
}

// After a load: the rows below row 8 that a long typed name covered get
// their values back, and the form fields the header named are shown.
void finish_load(Display& display, ProgramState& state, const LoadShown& shown) {
    const EventForm& f = state.form;
    // A very long name ran on over the rows below: their values come back.
    int last_row = place_of(Field::data_file_name).row + shown.echo_rows_below;
    for (const ShownField& field : kRestoreOrder) {
        int row = place_of(field.field).row;
        if (row > place_of(Field::data_file_name).row && row <= last_row)
            write_field(display, field.field, f.*field.value);
    }
    const LoadResult& result = shown.result;
    const HeaderTaken& taken = result.taken;
    if (result.load.outcome != RecordingOutcome::loaded) return;
    if (taken.fields.empty() && taken.left_out.empty()) return;
    for (FormField field : taken.fields)
        show_field_value(display, screen_field(field), form_value(f, field));
    if (!taken.fields.empty()) show_event_line_with_rating(display, f);
    show_message(display, state.message_row, result.message);
}

// N: the recording loaded and plotted, the form fields its header names
// shown, and what the load found on row 24.
void load_recording_command(Display& display, ProgramState& state) {
    finish_load(display, state, load_command(display, state));
}

// ] and [: the same station's next or previous day loaded from the folder,
// exactly as N with its name would; row 24 says so when there is none.
void day_step_command(Display& display, ProgramState& state, bool towards_later) {
    DayStep step = neighbouring_day(state, towards_later);
    if (step.kind != DayStep::Kind::found) {
        show_message(display, state.message_row, day_step_message(step, towards_later));
        return;
    }
    finish_load(display, state,
                load_found_command(display, state, step.path.string(), step.typed_name));
    state.message_row.shown = true;
    refresh_view(display, state);
}

}  // namespace

void show_event_line_with_rating(Display& display, const EventForm& form) {
    show_line(display, form, form.rating);
}

bool has_command(int16_t key_code) {
    switch (key_code) {
        case scan_code::up:
        case scan_code::down:
        case scan_code::right:
        case scan_code::left:
        case 'o':
        case 's':
        case 'f':
        case 'y':
        case 'm':
        case 'd':
        case 'n':
        case 'b':
        case 'e':
        case 'p':
        case 'r':
        case 'h':
        case 'q':
        case '+':
        case '-':
        case 'g':
        case 'x':
        case 'a':
        case ']':
        case '[':
        case 'w':
        case '?':
        case 'v':
        case '.':
        case ',':
        case 'c':
        // The cursor's time into begin, end and peak: control codes the
        // command letters leave free (Alt+Q's extended code is Ctrl+P's).
        case key_char::ctrl_b:
        case key_char::ctrl_e:
        case key_char::ctrl_p:
        case 't': return true;
        // I is a command too, but saves the screen as it stands, message and all.
        default: return false;
    }
}

CommandOutcome run_command(Display& display, ProgramState& state, int16_t key_code) {
    const EventForm& f = state.form;
    SampleTable& table = state.loaded.table;
    if (has_command(key_code)) blank_message(display, state.message_row);
    switch (key_code) {
        case scan_code::up: table.cursor_step = 50; break;
        case scan_code::down: table.cursor_step = 1; break;
        case scan_code::right: arrow_move_command(display, state, true); break;
        case scan_code::left: arrow_move_command(display, state, false); break;
        case 'o':
            ask_identity_field(display, state, FormField::observer_id);
            show_event_line_with_rating(display, f);
            break;
        case 's':
            ask_identity_field(display, state, FormField::station_id);
            ask_identity_field(display, state, FormField::frequency);
            show_event_line_with_rating(display, f);
            break;
        case 'f':
            ask_identity_field(display, state, FormField::frequency);
            ask_identity_field(display, state, FormField::station_id);
            show_event_line_with_rating(display, f);
            break;
        case 'y': date_command(display, state, FormField::year); break;
        case 'm': date_command(display, state, FormField::month); break;
        case 'd': date_command(display, state, FormField::day); break;
        case 'n':
            load_recording_command(display, state);
            // Row 24 after a load is the load's, said or blank: the guides'
            // flare note does not go over it (G says it).
            state.message_row.shown = true;
            refresh_view(display, state);
            break;
        case 'b': time_command(display, state, EventTime::begin); break;
        case 'e': time_command(display, state, EventTime::end); break;
        case 'p': time_command(display, state, EventTime::peak); break;
        case 'r': {
            CommandOutcome outcome = complete_event_command(display, state);
            refresh_view(display, state);  // the marks of a written entry go
            return outcome;
        }
        case 'h': show_help_and_restore(display, state); break;
        case 'q': return {CommandEnd::quit, std::nullopt};
        // The closer look at the plot: keys the commands above leave free.
        case '+': zoom_in_command(display, state); break;
        case '-': zoom_out_command(display, state); break;
        case 'g': guides_command(display, state); break;
        case 'x': next_flare_command(display, state); break;
        case 'a': flare_classes_command(display, state); break;
        case 'i': picture_command(display, state); break;
        case '?': show_view_help_and_restore(display, state); break;
        // Several days and paths at once.
        case ']': day_step_command(display, state, true); break;
        case '[': day_step_command(display, state, false); break;
        case 'w': paths_page_command(display, state); break;
        // The finder's proposals.
        case 'v': proposals_command(display, state); break;
        case '.': proposal_step_command(display, state, true); break;
        case ',': proposal_step_command(display, state, false); break;
        case 'c': accept_proposal_command(display, state); break;
        // The level scale and the Sun's lines; each blanks row 24 itself,
        // and only when it acts, so that a plain screen stays as it is.
        case 'l': level_scale_command(display, state); break;
        case 'u': sun_line_command(display, state); break;
        // The review of the report file, and the cursor's time into a field.
        case 't': review_and_restore(display, state); break;
        case key_char::ctrl_b: cursor_time_command(display, state, EventTime::begin); break;
        case key_char::ctrl_e: cursor_time_command(display, state, EventTime::end); break;
        case key_char::ctrl_p: cursor_time_command(display, state, EventTime::peak); break;
        default: break;  // no command: no message, no sound
    }
    return {};
}
