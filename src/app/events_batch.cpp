#include "app/events_batch.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/ordered_jobs.h"
#include "common/error_output.h"
#include "report/report_lines.h"
#include "session/derived_fields.h"
#include "session/event_search.h"
#include "session/form_operations.h"
#include "session/load_message.h"
#include "session/load_operation.h"
#include "session/proposal_operations.h"
#include "session/start_up_operation.h"

namespace {

// More files than this show a progress line on a terminal.
constexpr std::size_t kQuietFileCount = 4;
// Results held ahead of the output for each thread. A result is a few lines
// of text, so many can wait: a thread that the system holds back on one
// file (the machine busy with other work) then does not stall the others
// while they go on past it, and memory stays well under a megabyte.
constexpr std::size_t kWindowPerThread = 64;

// The state a start-up leaves when every question is answered with Enter.
void start_with_defaults(ProgramState& state, const SunSettings& sun_settings) {
    std::destroy_at(&state);
    std::construct_at(&state);
    state.sun_settings = sun_settings;
    answer_start_up(state, [&state](Field field) {
        set_identity_field(state, field, "");
        return AnswerFrom::typed;
    });
}

// A CSV cell: quoted when it holds a comma, a quote or a line end.
std::string csv_cell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string csv_row(const std::string& file, const ProgramState& state, const Proposal& p) {
    const RecordingHeader& h = state.loaded.header;
    std::string station = h.station_id.empty() ? state.form.station_id : h.station_id;
    std::string date = h.year.empty() ? "" : h.year + "-" + h.month + "-" + h.day;
    return csv_cell(file) + "," + csv_cell(station) + "," + date + "," + hhmm_of_hours(p.begin_h) +
           "," + hhmm_of_hours(p.max_h) + "," + hhmm_of_hours(p.end_h) + "," +
           trimmed(proposal_importance(p)) + "," + std::to_string(p.definiteness) + "," +
           (p.flare ? csv_cell(p.flare->class_text) : std::string()) + "\n";
}

// The report line of the proposal as accepting it and R would write it.
std::string report_row(ProgramState& state, int number) {
    state.proposals.current = number;
    accept_proposal(state);
    EventForm& f = state.form;
    build_def_codes(f);
    return report_line({f.date_code, f.begin_time, f.end_time, f.peak_time, f.importance,
                        f.def_code, f.observer_id}) +
           "\n";
}

// Why a recording was not loaded, as row 24 would say it.
std::string load_problem(const RecordingLoad& load) {
    std::string message = load_message(load);
    return message.empty() ? "not loaded" : message;
}

// One state per worker, reused for each of its recordings.
bool event_lines_in(ProgramState& state, const std::string& recording, bool report_lines,
                    const SunSettings& sun_settings, std::string& lines, std::string& problem) {
    start_with_defaults(state, sun_settings);
    LoadResult result = load_recording_at(state, recording, recording);
    if (result.load.outcome != RecordingOutcome::loaded) {
        problem = load_problem(result.load);
        return false;
    }
    find_proposals(state);
    int count = static_cast<int>(state.proposals.found.proposals.size());
    for (int i = 0; i < count; ++i)
        lines += report_lines ? report_row(state, i)
                              : csv_row(recording, state, state.proposals.found.proposals[i]);
    return true;
}

int thread_count(const EventsRequest& request) {
    int jobs = request.jobs;
    if (jobs <= 0) jobs = static_cast<int>(std::thread::hardware_concurrency());
    if (jobs <= 0) jobs = 1;
    if (static_cast<std::size_t>(jobs) > request.recordings.size())
        jobs = static_cast<int>(std::max<std::size_t>(1, request.recordings.size()));
    return jobs;
}

}  // namespace

bool recording_event_lines(const std::string& recording, bool report_lines,
                           const SunSettings& sun_settings, std::string& lines,
                           std::string& problem) {
    auto state = std::make_unique<ProgramState>();
    return event_lines_in(*state, recording, report_lines, sun_settings, lines, problem);
}

int list_events(const EventsRequest& request) {
    const std::vector<std::string>& files = request.recordings;
    int jobs = thread_count(request);
    std::vector<std::unique_ptr<ProgramState>> states;
    for (int i = 0; i < jobs; ++i) states.push_back(std::make_unique<ProgramState>());
    bool progress = request.show_progress && files.size() > kQuietFileCount;
    bool any_failed = false;
    if (!request.report_lines) std::fputs(kEventsCsvHeader, stdout);
    auto work = [&](std::size_t job, int worker) {
        JobResult result;
        std::string problem;
        result.ok = event_lines_in(*states[worker], files[job], request.report_lines,
                                   request.sun_settings, result.text, problem);
        if (!result.ok) result.problem = files[job] + ": " + problem;
        return result;
    };
    auto deliver = [&](std::size_t job, const JobResult& result) {
        if (progress) std::fputs("\r\033[K", stderr);
        if (!result.ok) {
            any_failed = true;
            say_on_stderr(result.problem);
        }
        std::fwrite(result.text.data(), 1, result.text.size(), stdout);
        if (progress) std::fprintf(stderr, "%zu of %zu recordings", job + 1, files.size());
    };
    run_jobs_in_order(files.size(), jobs, kWindowPerThread * static_cast<std::size_t>(jobs), work,
                      deliver);
    if (progress) std::fputs("\r\033[K", stderr);
    if (std::fflush(stdout) != 0) return 1;
    return any_failed ? 1 : 0;
}

bool stderr_is_terminal() {
    return ::isatty(STDERR_FILENO) == 1;
}
