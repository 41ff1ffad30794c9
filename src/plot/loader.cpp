#include <string>

#include "plot/plot.h"
#include "plot/recording_load.h"
#include "plot/recording_reader.h"
#include "screen/field_read.h"

namespace {

constexpr int kNameRow = 8;
constexpr int kNameColumn = 18;
constexpr std::size_t kNameField_cells = 23;
constexpr int kMessageRow = 24;
constexpr std::size_t kMessage_cells = 80;

void blank_name_field(Display& display) {
    write_line_at(display, kNameRow, kNameColumn, std::string(kNameField_cells, ' '));
}

void show_message(Display& display, const std::string& message) {
    write_line_at(display, kMessageRow, 1, message.substr(0, kMessage_cells));
}

}  // namespace

void load_and_plot(Display& display, std::string& data_file_name, SampleTable& table) {
    show_message(display, std::string(kMessage_cells, ' '));  // the last load's message goes
    blank_name_field(display);
    table.last_index = 0;  // the old recording is no longer usable, whatever happens now
    place_cursor(display, kNameRow, kNameColumn);
    read_field_text(display, data_file_name);
    if (data_file_name.empty()) {
        blank_name_field(display);
        return;
    }
    FileLook look = look_at_recording(data_file_name);
    if (look == FileLook::not_opened) {
        write_line_at(display, kNameRow, kNameColumn, "FILE NOT FOUND        ");
        return;
    }
    if (look == FileLook::no_data) return;  // the question and the typed name stay
    blank_name_field(display);
    write_line_at(display, kNameRow, kNameColumn, data_file_name);
    if (look == FileLook::read_failed) {
        show_message(display, "Reading the file failed: recording not loaded.");
        return;
    }
    RecordingFormat format =
        look == FileLook::clock_time ? RecordingFormat::clock_time : RecordingFormat::number_pair;
    LoadResult result = load_recording(data_file_name, format, table);
    if (!result.opened) {
        // Gone (or replaced) since the first look: as if it could not be opened.
        write_line_at(display, kNameRow, kNameColumn, "FILE NOT FOUND        ");
        return;
    }
    if (!result.message.empty()) show_message(display, result.message);
    if (!result.usable) return;
    plot_recording(display, table);
    draw_cursor(display, table);
}
