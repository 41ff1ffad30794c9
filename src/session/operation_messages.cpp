// The words of the form's and the view's outcomes.
#include "session/operation_messages.h"

#include <algorithm>
#include <optional>

#include "common/visible_text.h"

namespace {

std::string time_or_missing(const std::optional<FlareTime>& time) {
    return time ? time->text : std::string("////");
}

std::string flare_line(const Flare& flare, const std::string& source) {
    return "Flare " + flare.class_text + ": begin " + time_or_missing(flare.begin) + ", max " +
           time_or_missing(flare.max) + ", end " + time_or_missing(flare.end) + " (" + source + ")";
}

}  // namespace

std::string completion_message(const EventCompletion& done) {
    const std::string& file = done.record.report_file;
    if (done.kind == EventCompletion::Kind::name_refused)
        return "Entry not written: the report file name " + visible_text(file) + " holds " +
               (done.name_fault == ReportNameFault::path_separator ? "a /"
                                                                   : "a control character") +
               ". Change O or S.";
    if (done.kind != EventCompletion::Kind::written) return {};
    if (done.to_another_file)
        return "Observer or station changed: entry written to " + file + " with its own header.";
    // A date part kept as typed goes into every entry's date code.
    if (done.date_as_typed)
        return "Entry written to " + file + " with date code " + done.record.date_code +
               " as typed: T reviews it.";
    return "Entry written to " + file;
}

std::string zoom_message(ZoomOutcome outcome, bool inwards) {
    switch (outcome) {
        case ZoomOutcome::changed: return {};
        case ZoomOutcome::at_limit:
            return inwards ? "The plot shows its narrowest span already (about 30 minutes)"
                           : "The plot shows the whole recording already";
        case ZoomOutcome::nothing_loaded: return inwards ? nothing_loaded_message() : "";
    }
    return {};
}

std::string flare_classes_message(bool every_class) {
    return every_class ? "Flares of every class are shown" : "Flares below class C are left out";
}

std::string flare_list_message(const ProgramState& state) {
    const FlareDay& day = state.flares.day;
    std::string message = day.message;
    if (state.view.every_flare_class) return message;
    long hidden = std::count_if(day.flares.begin(), day.flares.end(),
                                [](const Flare& f) { return !is_c_class_or_above(f); });
    if (hidden > 0) message += "; " + std::to_string(hidden) + " below class C left out";
    return message;
}

std::string flare_step_message(const FlareStep& step) {
    const FlareDay* day = step.flares.day;
    switch (step.kind) {
        case FlareStep::Kind::found: return flare_line(*step.flare, day->source);
        case FlareStep::Kind::nothing_loaded: return nothing_loaded_message();
        case FlareStep::Kind::no_time_range: return {};
        case FlareStep::Kind::no_list: return day->message;
        case FlareStep::Kind::only_below_c:
            return "Only flares below class C fall within the recording (A shows them)";
        case FlareStep::Kind::none_in_range:
            return "No flare of " + day->source + " falls within the recording";
    }
    return {};
}

std::string nothing_loaded_message() {
    return "No recording is loaded: N loads one";
}
