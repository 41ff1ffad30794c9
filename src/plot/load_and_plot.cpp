// The N command on the screen: the file name typed in its field, the outcome
// of the load shown there and on row 24, and the recording plotted.
#include <string>

#include "plot/plot.h"
#include "plot/recording/recording_file.h"
#include "screen/field_places.h"
#include "screen/field_read.h"

namespace {

constexpr int kMessageRow = 24;
constexpr std::size_t kMessage_cells = 80;

void show_message(Display& display, const std::string& message) {
    write_line_at(display, kMessageRow, 1, message.substr(0, kMessage_cells));
}

}  // namespace

void load_and_plot(Display& display, std::string& data_file_name, SampleTable& table) {
    show_message(display, std::string(kMessage_cells, ' '));  // the last load's message goes
    blank_field(display, Field::data_file_name);
    table.last_index = 0;  // the old recording is no longer usable, whatever happens now
    const FieldPlace& place = place_of(Field::data_file_name);
    place_cursor(display, place.row, place.column);
    read_field_text(display, data_file_name);
    if (data_file_name.empty()) {
        blank_field(display, Field::data_file_name);
        return;
    }
    // A long load stops when the user closes the session meanwhile; the run
    // then ends as Q ends it, as it does from a key wait.
    RecordingLoad load =
        load_recording_file(data_file_name, table, [&display] { return close_requested(display); });
    switch (load.outcome) {
        case RecordingOutcome::stopped: throw SessionClosed();
        case RecordingOutcome::not_found:
            write_field(display, Field::data_file_name, "FILE NOT FOUND        ");
            show_message(display, load.message);  // why
            return;
        case RecordingOutcome::no_data:  // the question and the typed name stay
            show_message(display, load.message);
            return;
        case RecordingOutcome::read_failed:
        case RecordingOutcome::refused:
        case RecordingOutcome::loaded: break;
    }
    blank_field(display, Field::data_file_name);  // the "? " of the question goes
    write_field(display, Field::data_file_name, data_file_name);
    if (!load.message.empty()) show_message(display, load.message);
    if (load.outcome != RecordingOutcome::loaded) return;
    plot_recording(display, table);
    draw_cursor(display, table);
}
