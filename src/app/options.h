// The command line: sid-analysis [OPTIONS] [RECORDING].
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "picture/png_file.h"
#include "recording/byte_stream.h"
#include "session/sun_state.h"

// Exit status for a command line that cannot be carried out: an unknown
// option, a missing recording, a picture that cannot be made.
constexpr int kExitUsage = 2;

enum class Action { open_window, write_picture, list_events, show_help, show_version };

// A span of the day, HH:MM-HH:MM, in minutes after midnight.
struct ZoomSpan {
    int first_min = 0;
    int last_min = 0;  // after first_min, 1440 at the most
    std::string text;  // as given
};

struct Options {
    Action action = Action::open_window;
    std::string recording_name;  // empty: none given
    std::string picture_path;    // --png
    // Start-up answers for the picture; empty: the question's default.
    std::string year, month, day;  // --date YYYY-MM-DD
    std::string station_id;        // --station CODE
    std::string observer_id;       // --observer CODE: the first start-up answer, also in the window
    PictureShape picture_shape = PictureShape::four_by_three;  // --page: the bare page
    // The view of the picture, set by the keys that set it on the screen.
    bool guides_on = false;          // --guides: G
    bool every_flare_class = false;  // --all-flares: A (and G)
    std::optional<ZoomSpan> zoom;    // --zoom HH:MM-HH:MM: the cursor there and +
    // --events and --png OUTDIR/: every recording named (recording_name is
    // the first), the threads that read them (0: one for each core), report
    // lines or CSV.
    std::vector<std::string> recordings;
    int jobs = 0;               // --jobs N
    bool report_lines = false;  // --report
    bool events_named = false;  // --events was given (a later --png does not undo it)
    bool xray = false;          // --xray: the guides with the flux and the clock said
    bool log_scale = false;     // --log: L (the logarithmic level scale)
    // --xray-file FILE, --receiver LAT,LON and --flares FILE, for the window
    // and the batch modes.
    SunSettings sun_settings;
    int series_number = 0;  // --series N: the file's Nth series in the picture; 0 by station
    // The quiet-day curve's days on either side of the loaded one (--quiet-span DAYS).
    int quiet_span_days = 7;
    // What the picture run writes besides (or instead of) the one picture.
    bool each_flare = false;  // --each-flare: one zoomed picture around each listed flare
    bool each_event = false;  // --each-event: one around each of the finder's proposals
    bool paths = false;       // --paths: the page of every path of the date
};

// True when the picture path names a folder (it ends in "/"): one picture
// per recording is written into it.
inline bool picture_path_is_folder(const std::string& path) {
    return !path.empty() && path.back() == '/';
}

// The most days on either side that --quiet-span takes.
constexpr int kLargestQuietSpan_days = 366;

struct ParsedCommandLine {
    Options options;
    std::string error;  // empty when the command line was understood
};

// Reads the arguments after the program's name. Options and the recording
// may come in any order; "--" ends the options; a value may follow its
// option as the next argument or after "=". --help or --version ends the
// reading (what follows is not looked at); the first fault found is the error.
ParsedCommandLine parse_command_line(const std::vector<std::string>& arguments);

// Why the recording cannot be opened for reading as a regular file, or empty
// when it can: the recording reader's own open (open_recording) decides.
std::string recording_file_problem(const std::string& name);

// The sentence of recording_file_problem for the reader's reason.
std::string recording_open_problem(const std::string& name, const OpenFailure& failure);

// The text of --help and of --version.
std::string help_text();
std::string version_text();
