#include "app/options.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "common/clock_time.h"
#include "common/digits.h"
#include "control/typed_keys.h"
#include "recording/byte_stream.h"
#include "session/sun_operations.h"

namespace {

bool digits(const std::string& text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (!is_digit(text[i])) return false;
    return true;
}

// YYYY-MM-DD of a day of the calendar, split into the start-up answers.
bool read_date(const std::string& text, Options& options) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digits(text, 0, 4) ||
        !digits(text, 5, 2) || !digits(text, 8, 2))
        return false;
    auto number = [&](std::size_t from, std::size_t count) {
        return static_cast<unsigned>(std::stoi(text.substr(from, count)));
    };
    std::chrono::year_month_day date{std::chrono::year{static_cast<int>(number(0, 4))},
                                     std::chrono::month{number(5, 2)},
                                     std::chrono::day{number(8, 2)}};
    if (!date.ok()) return false;
    options.year = text.substr(0, 4);
    options.month = text.substr(5, 2);
    options.day = text.substr(8, 2);
    return true;
}

// HH:MM, 00:00 to 24:00, in minutes after midnight.
std::optional<int> zoom_minutes(const std::string& text) {
    unsigned hours = 0, minutes = 0;
    if (text.size() != 5 || !read_hours_minutes(text, hours, minutes)) return std::nullopt;
    if (hours * 60 + minutes > 24 * 60) return std::nullopt;
    return static_cast<int>(hours * 60 + minutes);
}

// HH:MM-HH:MM, the earlier time first.
bool read_zoom(const std::string& text, Options& options) {
    if (text.size() != 11 || text[5] != '-') return false;
    std::optional<int> first = zoom_minutes(text.substr(0, 5));
    std::optional<int> last = zoom_minutes(text.substr(6));
    if (!first || !last || *first >= *last) return false;
    options.zoom = ZoomSpan{*first, *last, text};
    return true;
}

// A whole number of decimal digits from `least` to `most`.
std::optional<int> whole_number_within(const std::string& text, int least, int most) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < least || value > most) return std::nullopt;
    return value;
}

// The most series --series may name: a file's columns or channels.
constexpr int kMostSeries = 64;

// One option: its name, the name of its value (nullptr for none), and what
// it does; a non-empty result is the fault.
struct OptionRule {
    const char* name;
    const char* value_name;
    std::string (*apply)(Options& options, const std::string& value);
};

const OptionRule kOptionRules[] = {
    {"--help", nullptr,
     [](Options& o, const std::string&) {
         o.action = Action::show_help;
         return std::string();
     }},
    {"-h", nullptr,
     [](Options& o, const std::string&) {
         o.action = Action::show_help;
         return std::string();
     }},
    {"--version", nullptr,
     [](Options& o, const std::string&) {
         o.action = Action::show_version;
         return std::string();
     }},
    {"--png", "OUT.png",
     [](Options& o, const std::string& value) {
         o.action = Action::write_picture;
         o.picture_path = value;
         return std::string();
     }},
    {"--date", "YYYY-MM-DD",
     [](Options& o, const std::string& value) {
         if (read_date(value, o)) return std::string();
         return "--date wants a day of the calendar as YYYY-MM-DD, not '" + value + "'";
     }},
    {"--station", "CODE",
     [](Options& o, const std::string& value) {
         if (!line_typing_item(value)) return "--station cannot take '" + value + "'";
         o.station_id = value;
         return std::string();
     }},
    {"--observer", "CODE",
     [](Options& o, const std::string& value) {
         if (!line_typing_item(value)) return "--observer cannot take '" + value + "'";
         o.observer_id = value;
         return std::string();
     }},
    {"--page", nullptr,
     [](Options& o, const std::string&) {
         o.picture_shape = PictureShape::page;
         return std::string();
     }},
    {"--guides", nullptr,
     [](Options& o, const std::string&) {
         o.guides_on = true;
         return std::string();
     }},
    {"--all-flares", nullptr,
     [](Options& o, const std::string&) {
         o.guides_on = o.every_flare_class = true;
         return std::string();
     }},
    {"--zoom", "HH:MM-HH:MM",
     [](Options& o, const std::string& value) {
         if (read_zoom(value, o)) return std::string();
         return "--zoom wants a span of the day as HH:MM-HH:MM, the earlier time first, not '" +
                value + "'";
     }},
    {"--xray", nullptr,
     [](Options& o, const std::string&) {
         o.guides_on = o.xray = true;
         return std::string();
     }},
    {"--log", nullptr,
     [](Options& o, const std::string&) {
         o.log_scale = true;
         return std::string();
     }},
    {"--xray-file", "FILE",
     [](Options& o, const std::string& value) {
         o.sun_settings.xray_file = value;
         return std::string();
     }},
    {"--flares", "FILE",
     [](Options& o, const std::string& value) {
         o.sun_settings.flare_file = value;
         return std::string();
     }},
    {"--series", "N",
     [](Options& o, const std::string& value) {
         std::optional<int> number = whole_number_within(value, 1, kMostSeries);
         if (!number)
             return "--series wants the place of a series in the file, 1 to 64, not '" + value +
                    "'";
         o.series_number = *number;
         return std::string();
     }},
    {"--receiver", "LAT,LON",
     [](Options& o, const std::string& value) {
         ReceiverPosition position = read_receiver_text(value);
         if (!position.position) return "--receiver: " + position.reason;
         o.sun_settings.receiver_text = value;
         return std::string();
     }},
};

// --jobs: a whole number of threads from 1 to kMostJobs.
constexpr int kMostJobs = 1024;
bool read_jobs(const std::string& text, Options& options) {
    if (text.empty() || text.size() > 4 || !digits(text, 0, text.size())) return false;
    int jobs = std::stoi(text);
    if (jobs < 1 || jobs > kMostJobs) return false;
    options.jobs = jobs;
    return true;
}

const OptionRule kEventsRules[] = {
    {"--events", nullptr,
     [](Options& o, const std::string&) {
         o.action = Action::list_events;
         o.events_named = true;
         return std::string();
     }},
    {"--quiet-span", "DAYS",
     [](Options& o, const std::string& value) {
         std::optional<int> days = whole_number_within(value, 1, kLargestQuietSpan_days);
         if (!days) return "--quiet-span wants a number of days from 1 to 366, not '" + value + "'";
         o.quiet_span_days = *days;
         return std::string();
     }},
    {"--each-flare", nullptr,
     [](Options& o, const std::string&) {
         o.each_flare = true;
         return std::string();
     }},
    {"--each-event", nullptr,
     [](Options& o, const std::string&) {
         o.each_event = true;
         return std::string();
     }},
    {"--paths", nullptr,
     [](Options& o, const std::string&) {
         o.paths = true;
         return std::string();
     }},
    {"--jobs", "N",
     [](Options& o, const std::string& value) {
         if (read_jobs(value, o)) return std::string();
         return "--jobs wants a number of threads from 1 to 1024, not '" + value + "'";
     }},
    {"--report", nullptr,
     [](Options& o, const std::string&) {
         o.report_lines = true;
         return std::string();
     }},
};

// Options that the window takes too.
bool for_window_too(const std::string& name) {
    return name == "--png" || name == "--xray-file" || name == "--receiver" ||
           name == "--observer" || name == "--quiet-span" || name == "--flares" ||
           name == "--series";
}

// The options of several pictures, refused without --png in a sentence of
// their own.
bool is_picture_series_option(const std::string& name) {
    return name == "--each-flare" || name == "--each-event" || name == "--paths";
}

// The faults of the pictures of a folder and of the events' pictures.
std::string picture_series_fault(const Options& o, bool events_options_given) {
    bool into_folder = o.action == Action::write_picture && picture_path_is_folder(o.picture_path);
    bool series = o.each_flare || o.each_event || o.paths;
    if (series && o.action != Action::write_picture)
        return "--each-flare, --each-event and --paths go only with --png";
    if (into_folder && series)
        return "--each-flare, --each-event and --paths want --png OUT.png, not a folder";
    if (o.action == Action::write_picture && !into_folder && events_options_given &&
        !o.report_lines)
        return "--jobs goes only with --events or --png OUTDIR/";
    return {};
}

const OptionRule* rule_named(const std::string& name) {
    for (const OptionRule& rule : kOptionRules)
        if (name == rule.name) return &rule;
    for (const OptionRule& rule : kEventsRules)
        if (name == rule.name) return &rule;
    return nullptr;
}

bool stops_reading(Action action) {
    return action == Action::show_help || action == Action::show_version;
}

// The faults of --events, --jobs and --report that only the whole command line shows.
std::string events_fault(const Options& o, bool picture_options_given, bool events_options_given) {
    if (!o.picture_path.empty() && o.events_named) return "--events and --png go one at a time";
    bool into_folder = o.action == Action::write_picture && picture_path_is_folder(o.picture_path);
    if (o.action != Action::list_events)
        return events_options_given && !(into_folder && !o.report_lines)
                   ? "--jobs and --report go only with --events"
                   : "";
    if (picture_options_given)
        return "--date, --station, --page, --guides, --all-flares, --zoom, --xray and --log go "
               "only "
               "with --png";
    if (o.recordings.empty()) return "--events needs at least one RECORDING";
    return {};
}

// The faults that only the whole command line shows.
std::string whole_line_fault(const Options& o, bool picture_options_given,
                             bool events_options_given) {
    std::string fault = picture_series_fault(o, events_options_given);
    if (fault.empty()) fault = events_fault(o, picture_options_given, events_options_given);
    if (fault.empty() && o.action != Action::write_picture && o.series_number > 0)
        fault = "--series goes only with --png (in the window, K shows the next series)";
    if (!fault.empty() || o.action == Action::list_events) return fault;
    bool into_folder = o.action == Action::write_picture && picture_path_is_folder(o.picture_path);
    if (o.recordings.size() > 1 && !into_folder)
        return "one recording at a time: '" + o.recordings[0] + "' and '" + o.recordings[1] +
               "' were given";
    if (o.action != Action::write_picture && (o.xray || o.log_scale))
        return "--xray and --log go only with --png (in the window, G and L show the same)";
    if (o.action == Action::write_picture && o.recording_name.empty())
        return "--png needs a RECORDING to draw";
    if (o.action != Action::write_picture && picture_options_given)
        return "--date, --station and --page go only with --png (as do --guides, --all-flares "
               "and --zoom)";
    if (!o.recording_name.empty() && !line_typing_file_name(o.recording_name))
        return "the name '" + o.recording_name +
               "' cannot be typed as a recording's name (a control character, a comma "
               "together with a double quote, or more than 255 characters)";
    return {};
}

}  // namespace

ParsedCommandLine parse_command_line(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    bool options_ended = false;
    bool picture_options_given = false;
    bool events_options_given = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (options_ended || argument == "-" || argument.empty() || argument[0] != '-') {
            if (argument.empty()) {
                parsed.error = "the recording's name is empty";
                return parsed;
            }
            if (options.recording_name.empty()) options.recording_name = argument;
            options.recordings.push_back(argument);
            continue;
        }
        if (argument == "--") {
            options_ended = true;
            continue;
        }
        std::size_t equals = argument.find('=');
        std::string name = argument.substr(0, equals);
        const OptionRule* rule = rule_named(name);
        if (!rule) {
            parsed.error = "unknown option '" + argument + "'";
            return parsed;
        }
        std::string value;
        if (rule->value_name) {
            if (equals != std::string::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            }
            if (value.empty()) {
                parsed.error = name + " needs a value: " + name + " " + rule->value_name;
                return parsed;
            }
        } else if (equals != std::string::npos) {
            parsed.error = name + " takes no value";
            return parsed;
        }
        parsed.error = rule->apply(options, value);
        if (!parsed.error.empty()) return parsed;
        if (stops_reading(options.action)) return parsed;
        if (name == "--jobs" || name == "--report")
            events_options_given = true;
        else if (!for_window_too(name) && name != "--events" && !is_picture_series_option(name))
            picture_options_given = true;
    }
    parsed.error = whole_line_fault(options, picture_options_given, events_options_given);
    return parsed;
}

std::string recording_file_problem(const std::string& name) {
    // The reader's own open: what it takes, the load takes.
    RecordingStream stream;
    std::optional<OpenFailure> failure = open_recording(stream, name);
    if (!failure) return {};
    if (failure->not_regular || failure->error_number == EISDIR)
        return "the recording '" + name + "' is not a regular file";
    return "cannot open the recording '" + name + "': " + std::strerror(failure->error_number);
}

std::string help_text() {
    return "Usage: sid-analysis [OPTIONS] [RECORDING]\n"
           "       sid-analysis --png OUT.png [--observer CODE] [--date YYYY-MM-DD]\n"
           "                    [--station CODE] [--page] [--guides] [--all-flares]\n"
           "                    [--zoom HH:MM-HH:MM] [--xray] [--log]\n"
           "                    [--xray-file FILE] [--receiver LAT,LON]\n"
           "                    [--flares FILE] [--series N]\n"
           "                    [--each-flare] [--each-event] [--paths] RECORDING\n"
           "       sid-analysis --png OUTDIR/ [--jobs N] [view options] RECORDING...\n"
           "       sid-analysis --events [--jobs N] [--report] RECORDING...\n"
           "\n"
           "Reads Sudden Ionospheric Disturbance times off a VLF recording and appends\n"
           "them to a report file in the current folder. Without --png it opens the\n"
           "program's window; with a RECORDING, the recording is loaded once the\n"
           "start-up questions are answered, as if N and its name had been typed; the\n"
           "questions that the recording's header answers are not asked, and the\n"
           "observer code, station code and frequency of the last run are offered\n"
           "(kept in $XDG_CONFIG_HOME/sid-analysis/settings, by default\n"
           "~/.config/sid-analysis/settings).\n"
           "\n"
           "Options:\n"
           "  --observer CODE    the observer code; that start-up question is not asked\n"
           "  --png OUT.png      draw the main screen with RECORDING plotted into a PNG\n"
           "                     picture, without a window, and end; 640 x 480, the\n"
           "                     proportions the window shows\n"
           "  --date YYYY-MM-DD  with --png: the year, month and day of the picture\n"
           "  --station CODE     with --png: the station code of the picture\n"
           "  --page             with --png: the bare 640 x 350 page instead\n"
           "  --guides           with --png: the guides on, as G turns them on: hour ticks,\n"
           "                     and the day's flares when their list lies beside the\n"
           "                     recording or in the current folder\n"
           "  --all-flares       with --png: the guides with the flares of every class (A)\n"
           "  --zoom HH:MM-HH:MM with --png: the plot zoomed, as + zooms it around the\n"
           "                     cursor, to the narrowest span that shows those times\n"
           "  --xray             with --png: the guides with the day's X-ray flux strip;\n"
           "                     the flux found and the clock check go to stderr\n"
           "  --log              with --png: the logarithmic level scale (L)\n"
           "  --xray-file FILE   the X-ray flux file to show, whatever its name\n"
           "  --receiver LAT,LON the receiver's position for the path's daylight, when\n"
           "                     the recording's header gives none (36.83,10.14)\n"
           "  --flares FILE      the flare list to show and to match events and the\n"
           "                     quiet-day curve with, whatever its name: the day's\n"
           "                     edited event list, the yearly X-ray flare report or a\n"
           "                     CSV list (else they are looked for beside the recording\n"
           "                     and in the current folder, a CSV list by a name that\n"
           "                     holds 'flare' and ends in '.csv')\n"
           "  --series N         with --png: the file's Nth series (its columns after a\n"
           "                     time, a receiver's channels and their phases), as K\n"
           "                     steps to it in the window\n"
           "  --quiet-span DAYS  the quiet-day curve's days on either side of the loaded\n"
           "                     one (default 7), in the window and in the picture\n"
           "  --each-flare       with --png OUT.png: also one zoomed picture around each\n"
           "                     listed flare of the day, OUT_HHMM.png (its begin time)\n"
           "  --each-event       with --png OUT.png: also one zoomed picture around each\n"
           "                     event the finder proposes, OUT_HHMM.png\n"
           "  --paths            with --png OUT.png: the page of every path recorded on\n"
           "                     the loaded date instead of the main screen\n"
           "  --png OUTDIR/      (a folder, ending in /) one picture per RECORDING into\n"
           "                     it, named after each; --jobs N draws N at once\n"
           "  --events           list the events the finder proposes in each RECORDING as\n"
           "                     CSV lines (file,station,date,begin,max,end,importance,\n"
           "                     definiteness,flare), without a window; the recordings\n"
           "                     are read in parallel and printed in the order given\n"
           "  --jobs N           with --events: read on N threads (default: one per core)\n"
           "  --report           with --events: the report lines that taking every\n"
           "                     proposal would write, instead of CSV\n"
           "  -h, --help         show this help and end\n"
           "  --version          show the version and end\n"
           "\n"
           "Exit status: 0 after a normal end; 1 when no window can be opened or the\n"
           "display is lost, or a recording of --events cannot be read; 2 when the\n"
           "command line cannot be carried out or the report file cannot be written.\n";
}

std::string version_text() {
    return "sid-analysis " SID_VERSION "\n";
}
