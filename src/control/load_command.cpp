// The N command on the screen: the file name typed in its field, loaded by
// the operation, its outcome shown there and on row 24, and the recording
// plotted.
#include "control/load_command.h"

#include <algorithm>
#include <functional>
#include <string>

#include "plot/plot_renderer.h"
#include "screen/field_places.h"
#include "screen/field_read.h"
#include "screen/main_screen.h"
#include "screen/message_row.h"

namespace {

constexpr std::size_t kLastColumn = 80;
constexpr unsigned char kCutMark = 0xAF;  // "»" in code page 437

int field_cells() {
    return place_of(Field::data_file_name).blank_cells;
}

// The question and a typed name longer than the field run on along row 8
// and past column 80 onto the rows below. Puts the cells they covered
// beyond the field back as the main screen has them; returns how many rows
// below row 8 they reached.
int clear_echo_overflow(Display& display, std::size_t echo_cells) {
    const FieldPlace& place = place_of(Field::data_file_name);
    if (echo_cells <= static_cast<std::size_t>(place.blank_cells)) return 0;
    int first_cell = (place.row - 1) * kTextColumns + (place.column - 1);
    int last_cell = first_cell + static_cast<int>(echo_cells) - 1;
    int last_row = std::min(last_cell / kTextColumns + 1, kTextRows);
    for (int row = place.row; row <= last_row; ++row) {
        int first_column = row == place.row ? place.column + place.blank_cells : 1;
        int last_column = row == last_row ? last_cell % kTextColumns + 1 : kTextColumns;
        restore_main_screen_cells(display, row, first_column, last_column);
    }
    return last_row - place.row;
}

// A name longer than the field is shown on along row 8: puts the row after
// the field back as the main screen has it.
void clear_long_name(Display& display) {
    const FieldPlace& place = place_of(Field::data_file_name);
    restore_main_screen_cells(display, place.row, place.column + place.blank_cells, kTextColumns);
}

}  // namespace

void show_file_name(Display& display, const std::string& name) {
    blank_field(display, Field::data_file_name);
    const FieldPlace& place = place_of(Field::data_file_name);
    if (name.size() <= static_cast<std::size_t>(place.blank_cells)) {
        write_field(display, Field::data_file_name, name);
        return;
    }
    // A longer name runs on along the row, to its end at most, and the rest of
    // the row is blank: no piece of the label beside the field stays between.
    std::size_t room = kLastColumn - static_cast<std::size_t>(place.column) + 1;
    std::string shown = name.size() <= room ? name : name.substr(0, room - 1) + char(kCutMark);
    shown.resize(room, ' ');
    write_field(display, Field::data_file_name, shown);
}

namespace {

// A long load stops when the user closes the session meanwhile; the run
// then ends as Q ends it, as it does from a key wait.
std::function<bool()> stop_when_closed(Display& display) {
    return [&display] { return close_requested(display); };
}

// The field and row 24 made ready for a new name.
void clear_for_name(Display& display, ProgramState& state) {
    show_message(display, state.message_row, {});  // the last load's message goes
    blank_field(display, Field::data_file_name);
    clear_long_name(display);  // the rest of a longer name shown there before
}

// What the load gave, shown as the N command shows it for the typed name;
// echo_cells is how many cells the typed name took.
LoadShown show_load_of(Display& display, ProgramState& state, const std::string& name,
                       std::size_t echo_cells, const LoadResult& result) {
    LoadShown shown;
    shown.result = result;
    const RecordingLoad& load = shown.result.load;
    if (name.empty()) {
        blank_field(display, Field::data_file_name);
        return shown;
    }
    switch (load.outcome) {
        case RecordingOutcome::stopped: throw SessionClosed();
        case RecordingOutcome::not_found:
            // The message leaves the field's last cell as it was, unless the
            // name ran past the field.
            if (echo_cells > static_cast<std::size_t>(field_cells()))
                blank_field(display, Field::data_file_name);
            write_field(display, Field::data_file_name, "FILE NOT FOUND        ");
            show_message(display, state.message_row, shown.result.message);  // why
            return shown;
        case RecordingOutcome::no_data:  // the question and the typed name stay
            show_message(display, state.message_row, shown.result.message);
            return shown;
        case RecordingOutcome::read_failed:
        case RecordingOutcome::refused:
        case RecordingOutcome::loaded: break;
    }
    show_file_name(display, name);  // the "? " of the question goes
    if (!shown.result.message.empty())
        show_message(display, state.message_row, shown.result.message);
    if (load.outcome != RecordingOutcome::loaded) return shown;
    render_plain_plot(display, state.loaded.table, &state.loaded.facts.levels);
    return shown;
}

}  // namespace

LoadShown load_command(Display& display, ProgramState& state) {
    clear_for_name(display, state);
    const FieldPlace& place = place_of(Field::data_file_name);
    place_cursor(display, place.row, place.column);
    std::string name;
    std::size_t echo_cells = read_field_text(display, name);
    int echo_rows_below = clear_echo_overflow(display, echo_cells);
    LoadShown shown = show_load_of(display, state, name, echo_cells,
                                   load_recording(state, name, stop_when_closed(display)));
    shown.echo_rows_below = echo_rows_below;
    return shown;
}

LoadShown load_found_command(Display& display, ProgramState& state, const std::string& path,
                             const std::string& typed_name) {
    clear_for_name(display, state);
    return show_load_of(display, state, typed_name, typed_name.size(),
                        load_recording_at(state, path, typed_name, stop_when_closed(display)));
}
