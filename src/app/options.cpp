#include "app/options.h"

#include <cerrno>
#include <cstring>

#include "app/option_table.h"
#include "control/typed_keys.h"
#include "recording/byte_stream.h"

namespace {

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
    for (const OptionRule& rule : option_rules())
        if (rule.apply && (name == rule.name || (rule.short_name && name == rule.short_name)))
            return &rule;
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
        if (rule->use == OptionUse::listing) events_options_given = true;
        if (rule->use == OptionUse::picture) picture_options_given = true;
    }
    parsed.error = whole_line_fault(options, picture_options_given, events_options_given);
    return parsed;
}

std::string recording_file_problem(const std::string& name) {
    // The reader's own open: what it takes, the load takes.
    RecordingStream stream;
    std::optional<OpenFailure> failure = open_recording(stream, name);
    if (!failure) return {};
    return recording_open_problem(name, *failure);
}

std::string recording_open_problem(const std::string& name, const OpenFailure& failure) {
    if (failure.not_regular || failure.error_number == EISDIR)
        return "the recording '" + name + "' is not a regular file";
    return "cannot open the recording '" + name + "': " + std::strerror(failure.error_number);
}

std::string version_text() {
    return "sid-analysis " SID_VERSION "\n";
}
