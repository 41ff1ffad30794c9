#include "control/program.h"

#include <memory>
#include <optional>

#include "control/commands.h"
#include "control/fatal_report.h"
#include "control/field_commands.h"
#include "control/start_up.h"
#include "control/typed_keys.h"
#include "control/view_commands.h"
#include "screen/main_screen.h"
#include "session/derived_fields.h"

namespace {

// N, the name and Enter, typed ahead for the command loop to take as if
// the user had typed them.
void type_recording_name(Display& display, const std::string& recording_name) {
    std::optional<std::string> line = line_typing_file_name(recording_name);
    if (!line) return;  // the caller checks the name first
    display.typed_ahead.emplace_back("n");
    for (std::string& key : keys_typing_line(*line)) display.typed_ahead.push_back(std::move(key));
}

// Runs commands until Q; a report that cannot be written ends the loop too.
std::optional<ReportFailure> command_loop(Display& display, ProgramState& state) {
    for (;;) {
        // The wait for a key sleeps on the back end's event queue instead of
        // polling: the program uses no CPU while the observer reads the plot.
        KeyPoll input = wait_input(display);
        if (input.pointer) {
            pointer_command(display, state, *input.pointer);
            continue;
        }
        CommandOutcome outcome = run_command(display, state, key_code_of(input.key_text));
        if (outcome.end == CommandEnd::quit) return std::nullopt;
        if (outcome.end == CommandEnd::report_failed) return outcome.failure;
    }
}

// Sets the state to 3 and gives the end marker to every report file an
// entry of this run went to, and to no other: after the observer or station
// code changed, the file of the run's earlier entries is closed as well, and
// a new name that got no entry gets no file. In state 0 the one call writes
// nothing. Every file is tried; the first failure is returned.
std::optional<ReportFailure> write_end_markers(ProgramState& state) {
    EventForm& f = state.form;
    if (state.report_state == 0)
        return write_report_entry(state.report_state, f.report_file_name, f.date_code, f.begin_time,
                                  f.end_time, f.peak_time, f.importance, f.rating, f.observer_id);
    state.report_state = 3;
    std::optional<ReportFailure> first_failure;
    for (const std::string& file_name : state.report_files) {
        std::optional<ReportFailure> failure =
            write_report_entry(state.report_state, file_name, f.date_code, f.begin_time, f.end_time,
                               f.peak_time, f.importance, f.rating, f.observer_id);
        if (failure && !first_failure) first_failure = failure;
    }
    return first_failure;
}

// Closes the report of the run with its end marker (when an entry was
// written) and clears the screen.
std::optional<ReportFailure> end_sequence(Display& display, ProgramState& state) {
    std::optional<ReportFailure> failure = write_end_markers(state);
    reset_viewport(display);
    clear_screen(display);
    present_page(display);
    return failure;
}

}  // namespace

int16_t key_code_of(const std::string& key_text) {
    if (key_text.empty()) return 0;
    if (key_text.size() == 2) return static_cast<uint8_t>(key_text[1]);
    uint8_t c = static_cast<uint8_t>(key_text[0]);
    if (c >= 'A' && c <= 'Z') c = static_cast<uint8_t>(c - 'A' + 'a');
    return c;
}

int run_program(Display& display, ProgramState& state, const RunRequest& request) {
    std::optional<ReportFailure> failure;
    try {
        start_up(display, state, request);
        state.sun_settings = request.sun_settings;
        if (!request.recording_name.empty()) type_recording_name(display, request.recording_name);
        failure = command_loop(display, state);
    } catch (const SessionClosed&) {
        // The window was closed or a signal asked us to stop: whatever was
        // being typed is abandoned, and the run ends as Q ends it.
    }
    if (failure) return report_failure_and_end(display, *failure);
    failure = end_sequence(display, state);
    if (failure) return report_failure_and_end(display, *failure);
    return kExitNormal;
}

int end_run_without_display(ProgramState& state) {
    // Only state 2 has entries without their end marker: in state 3 the end
    // sequence has written it, in state 1 the write of an entry (with its
    // file's header) failed and that failure is on stderr already.
    if (state.report_state == 1) return kExitReportFailure;
    if (state.report_state != 2) return kExitDisplayLost;
    std::optional<ReportFailure> failure = write_end_markers(state);
    if (failure) return report_failure_on_stderr(*failure);
    return kExitDisplayLost;
}

int run_program(Display& display, const RunRequest& request) {
    ProgramState state;
    return run_program(display, state, request);
}
