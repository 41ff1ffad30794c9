// sid-analysis [OPTIONS] [RECORDING]: reads the command line, then opens the
// window and runs the program in it, or draws the batch picture, or prints
// the help or the version. Faults of the command line are told on stderr
// before any window opens.
#include <cstdio>
#include <string>
#include <vector>

#include "app/batch_picture.h"
#include "app/events_batch.h"
#include "app/options.h"
#include "app/window_run.h"
#include "common/error_output.h"

namespace {

int print(const std::string& text) {
    bool written = std::fputs(text.c_str(), stdout) >= 0;
    return std::fflush(stdout) == 0 && written ? 0 : kExitUsage;
}

int refuse(const std::string& fault, const char* hint = "") {
    say_on_stderr(fault + hint);
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    ParsedCommandLine parsed = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return refuse(parsed.error, " (see sid-analysis --help)");
    const Options& options = parsed.options;
    // The window's run reads its recording before the window opens, and
    // refuses it there (run_in_window).
    if (!options.recording_name.empty() && options.action == Action::write_picture) {
        std::string problem = recording_file_problem(options.recording_name);
        if (!problem.empty()) return refuse(problem);
    }
    switch (options.action) {
        case Action::show_help: return print(help_text());
        case Action::show_version: return print(version_text());
        case Action::write_picture: return write_batch_picture(options);
        case Action::list_events:
            return list_events({options.recordings, options.jobs, options.report_lines,
                                stderr_is_terminal(), options.sun_settings});
        case Action::open_window: return run_in_window(options);
    }
    return kExitUsage;
}
