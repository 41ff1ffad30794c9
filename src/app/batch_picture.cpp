// The batch picture: the program's operations on a state of its own, and
// the page they leave drawn on the headless back end, saved as a PNG.
#include "app/batch_picture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/batch_view.h"
#include "app/folder_picture_file.h"
#include "app/picture_series.h"
#include "app/picture_target.h"
#include "common/error_output.h"
#include "control/commands.h"
#include "control/field_commands.h"
#include "control/load_command.h"
#include "control/paths_page_command.h"
#include "control/program.h"
#include "control/typed_keys.h"
#include "control/view_commands.h"
#include "headless/headless_backend.h"
#include "picture/png_file.h"
#include "plot/plot_renderer.h"
#include "screen/display.h"
#include "screen/field_entry.h"
#include "screen/field_read.h"
#include "screen/main_screen.h"
#include "screen/message_row.h"
#include "session/finder_proposals.h"
#include "session/form_operations.h"
#include "session/load_message.h"
#include "session/load_operation.h"
#include "session/start_up_operation.h"
#include "session/sun_operations.h"
#include "session/view_operations.h"

namespace {

// The start-up answer to one question, set through the field's operation
// and drawn as its question leaves the page once answered: the echo of the
// typed line, then the value the rules made of it. The options checked that
// each answer can be typed and that the rules take it.
void answer(Display& display, ProgramState& state, Field field, const std::string& given) {
    std::string line = line_typing_item(given).value_or("");
    FieldEntry entry = set_identity_field(state, field, split_field_item(line).value_or(""));
    const FieldPlace& place = place_of(field);
    blank_field(display, field);
    place_cursor(display, place.row, place.column);
    show_answered_line(display, line);
    show_entered_value(display, field, entry.value);
}

// The options' answer to a start-up question; empty: its default.
std::string start_up_option(const Options& options, Field field) {
    switch (field) {
        case Field::observer_id: return options.observer_id;
        case Field::station_id: return options.station_id;
        case Field::year: return options.year;
        case Field::month: return options.month;
        case Field::day: return options.day;
        default: return {};
    }
}

// The main screen as start-up leaves it with the options' answers (the
// defaults but for --observer, --date and --station).
void start_up(Display& display, ProgramState& state, const Options& options) {
    draw_main_screen(display);
    answer_start_up(state, [&](Field field) {
        answer(display, state, field, start_up_option(options, field));
        return AnswerFrom::typed;
    });
    show_event_line_with_rating(display, state.form);
}

// The loaded recording as the N command shows it: its name, the plot and
// the cursor, the fields its header filled, and its notes on row 24.
void show_load(Display& display, ProgramState& state, const LoadResult& result) {
    show_file_name(display, state.loaded.typed_name);
    render_plain_plot(display, state.loaded.table, &state.loaded.facts.levels);
    for (Field taken : result.taken.fields)
        show_field_value(display, taken, form_value(state.form, taken));
    if (!result.taken.fields.empty()) show_event_line_with_rating(display, state.form);
    show_message(display, state.message_row, result.message);
}

// The text row 24 shows for a message: its first 80 characters, without
// the blanks after it.
std::string row_text(const std::string& message) {
    std::string text = message.substr(0, kMessage_cells);
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

void say(const char* name, const std::string& what) {
    if (!what.empty()) say_on_stderr(std::string(name) + ": " + what);
}

// Standard error has no row's width: every note of the load, one a line,
// also those row 24 had no room for.
void say_every_note(const char* name, const LoadResult& result) {
    for (const LoadNote& note : load_notes(result.load, result.earlier_kept, result.taken))
        say(name, note.text);
}

// The Sun's layers of the picture: the level scale of --log, and on stderr
// the path's sunlit hours (with the guides, when they can be worked out)
// and, with --xray, why they cannot, the flux found (or why none) and the
// clock check, the flux's line also on row 24 as U first shows it.
void show_sun(Display& display, ProgramState& state, const Options& options, const char* name) {
    if (options.log_scale) {
        state.view.level_scale = LevelScale::logarithmic;
        refresh_view(display, state);
    }
    if (!state.view.guides_on) return;
    const SunDay& day = sun_day(state, false);
    say(name, day.xray.notice);  // a flux file passed over, said once in the run
    if (day.daylight_known || options.xray) say(name, day.sunlit_line);
    if (!options.xray) return;
    say(name, day.xray_line);
    say(name, day.clock_line);
    show_message(display, state.message_row, sun_line(day, 0));
    state.sun.line_shown = 1;
}

}  // namespace

namespace {

// Start-up with the options' answers and the load of their recording, as
// the N command does it; false, having said why, when nothing was loaded.
bool start_and_load(Display& display, ProgramState& state, const Options& options, bool say_notes) {
    state.quiet_day.span_days = options.quiet_span_days;
    start_up(display, state, options);
    state.sun_settings = options.sun_settings;
    // The file is opened by its name as given; the field shows it as the N
    // command's field reads it from its typed line.
    state.series_asked = options.series_number;  // --series: K's series by its place
    LoadResult result =
        load_recording_at(state, options.recording_name, typed_file_name(options.recording_name));
    const char* name = options.recording_name.c_str();
    if (result.load.outcome != RecordingOutcome::loaded) {
        if (result.message.empty())
            say(name, "the recording cannot be opened");
        else
            say_every_note(name, result);
        return false;
    }
    show_load(display, state, result);
    // What the load said on row 24 is passed on.
    if (say_notes) say_every_note(name, result);
    return true;
}

// The view of the options set through the view's operations and drawn;
// false, having said why, when it cannot be set.
bool set_view(Display& display, ProgramState& state, const Options& options, bool say_notes) {
    const char* name = options.recording_name.c_str();
    BatchView view = batch_view_of(options, state.loaded.table);
    say(name, view.error);
    if (!view.error.empty()) return false;
    BatchViewSaid said = apply_batch_view(state, options, view);
    if (said.view_changed) {
        show_message(display, state.message_row, said.message);
        refresh_view(display, state);
        // What the view said (the flare list found, or why none) is passed on.
        if (say_notes)
            say(name, said.stream_message.empty() ? row_text(said.message) : said.stream_message);
    }
    show_sun(display, state, options, name);
    return true;
}

bool write_page(const Canvas& page, PictureShape shape, const std::string& picture_path,
                const PictureWriting& writing) {
    std::vector<unsigned char> png = page_png(page, shape, writing.compression);
    std::string error;  // the writer says why, also when zlib gave no bytes
    if (writing.synced
            ? save_png_bytes(png, picture_path, &error)
            : (error = write_unsynced_picture(png, picture_path, writing.file_mode)).empty())
        return true;
    say_on_stderr("cannot write " + picture_path + ": " + error);
    return false;
}

}  // namespace

int draw_batch_picture(const Options& options, const std::string& picture_path, BatchFound* found,
                       bool say_notes, const PictureWriting& writing) {
    if (std::string problem = picture_target_problem(picture_path, options.recording_name);
        !problem.empty()) {
        say_on_stderr("will not write " + picture_path + ": " + problem);
        return kExitUsage;
    }
    HeadlessBackend backend({});
    Display display(backend);
    ProgramState state;
    if (!start_and_load(display, state, options, say_notes)) return kExitUsage;
    if (found) {
        found->flares = day_flares(state, false).day->flares;
        if (found->want_proposals) found->proposals = loaded_proposals(state).proposals;
    }
    if (!set_view(display, state, options, say_notes)) return kExitUsage;
    std::string why;
    if (options.paths && !draw_paths_page(display, state, why)) {
        say(options.recording_name.c_str(), why);
        return kExitUsage;
    }
    return write_page(display.canvas, options.picture_shape, picture_path, writing) ? kExitNormal
                                                                                    : kExitUsage;
}

int write_batch_picture(const Options& options) {
    if (picture_path_is_folder(options.picture_path)) return write_folder_pictures(options);
    if (!options.each_flare && !options.each_event)
        return draw_batch_picture(options, options.picture_path, nullptr);
    BatchFound found;
    found.want_proposals = options.each_event;
    int status = draw_batch_picture(options, options.picture_path, &found);
    if (status != kExitNormal) return status;
    return write_event_pictures(options, found);
}
