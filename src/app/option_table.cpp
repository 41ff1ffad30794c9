#include "app/option_table.h"

#include <chrono>
#include <optional>
#include <string_view>

#include "common/clock_time.h"
#include "common/digits.h"
#include "control/typed_keys.h"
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

// --jobs: a whole number of threads from 1 to kMostJobs.
constexpr int kMostJobs = 1024;

// The most series --series may name: a file's columns or channels.
constexpr int kMostSeries = 64;

// An answer to a start-up question (the observer's or station's code),
// which must be one a typed line can give.
std::string typed_answer(std::string& answer, const char* option, const std::string& value) {
    if (!line_typing_item(value)) return std::string(option) + " cannot take '" + value + "'";
    answer = value;
    return {};
}

// A whole number of days, threads, ... from 1 to `most`.
std::string take_count(int& count, const std::string& value, int most, const char* option,
                       const char* things) {
    std::optional<int> number = whole_number_within(value, 1, most);
    if (!number)
        return std::string(option) + " wants a number of " + things + " from 1 to " +
               std::to_string(most) + ", not '" + value + "'";
    count = *number;
    return {};
}

// An option without a value that turns the flags on.
template <bool Options::*... flags>
std::string set_flags(Options& o, const std::string&) {
    ((o.*flags = true), ...);
    return {};
}

// --events: the listing, which a later --png does not undo.
std::string choose_listing(Options& o, const std::string&) {
    o.action = Action::list_events;
    o.events_named = true;
    return {};
}

// An option without a value that chooses what the run does.
template <Action action>
std::string set_action(Options& o, const std::string&) {
    o.action = action;
    return {};
}

using enum OptionUse;

// In the order of --help.
const OptionRule kOptionRules[] = {
    {"--observer", nullptr, "CODE", window_too,
     [](Options& o, const std::string& value) {
         return typed_answer(o.observer_id, "--observer", value);
     },
     "the observer code; that start-up question is not asked", 1},
    {"--png", nullptr, "OUT.png", window_too,
     [](Options& o, const std::string& value) {
         o.action = Action::write_picture;
         o.picture_path = value;
         return std::string();
     },
     "draw the main screen with RECORDING plotted into a PNG\n"
     "picture, without a window, and end; 640 x 480, the\n"
     "proportions the window shows",
     0},
    {"--date", nullptr, "YYYY-MM-DD", picture,
     [](Options& o, const std::string& value) {
         if (read_date(value, o)) return std::string();
         return "--date wants a day of the calendar as YYYY-MM-DD, not '" + value + "'";
     },
     "with --png: the year, month and day of the picture", 1},
    {"--station", nullptr, "CODE", picture,
     [](Options& o, const std::string& value) {
         return typed_answer(o.station_id, "--station", value);
     },
     "with --png: the station code of the picture", 2},
    {"--page", nullptr, nullptr, picture,
     [](Options& o, const std::string&) {
         o.picture_shape = PictureShape::page;
         return std::string();
     },
     "with --png: the bare 640 x 350 page instead", 2},
    {"--guides", nullptr, nullptr, picture, set_flags<&Options::guides_on>,
     "with --png: the guides on, as G turns them on: hour ticks,\n"
     "and the day's flares when their list lies beside the\n"
     "recording or in the current folder",
     2},
    {"--all-flares", nullptr, nullptr, picture,
     set_flags<&Options::guides_on, &Options::every_flare_class>,
     "with --png: the guides with the flares of every class (A)", 2},
    {"--zoom", nullptr, "HH:MM-HH:MM", picture,
     [](Options& o, const std::string& value) {
         if (read_zoom(value, o)) return std::string();
         return "--zoom wants a span of the day as HH:MM-HH:MM, the earlier time first, not '" +
                value + "'";
     },
     "with --png: the plot zoomed, as + zooms it around the\n"
     "cursor, to the narrowest span that shows those times",
     3},
    {"--xray", nullptr, nullptr, picture, set_flags<&Options::guides_on, &Options::xray>,
     "with --png: the guides with the day's X-ray flux strip;\n"
     "the flux found and the clock check go to stderr",
     3},
    {"--log", nullptr, nullptr, picture, set_flags<&Options::log_scale>,
     "with --png: the logarithmic level scale (L)", 3},
    {"--xray-file", nullptr, "FILE", window_too,
     [](Options& o, const std::string& value) {
         o.sun_settings.xray_file = value;
         return std::string();
     },
     "the X-ray flux file to show, whatever its name", 4},
    {"--receiver", nullptr, "LAT,LON", window_too,
     [](Options& o, const std::string& value) {
         ReceiverPosition position = read_receiver_text(value);
         if (!position.position) return "--receiver: " + position.reason;
         o.sun_settings.receiver_text = value;
         return std::string();
     },
     "the receiver's position for the path's daylight, when\n"
     "the recording's header gives none (36.83,10.14)",
     4},
    {"--flares", nullptr, "FILE", window_too,
     [](Options& o, const std::string& value) {
         o.sun_settings.flare_file = value;
         return std::string();
     },
     "the flare list to show and to match events and the\n"
     "quiet-day curve with, whatever its name: the day's\n"
     "edited event list, the yearly X-ray flare report or a\n"
     "CSV list (else they are looked for beside the recording\n"
     "and in the current folder, a CSV list by a name that\n"
     "holds 'flare' and ends in '.csv')",
     5},
    // Refused without --png by the whole line's checks, in a sentence that
    // points to K.
    {"--series", nullptr, "N", window_too,
     [](Options& o, const std::string& value) {
         std::optional<int> number = whole_number_within(value, 1, kMostSeries);
         if (!number)
             return "--series wants the place of a series in the file, 1 to 64, not '" + value +
                    "'";
         o.series_number = *number;
         return std::string();
     },
     "with --png: the file's Nth series (its columns after a\n"
     "time, a receiver's channels and their phases), as K\n"
     "steps to it in the window",
     5},
    {"--quiet-span", nullptr, "DAYS", window_too,
     [](Options& o, const std::string& value) {
         return take_count(o.quiet_span_days, value, kLargestQuietSpan_days, "--quiet-span",
                           "days");
     },
     "the quiet-day curve's days on either side of the loaded\n"
     "one (default 7), in the window and in the picture",
     0},
    {"--each-flare", nullptr, nullptr, series, set_flags<&Options::each_flare>,
     "with --png OUT.png: also one zoomed picture around each\n"
     "listed flare of the day, OUT_HHMM.png (its begin time)",
     6},
    {"--each-event", nullptr, nullptr, series, set_flags<&Options::each_event>,
     "with --png OUT.png: also one zoomed picture around each\n"
     "event the finder proposes, OUT_HHMM.png",
     6},
    {"--paths", nullptr, nullptr, series, set_flags<&Options::paths>,
     "with --png OUT.png: the page of every path recorded on\n"
     "the loaded date instead of the main screen",
     6},
    {"--png", nullptr, "OUTDIR/", window_too, nullptr,
     "(a folder, ending in /) one picture per RECORDING into\n"
     "it, named after each; --jobs N draws N at once",
     0},
    {"--events", nullptr, nullptr, events, choose_listing,
     "list the events the finder proposes in each RECORDING as\n"
     "CSV lines (file,station,date,begin,max,end,importance,\n"
     "definiteness,flare), without a window; the recordings\n"
     "are read in parallel and printed in the order given",
     0},
    {"--jobs", nullptr, "N", listing,
     [](Options& o, const std::string& value) {
         return take_count(o.jobs, value, kMostJobs, "--jobs", "threads");
     },
     "with --events: read on N threads (default: one per core)", 0},
    {"--report", nullptr, nullptr, listing, set_flags<&Options::report_lines>,
     "with --events: the report lines that taking every\n"
     "proposal would write, instead of CSV",
     0},
    {"--help", "-h", nullptr, ends_reading, set_action<Action::show_help>, "show this help and end",
     0},
    {"--version", nullptr, nullptr, ends_reading, set_action<Action::show_version>,
     "show the version and end", 0},
};

constexpr std::size_t kOptionColumn_cells = 19;  // the options' names, then their lines
constexpr std::size_t kSynopsisLines = 6;

// "--zoom HH:MM-HH:MM", "-h, --help".
std::string shown_option(const OptionRule& rule) {
    std::string shown = rule.short_name ? std::string(rule.short_name) + ", " : std::string();
    shown += rule.name;
    if (rule.value_name) shown += std::string(" ") + rule.value_name;
    return shown;
}

// The synopsis of the picture of one recording: its options in brackets,
// on the lines the table gives them.
std::string picture_synopsis() {
    std::string text;
    for (int line = 1; line <= static_cast<int>(kSynopsisLines); ++line) {
        text += line == 1 ? "       sid-analysis --png OUT.png" : "                   ";
        for (const OptionRule& rule : kOptionRules)
            if (rule.synopsis_line == line) text += " [" + shown_option(rule) + "]";
        text += line == static_cast<int>(kSynopsisLines) ? " RECORDING\n" : "\n";
    }
    return text;
}

// The listing's synopsis: its own options in brackets.
std::string listing_synopsis() {
    std::string text = "       sid-analysis --events";
    for (const OptionRule& rule : kOptionRules)
        if (rule.use == OptionUse::listing) text += " [" + shown_option(rule) + "]";
    return text + " RECORDING...\n";
}

// Each option's lines, its name in the first column.
std::string option_lines() {
    std::string text;
    for (const OptionRule& rule : kOptionRules) {
        std::string shown = shown_option(rule);
        std::string first_column =
            shown +
            std::string(kOptionColumn_cells > shown.size() ? kOptionColumn_cells - shown.size() : 1,
                        ' ');
        std::string_view help = rule.help;
        for (bool first = true; !help.empty(); first = false) {
            std::size_t end = help.find('\n');
            text += "  " + (first ? first_column : std::string(kOptionColumn_cells, ' '));
            text += std::string(help.substr(0, end)) + "\n";
            help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
        }
    }
    return text;
}

}  // namespace

std::span<const OptionRule> option_rules() {
    return kOptionRules;
}

std::string help_text() {
    return "Usage: sid-analysis [OPTIONS] [RECORDING]\n" + picture_synopsis() +
           "       sid-analysis --png OUTDIR/ [--jobs N] [view options] RECORDING...\n" +
           listing_synopsis() +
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
           "Options:\n" +
           option_lines() +
           "\n"
           "Exit status: 0 after a normal end; 1 when no window can be opened or the\n"
           "display is lost, or a recording of --events cannot be read; 2 when the\n"
           "command line cannot be carried out or the report file cannot be written.\n";
}
