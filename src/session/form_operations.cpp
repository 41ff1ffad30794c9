// The form's operations: typed texts into fields, and the completed event
// into the report and the run's event list.
#include "session/form_operations.h"

#include <algorithm>

#include "report/importance.h"
#include "session/date_warnings.h"
#include "session/derived_fields.h"

namespace {

// What a typed value sets beside itself.
void after_identity_field(EventForm& form, Field field) {
    switch (field) {
        case Field::observer_id: build_report_file_name_first_form(form); return;
        case Field::station_id:
            form.from_header.station_id = false;
            build_report_file_name_second_form(form);
            return;
        case Field::frequency: form.from_header.frequency = false; return;
        case Field::year: form.from_header.year = false; break;
        case Field::month: form.from_header.month = false; break;
        case Field::day: form.from_header.day = false; break;
        default: return;
    }
    build_date_code(form);
}

bool holds_entries_of_this_run(const ProgramState& state, const std::string& file_name) {
    const std::vector<std::string>& files = state.report_files;
    return std::find(files.begin(), files.end(), file_name) != files.end();
}

// Notes the file of an entry just written. True when it is a new one for
// this run after an earlier one: the observer or station code changed, and
// the file got a header of its own.
bool note_report_file(ProgramState& state, const std::string& file_name) {
    if (holds_entries_of_this_run(state, file_name)) return false;
    state.report_files.push_back(file_name);
    return state.report_files.size() > 1;
}

EventRecord record_of(const EventForm& f) {
    return {f.date_code,  f.begin_time, f.end_time, f.peak_time,        f.rating,
            f.importance, f.def_code,   false,      f.report_file_name, f.observer_id};
}

}  // namespace

namespace {

// The field's text in the form, for the form as it is given (const or not).
template <typename Form>
auto& value_in(Form& form, Field field) {
    switch (field) {
        case Field::observer_id: return form.observer_id;
        case Field::station_id: return form.station_id;
        case Field::frequency: return form.frequency;
        case Field::year: return form.year;
        case Field::month: return form.month;
        case Field::day: return form.day;
        case Field::data_file_name: return form.data_file_name;
        case Field::begin_time: return form.begin_time;
        case Field::end_time: return form.end_time;
        case Field::peak_time: return form.peak_time;
        case Field::rating: return form.rating;
    }
    return form.rating;  // not reached: every field has its case
}

}  // namespace

Field field_of(EventTime which) {
    switch (which) {
        case EventTime::begin: return Field::begin_time;
        case EventTime::end: return Field::end_time;
        case EventTime::peak: return Field::peak_time;
    }
    return Field::peak_time;
}

std::string& form_value(EventForm& form, Field field) {
    return value_in(form, field);
}

const std::string& form_value(const EventForm& form, Field field) {
    return value_in(form, field);
}

FieldEntry set_identity_field(ProgramState& state, Field field, const std::string& typed) {
    FieldEntry entry = entry_of_typed_text(field, typed);
    if (!entry.accepted) return entry;
    form_value(state.form, field) = entry.value;
    after_identity_field(state.form, field);
    return entry;
}

FieldEntry set_event_time(ProgramState& state, EventTime which, const std::string& typed) {
    EventForm& f = state.form;
    FieldEntry entry = entry_of_typed_text(field_of(which), typed);
    form_value(f, field_of(which)) = entry.value;
    switch (which) {
        case EventTime::begin: f.begin_entered = 1; break;
        case EventTime::end: f.end_entered = 1; break;
        case EventTime::peak: f.peak_entered = 1; return entry;
    }
    classify_importance(f.begin_time, f.end_time, f.importance);
    return entry;
}

FieldEntry set_rating(ProgramState& state, const std::string& typed) {
    FieldEntry entry = entry_of_typed_text(Field::rating, typed);
    if (entry.accepted) state.form.rating = entry.value;
    return entry;
}

EventCompletion complete_event(ProgramState& state) {
    EventForm& f = state.form;
    EventCompletion done;
    build_def_codes(f);
    if (!f.begin_entered) done.missing.push_back(EventTime::begin);
    if (!f.end_entered) done.missing.push_back(EventTime::end);
    if (!f.peak_entered) done.missing.push_back(EventTime::peak);
    if (!done.missing.empty()) return done;
    done.record = record_of(f);
    done.name_fault = report_file_name_fault(f.report_file_name);
    if (done.name_fault != ReportNameFault::none) {
        done.kind = EventCompletion::Kind::name_refused;
        return done;
    }
    done.date_as_typed = !date_warnings(f).empty();
    // Every file of the run gets the run's header before its first entry of
    // the run, so that each can be sent off as it stands.
    if (state.report_state == 0 || !holds_entries_of_this_run(state, f.report_file_name))
        state.report_state = 1;
    done.failure =
        write_report_entry(state.report_state, f.report_file_name, f.date_code, f.begin_time,
                           f.end_time, f.peak_time, f.importance, f.def_code, f.observer_id);
    done.record.written = !done.failure;
    state.events.push_back(done.record);
    if (done.failure) {
        done.kind = EventCompletion::Kind::report_failed;
        return done;
    }
    done.kind = EventCompletion::Kind::written;
    done.to_another_file = note_report_file(state, f.report_file_name);
    f.peak_entered = f.end_entered = f.begin_entered = 0;
    f.begin_time.clear();
    f.end_time.clear();
    f.peak_time.clear();
    f.rating.clear();
    return done;
}
