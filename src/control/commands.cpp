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
#include "session/day_step.h"
#include "session/form_operations.h"
#include "session/operation_messages.h"
#include "session/series_step.h"
#include "session/time_warnings.h"

namespace {

void show_line(Display& display, const EventForm& f, const std::string& def_text) {
    show_event_line(display, f.date_code, f.begin_time, f.end_time, f.peak_time, f.importance,
                    def_text, f.station_id, f.frequency, f.observer_id);
}

// The order in which the H command writes the values again.
constexpr Field kRestoreOrder[] = {
    Field::data_file_name, Field::day,         Field::end_time,  Field::frequency,
    Field::month,          Field::observer_id, Field::peak_time, Field::begin_time,
    Field::year,           Field::station_id,  Field::rating,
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
    for (Field field : kRestoreOrder) {
        if (field == Field::data_file_name)
            show_file_name(display, f.data_file_name);
        else
            write_field(display, field, form_value(f, field));
    }
    redraw_view(display, state);  // draws only when a recording is loaded
}

// Y, M and D: the part of the date, the event line and the view (whose
// flares are the date's).
void date_command(Display& display, ProgramState& state, Field field) {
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
    show_help_screen(display, help_pages());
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
    show_view_help_screen(display, help_pages());
    restore_main_screen(display, state);
}

// After a load: the rows below row 8 that a long typed name covered get
// their values back, and the form fields the header named are shown.
void finish_load(Display& display, ProgramState& state, const LoadShown& shown) {
    const EventForm& f = state.form;
    // A very long name ran on over the rows below: their values come back.
    int last_row = place_of(Field::data_file_name).row + shown.echo_rows_below;
    for (Field field : kRestoreOrder) {
        int row = place_of(field).row;
        if (row > place_of(Field::data_file_name).row && row <= last_row)
            write_field(display, field, form_value(f, field));
    }
    const LoadResult& result = shown.result;
    const HeaderTaken& taken = result.taken;
    if (result.load.outcome != RecordingOutcome::loaded) return;
    if (taken.fields.empty() && taken.left_out.empty()) return;
    for (Field field : taken.fields) show_field_value(display, field, form_value(f, field));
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

// The up and down arrows: the cursor's step across the plot.
void fast_cursor_command(Display&, ProgramState& state) {
    state.loaded.table.cursor_step = 50;
}
void slow_cursor_command(Display&, ProgramState& state) {
    state.loaded.table.cursor_step = 1;
}

// S and F: the station and the frequency, each asked before the other.
void station_command(Display& display, ProgramState& state) {
    ask_identity_field(display, state, Field::station_id);
    ask_identity_field(display, state, Field::frequency);
    show_event_line_with_rating(display, state.form);
}
void frequency_command(Display& display, ProgramState& state) {
    ask_identity_field(display, state, Field::frequency);
    ask_identity_field(display, state, Field::station_id);
    show_event_line_with_rating(display, state.form);
}
void observer_command(Display& display, ProgramState& state) {
    ask_identity_field(display, state, Field::observer_id);
    show_event_line_with_rating(display, state.form);
}

// K: the next series of the loaded recording's file, loaded as N with its
// name would load it; row 24 says so when the file holds no other.
void series_step_command(Display& display, ProgramState& state) {
    SeriesStep step = next_series(state);
    if (step.kind != SeriesStep::Kind::found) {
        show_message(display, state.message_row, series_step_message(step));
        return;
    }
    state.series_asked = step.number;
    finish_load(
        display, state,
        load_found_command(display, state, state.loaded.path.string(), state.loaded.typed_name));
    state.message_row.shown = true;
    refresh_view(display, state);
}

// N: row 24 after a load is the load's, said or blank: the guides' flare
// note does not go over it (G says it).
void load_and_refresh(Display& display, ProgramState& state) {
    load_recording_command(display, state);
    state.message_row.shown = true;
    refresh_view(display, state);
}

// R: the marks of a written entry go from the view.
CommandOutcome complete_and_refresh(Display& display, ProgramState& state) {
    CommandOutcome outcome = complete_event_command(display, state);
    refresh_view(display, state);
    return outcome;
}

CommandOutcome quit_command(Display&, ProgramState&) {
    return {CommandEnd::quit, std::nullopt};
}

// A command of the table that always goes on to the next key.
template <auto command, auto... arguments>
CommandOutcome then_next_key(Display& display, ProgramState& state) {
    command(display, state, arguments...);
    return {};
}

using enum HelpPage;
constexpr bool kBlanks = true;
// I saves the screen as it stands, message and all; L and U blank row 24
// themselves, and only when they act, so that a plain screen stays as it is.
constexpr bool kKeeps = false;

constexpr Command kCommands[] = {
    // The first page: the commands of the form, which the main screen
    // highlights, and the cursor's arrows.
    {'o',
     0,
     then_next_key<observer_command>,
     kBlanks,
     first,
     {"* Select Highlighted Keys to Input", "  Values for Associated Parameter"}},
    {'s', 0, then_next_key<station_command>, kBlanks, first},
    {'f', 0, then_next_key<frequency_command>, kBlanks, first},
    {'y', 0, then_next_key<date_command, Field::year>, kBlanks, first},
    {'m', 0, then_next_key<date_command, Field::month>, kBlanks, first},
    {'d', 0, then_next_key<date_command, Field::day>, kBlanks, first},
    {'n', 0, then_next_key<load_and_refresh>, kBlanks, first},
    {0,
     scan_code::up,
     then_next_key<fast_cursor_command>,
     kBlanks,
     first,
     {"* Use UP ARROW to Increase Speed of", "  Scrolling Cursor Across Data Plot"}},
    {0,
     scan_code::down,
     then_next_key<slow_cursor_command>,
     kBlanks,
     first,
     {"* Use DOWN ARROW to Decrease Speed of", "  Scrolling Cursor Across Data Plot"}},
    {0, scan_code::right, then_next_key<arrow_move_command, true>, kBlanks, first},
    {0, scan_code::left, then_next_key<arrow_move_command, false>, kBlanks, first},
    {'r',
     0,
     complete_and_refresh,
     kBlanks,
     first,
     {"* SID Data NOT Recorded Until Definiteness", "  Rating Is Entered. SID Event Times MUST",
      "  Be Completed Before the Definiteness", "  Rating Is Entered"}},
    {'b',
     0,
     then_next_key<time_command, EventTime::begin>,
     kBlanks,
     first,
     {"* SID Event Importance Computed According", "  to Input Begin and End Times"}},
    {'e', 0, then_next_key<time_command, EventTime::end>, kBlanks, first},
    {'p', 0, then_next_key<time_command, EventTime::peak>, kBlanks, first},
    {'h', 0, then_next_key<show_help_and_restore>, kBlanks, first},
    {'q', 0, quit_command, kBlanks, first},
    // The second page: the keys of the closer look, which the commands
    // above leave free.
    {'?',
     0,
     then_next_key<show_view_help_and_restore>,
     kBlanks,
     second,
     {"* Keys for a Closer Look at the Plot (? Shows This Page)"}},
    // Several days and paths at once.
    {']',
     0,
     then_next_key<day_step_command, true>,
     kBlanks,
     second,
     {"  ] [ K  Next / Previous Day of the Station from the Folder; K: Next Series"}},
    {'[', 0, then_next_key<day_step_command, false>, kBlanks, second},
    {'k', 0, then_next_key<series_step_command>, kBlanks, second},
    {'+',
     0,
     then_next_key<zoom_in_command>,
     kBlanks,
     second,
     {"  +      Narrow the Plotted Time Span Around the Cursor (to 30 min)"}},
    {'-',
     0,
     then_next_key<zoom_out_command>,
     kBlanks,
     second,
     {"  -      Widen It Again, Back to the Whole Recording",
      "         Zoomed, the Span's Levels Fill the Plot; Scale Reads as Before"}},
    {'w',
     0,
     then_next_key<paths_page_command>,
     kBlanks,
     second,
     {"  W      All Paths of the Date Stacked; Guides Add the Quiet-Day Curve"}},
    {'g',
     0,
     then_next_key<guides_command>,
     kBlanks,
     second,
     {"  G      Guides On/Off: Hour Ticks, the Event's Begin, End and Peak,",
      "         and the Day's Solar Flares with Their Classes"}},
    {'x',
     0,
     then_next_key<next_flare_command>,
     kBlanks,
     second,
     {"  X      Cursor to the Next Flare's Maximum; Class and Times on Row 24"}},
    {'a',
     0,
     then_next_key<flare_classes_command>,
     kBlanks,
     second,
     {"  A      Flares of Every Class, or Only Class C and Above"}},
    {'l',
     0,
     then_next_key<level_scale_command>,
     kKeeps,
     second,
     {"  L      Level Scale: Linear, Logarithmic, dB (While Zoomed or Guided)"}},
    {'i',
     0,
     then_next_key<picture_command>,
     kKeeps,
     second,
     {"  I      Save the Screen as a PNG Picture Next to the Recording"}},
    {'u',
     0,
     then_next_key<sun_line_command>,
     kKeeps,
     second,
     {"  U      With the Guides: X-Ray Flux, Clock Check, Sunlit Path in Turn"}},
    // The pointer (pointer_command), which no key gives.
    {0, 0, nullptr, kKeeps, second, {"  Mouse  Click in the Plot: Cursor to the Nearest Sample"}},
    {0, 0, nullptr, kKeeps, second, {"  Wheel  Move the Cursor by the Current Step"}},
    // The finder's proposals; R still writes the one taken.
    {'v',
     0,
     then_next_key<proposals_command>,
     kBlanks,
     second,
     {"  V , . C Proposed Events On/Off, Cursor to Previous/Next, C Takes It"}},
    {',', 0, then_next_key<proposal_step_command, false>, kBlanks, second},
    {'.', 0, then_next_key<proposal_step_command, true>, kBlanks, second},
    {'c', 0, then_next_key<accept_proposal_command>, kBlanks, second},
    // Notes of the page: where the guides' flare lists are looked for, and
    // what their Sun's layers show.
    {0,
     0,
     nullptr,
     kKeeps,
     second,
     {"* Flare Lists Beside or Here: YYYYMMDDevents.txt, Yearly Report, *flare*.csv",
      "* Guides: X-Ray Flux Strip (A to X) on Top, the Path's Night Shaded"}},
    // The cursor's time into begin, end and peak: control codes the command
    // letters leave free (Alt+Q's extended code is Ctrl+P's).
    {key_char::ctrl_b,
     0,
     then_next_key<cursor_time_command, EventTime::begin>,
     kBlanks,
     second,
     {"  Ctrl+B/E/P  Cursor's Time into Begin/End/Peak (Shift/Ctrl/Both+Click)"}},
    {key_char::ctrl_e, 0, then_next_key<cursor_time_command, EventTime::end>, kBlanks, second},
    {key_char::ctrl_p, 0, then_next_key<cursor_time_command, EventTime::peak>, kBlanks, second},
    // The review of the report file.
    {'t',
     0,
     then_next_key<review_and_restore>,
     kBlanks,
     second,
     {"  T      Review the Report File; W There Withdraws This Run's Last Entry"}},
};

const Command* command_of(int16_t key_code) {
    if (key_code == 0) return nullptr;
    for (const Command& command : kCommands)
        if (command.run && command_code(command) == key_code) return &command;
    return nullptr;
}

HelpPages pages_of_table() {
    HelpPages pages;
    for (const Command& command : kCommands) {
        std::vector<std::string> lines;
        for (const char* line : command.help)
            if (line) lines.emplace_back(line);
        if (lines.empty()) continue;
        if (command.page == first)
            pages.first.push_back(std::move(lines));
        else
            pages.second.insert(pages.second.end(), lines.begin(), lines.end());
    }
    return pages;
}

}  // namespace

std::span<const Command> command_table() {
    return kCommands;
}

int16_t command_code(const Command& command) {
    return command.key ? static_cast<int16_t>(static_cast<unsigned char>(command.key))
                       : static_cast<int16_t>(command.extended);
}

bool has_command(int16_t key_code) {
    return command_of(key_code) != nullptr;
}

const HelpPages& help_pages() {
    static const HelpPages pages = pages_of_table();
    return pages;
}

void show_event_line_with_rating(Display& display, const EventForm& form) {
    show_line(display, form, form.rating);
}

CommandOutcome run_command(Display& display, ProgramState& state, int16_t key_code) {
    const Command* command = command_of(key_code);
    if (!command) return {};  // no command: no message, no sound
    if (command->blanks_row_24) blank_message(display, state.message_row);
    return command->run(display, state);
}
