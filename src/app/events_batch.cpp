#include "app/events_batch.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include "app/ordered_jobs.h"
#include "common/error_output.h"
#include "report/report_lines.h"
#include "session/derived_fields.h"
#include "session/event_search.h"
#include "session/folder_index.h"
#include "session/form_operations.h"
#include "session/load_message.h"
#include "session/load_operation.h"
#include "session/proposal_operations.h"
#include "session/receiver_day_paths.h"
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
    const DayClock& clock = state.proposals.clock;
    std::string offset;
    float offset_h = 0.0f;
    if (clock.known()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", clock.recording_minus_ut_min);
        offset = std::string(text) == "-0.0" ? "0.0" : text;
        offset_h = static_cast<float>(clock.recording_minus_ut_min / 60.0);
    }
    return csv_cell(file) + "," + csv_cell(station) + "," + date + "," + hhmm_of_hours(p.begin_h) +
           "," + hhmm_of_hours(p.max_h) + "," + hhmm_of_hours(p.end_h) + "," +
           trimmed(proposal_importance(p)) + "," + std::to_string(p.definiteness) + "," +
           (p.flare ? csv_cell(p.flare->class_text) : std::string()) + "," + offset + "," +
           hhmm_of_hours(p.begin_h - offset_h) + "," + hhmm_of_hours(p.max_h - offset_h) + "," +
           hhmm_of_hours(p.end_h - offset_h) + "," + (p.partly_sunlit ? "part" : "all") + "\n";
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

bool load_into(ProgramState& state, const std::string& recording, const SunSettings& sun_settings,
               std::string& problem) {
    start_with_defaults(state, sun_settings);
    LoadResult result = load_recording_at(state, recording, recording);
    if (result.load.outcome == RecordingOutcome::loaded) return true;
    problem = load_problem(result.load);
    return false;
}

std::string lines_of(ProgramState& state, const std::string& recording, bool report_lines) {
    std::string lines;
    int count = static_cast<int>(state.proposals.found.proposals.size());
    for (int i = 0; i < count; ++i)
        lines += report_lines ? report_row(state, i)
                              : csv_row(recording, state, state.proposals.found.proposals[i]);
    return lines;
}

// One state per worker, reused for each of its recordings.
bool event_lines_in(ProgramState& state, const std::string& recording, bool report_lines,
                    const SunSettings& sun_settings, std::string& lines, std::string& problem) {
    if (!load_into(state, recording, sun_settings, problem)) return false;
    find_proposals(state);
    lines += lines_of(state, recording, report_lines);
    return true;
}

// The recordings searched together: those given of one receiver's day, in
// the order given, and the other files of their folder with that day's key.
struct DayGroup {
    std::vector<std::size_t> given;             // indices into the request's recordings
    std::vector<std::filesystem::path> others;  // read as witnesses only
};

// The groups in the order of their first recording. Each folder of the
// recordings is read once for the keys of its files.
std::vector<DayGroup> day_groups(const std::vector<std::string>& files) {
    std::map<std::string, std::vector<std::filesystem::path>> folder_keys;  // folder|key
    std::map<std::string, bool> folders_read;
    std::vector<std::string> group_of(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::filesystem::path path(files[i]);
        std::string key = indexed_text(path, kReceiverDayText, receiver_day_key);
        if (key.empty()) continue;
        std::string folder = path.parent_path().string();
        group_of[i] = folder + "\n" + key;
        if (folders_read[folder]) continue;
        folders_read[folder] = true;
        // Through the folder's index, which the threads' searches then ask.
        for (const auto& [file, other_key] :
             indexed_texts(path.parent_path(), kReceiverDayText, receiver_day_key))
            if (!other_key.empty()) folder_keys[folder + "\n" + other_key].push_back(file);
    }
    std::vector<DayGroup> groups;
    std::map<std::string, std::size_t> index_of;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (group_of[i].empty()) {
            groups.push_back({{i}, {}});
            continue;
        }
        auto [at, fresh] = index_of.try_emplace(group_of[i], groups.size());
        if (fresh) groups.push_back({});
        DayGroup& group = groups[at->second];
        if (group.given.size() > kMostOtherPaths) {
            // A folder's oddity: more recordings of one key than a logger
            // has paths; the rest are searched in a group of their own.
            index_of[group_of[i]] = groups.size();
            groups.push_back({{i}, {}});
            continue;
        }
        group.given.push_back(i);
    }
    for (DayGroup& group : groups) {
        if (group.given.empty() || group_of[group.given.front()].empty()) continue;
        std::vector<std::filesystem::path>& candidates = folder_keys[group_of[group.given.front()]];
        std::sort(candidates.begin(), candidates.end());
        for (const std::filesystem::path& candidate : candidates) {
            if (group.given.size() + group.others.size() > kMostOtherPaths) break;
            bool given = false;
            std::error_code error;
            for (std::size_t i : group.given)
                given = given || std::filesystem::equivalent(candidate, files[i], error);
            if (!given) group.others.push_back(candidate);
        }
    }
    return groups;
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
    std::vector<DayGroup> groups = day_groups(files);
    int jobs = thread_count(request);
    std::vector<std::vector<std::unique_ptr<ProgramState>>> states(static_cast<std::size_t>(jobs));
    bool progress = request.show_progress && files.size() > kQuietFileCount;
    bool any_failed = false;
    if (!request.report_lines) std::fputs(kEventsCsvHeader, stdout);
    // Each recording's result, held from its group's search until the
    // recordings before it are out.
    std::vector<JobResult> by_file(files.size());
    std::vector<bool> ready(files.size(), false);
    std::size_t next_file = 0;
    auto work = [&](std::size_t job, int worker) {
        const DayGroup& group = groups[job];
        std::vector<std::unique_ptr<ProgramState>>& mine = states[static_cast<std::size_t>(worker)];
        std::size_t needed = group.given.size() + group.others.size();
        while (mine.size() < needed) mine.push_back(std::make_unique<ProgramState>());
        std::vector<ProgramState*> together;
        std::vector<bool> loaded(group.given.size(), false);
        for (std::size_t k = 0; k < group.given.size(); ++k) {
            std::string problem;
            loaded[k] = load_into(*mine[k], files[group.given[k]], request.sun_settings, problem);
            if (loaded[k])
                together.push_back(mine[k].get());
            else
                by_file[group.given[k]] = {false, {}, files[group.given[k]] + ": " + problem};
        }
        for (std::size_t k = 0; k < group.others.size(); ++k) {
            ProgramState& other = *mine[group.given.size() + k];
            std::string problem;
            if (load_into(other, group.others[k].string(), request.sun_settings, problem))
                together.push_back(&other);
        }
        if (group.given.size() == 1 && group.others.empty() && !together.empty())
            find_proposals(*together.front());
        else
            find_proposals_together(together);
        // A flux file passed over is said once in the run, with the first
        // recording whose group's search met it.
        std::string notice;
        for (const ProgramState* state : together)
            if (notice.empty()) notice = state->sun.day.xray.notice;
        for (std::size_t k = 0; k < group.given.size(); ++k) {
            if (!loaded[k]) continue;
            by_file[group.given[k]] = {
                true, lines_of(*mine[k], files[group.given[k]], request.report_lines), notice};
            notice.clear();
        }
        return JobResult{};
    };
    auto deliver = [&](std::size_t job, const JobResult&) {
        for (std::size_t i : groups[job].given) ready[i] = true;
        while (next_file < files.size() && ready[next_file]) {
            JobResult& result = by_file[next_file];
            if (progress) std::fputs("\r\033[K", stderr);
            any_failed = any_failed || !result.ok;
            if (!result.problem.empty()) say_on_stderr(result.problem);
            std::fwrite(result.text.data(), 1, result.text.size(), stdout);
            result = {};
            ++next_file;
            if (progress) std::fprintf(stderr, "%zu of %zu recordings", next_file, files.size());
        }
    };
    run_jobs_in_order(groups.size(), jobs, kWindowPerThread * static_cast<std::size_t>(jobs), work,
                      deliver);
    if (progress) std::fputs("\r\033[K", stderr);
    if (std::fflush(stdout) != 0) return 1;
    return any_failed ? 1 : 0;
}

bool stderr_is_terminal() {
    return ::isatty(STDERR_FILENO) == 1;
}
