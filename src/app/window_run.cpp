#include "app/window_run.h"

#include <cstdio>
#include <memory>

#include "app/settings_file.h"
#include "app/window_module_loader.h"
#include "common/error_output.h"
#include "control/program.h"
#include "control/typed_keys.h"
#include "session/load_operation.h"

namespace {

// The command line's answers, and the last run's, offered at start-up; a
// missing or damaged settings file offers nothing.
RunRequest window_request(const Options& options, const std::filesystem::path& settings) {
    RunRequest request{options.recording_name, options.sun_settings, {}, {}};
    StartUpAnswers& answers = request.answers;
    answers.observer_id = options.observer_id;
    answers.from_recording = true;
    if (std::optional<RememberedAnswers> remembered = read_settings(settings)) {
        answers.offered_observer_id = remembered->observer_id;
        answers.offered_station_id = remembered->station_id;
        answers.offered_frequency = remembered->frequency;
    }
    return request;
}

// Keeps this run's answers for the next start-up, once start-up has given
// all three; a settings file that cannot be written changes nothing. A file
// that holds them already is left as it is: most days the answers are the
// last run's, and a rewrite is a file synced to the disk for nothing.
void remember_answers(const EventForm& form, const std::filesystem::path& settings) {
    if (form.observer_id.empty() || form.station_id.empty() || form.frequency.empty()) return;
    std::optional<RememberedAnswers> kept = read_settings(settings);
    if (kept && kept->observer_id == form.observer_id && kept->station_id == form.station_id &&
        kept->frequency == form.frequency)
        return;
    write_settings(settings, {form.observer_id, form.station_id, form.frequency});
}

}  // namespace

int run_in_window(const Options& options) {
    std::filesystem::path settings = settings_file_path();
    RunRequest run_request = window_request(options, settings);
    // The recording is read once, before the window opens: a name that does
    // not open is refused here, and start-up and the N load take the read.
    if (!options.recording_name.empty()) {
        run_request.read_ahead = read_ahead(typed_file_name(options.recording_name),
                                            run_request.answers.offered_station_id);
        const RecordingRead& read = run_request.read_ahead->read;
        if (read.outcome == RecordingOutcome::not_found) {
            say_on_stderr(recording_open_problem(options.recording_name, read.open_failure));
            return kExitUsage;
        }
    }
    ProgramState state;
    state.quiet_day.span_days = options.quiet_span_days;
    WindowRequest request;
    request.end_run_after_display_lost = [&state] { return end_run_without_display(state); };
    std::string error;
    std::unique_ptr<DisplayBackend> window = open_window_module(request, error);
    if (!window) {
        say_on_stderr(error);
        return kExitNoDisplay;
    }
    int status = kExitNormal;
    {
        Display display(*window);
        status = run_program(display, state, run_request);
    }
    // The window closes once the report is closed; keeping the answers for
    // the next start, on a slow disk a wait of its own, comes after.
    window.reset();
    remember_answers(state.form, settings);
    return status;
}
