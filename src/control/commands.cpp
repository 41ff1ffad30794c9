#include "control/commands.h"

#include "control/control.h"
#include "plot/plot.h"
#include "screen/screen.h"

namespace {

void show_line(Display& display, const EventForm& f, const std::string& def_text) {
    show_event_line(display, f.date_code, f.begin_time, f.end_time, f.peak_time, f.importance,
                    def_text, f.station_id, f.frequency, f.observer_id);
}

void blank_field(Display& display, int row, int column, int width) {
    write_line_at(display, row, column, std::string(static_cast<std::size_t>(width), ' '));
}

CommandOutcome complete_event(Display& display, ProgramState& state) {
    EventForm& f = state.form;
    enter_rating(display, f.rating);
    build_def_codes(f);
    if (f.begin_entered + f.end_entered + f.peak_entered != 3) return {};
    if (state.report_state == 0) state.report_state = 1;
    show_line(display, f, f.def_code);
    std::optional<ReportFailure> failure =
        write_report_entry(state.report_state, f.report_file_name, f.date_code, f.begin_time,
                           f.end_time, f.peak_time, f.importance, f.def_code, f.observer_id);
    if (failure) return {CommandEnd::report_failed, failure};
    f.peak_entered = f.end_entered = f.begin_entered = 0;
    f.begin_time.clear();
    f.end_time.clear();
    f.peak_time.clear();
    f.rating.clear();
    blank_field(display, 10, 33, 10);
    blank_field(display, 10, 54, 10);
    blank_field(display, 10, 15, 10);
    blank_field(display, 12, 35, 5);
    return {};
}

void show_help_and_restore(Display& display, ProgramState& state) {
    const EventForm& f = state.form;
    show_help_screen(display);
    show_event_line_with_rating(display, f);
    write_line_at(display, 8, 18, f.data_file_name);
    write_line_at(display, 6, 55, f.day);
    write_line_at(display, 10, 33, f.end_time);
    write_line_at(display, 6, 21, f.frequency);
    write_line_at(display, 5, 70, f.month);
    write_line_at(display, 4, 27, f.observer_id);
    write_line_at(display, 10, 54, f.peak_time);
    write_line_at(display, 10, 15, f.begin_time);
    write_line_at(display, 4, 61, f.year);
    write_line_at(display, 5, 26, f.station_id);
    write_line_at(display, 12, 35, f.rating);
    redraw_plot(display, state.table);  // draws only when a recording is loaded
}

}  // namespace

void show_event_line_with_rating(Display& display, const EventForm& form) {
    show_line(display, form, form.rating);
}

CommandOutcome run_command(Display& display, ProgramState& state, int16_t key_code) {
    EventForm& f = state.form;
    SampleTable& table = state.table;
    switch (key_code) {
        case 72: table.cursor_step = 50; break;
        case 80: table.cursor_step = 1; break;
        case 77: move_cursor_right(display, table); break;
        case 75: move_cursor_left(display, table); break;
        case 'o':
            enter_observer_id(display, f.observer_id);
            build_report_file_name_first_form(f);
            show_event_line_with_rating(display, f);
            break;
        case 's':
            enter_station_id(display, f.station_id);
            build_report_file_name_second_form(f);
            enter_frequency(display, f.frequency);
            show_event_line_with_rating(display, f);
            break;
        case 'f':
            enter_frequency(display, f.frequency);
            enter_station_id(display, f.station_id);
            build_report_file_name_second_form(f);
            show_event_line_with_rating(display, f);
            break;
        case 'y':
            enter_year(display, f.year);
            build_date_code(f);
            show_event_line_with_rating(display, f);
            break;
        case 'm':
            enter_month(display, f.month);
            build_date_code(f);
            show_event_line_with_rating(display, f);
            break;
        case 'd':
            enter_day(display, f.day);
            build_date_code(f);
            show_event_line_with_rating(display, f);
            break;
        case 'n': load_and_plot(display, f.data_file_name, table); break;
        case 'b':
            enter_begin_time(display, f.begin_time);
            classify_importance(f.begin_time, f.end_time, f.importance);
            show_event_line_with_rating(display, f);
            f.begin_entered = 1;
            break;
        case 'e':
            enter_end_time(display, f.end_time);
            classify_importance(f.begin_time, f.end_time, f.importance);
            show_event_line_with_rating(display, f);
            f.end_entered = 1;
            break;
        case 'p':
            enter_peak_time(display, f.peak_time);
            show_event_line_with_rating(display, f);
            f.peak_entered = 1;
            break;
        case 'r': return complete_event(display, state);
        case 'h': show_help_and_restore(display, state); break;
        case 'q': return {CommandEnd::quit, std::nullopt};
        default: break;  // no command: no message, no sound
    }
    return {};
}
