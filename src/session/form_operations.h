// Operations on the form: a typed text set into a field through the entry
// rules, and the event completed into the report. None reads a key or draws;
// each returns what happened, and the screen shows it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/report_entry.h"
#include "report/report_file_name.h"
#include "session/event_record.h"
#include "session/form_entry.h"
#include "session/state.h"

// The form's text of a typed field.
std::string& form_value(EventForm& form, Field field);
const std::string& form_value(const EventForm& form, Field field);

// Sets the observer, station, frequency, year, month or day from a typed
// text. When the rules accept the value it is stored, the field no longer
// counts as given by a recording's header, and the derived texts the typing
// commands rebuild are rebuilt: the observer the report file's first name
// form, the station its second form, a part of the date the date code. A
// value the rules refuse changes nothing; the returned entry says which.
FieldEntry set_identity_field(ProgramState& state, Field field, const std::string& typed);

// The three times of an event.
enum class EventTime { begin, end, peak };

// The field of the time.
Field field_of(EventTime which);

// Sets the event's begin, end or peak time from a typed text (times take
// every value the rules give) and marks it entered; the begin and the end
// classify the event's importance again.
FieldEntry set_event_time(ProgramState& state, EventTime which, const std::string& typed);

// Sets the rating from a typed text when the rules accept it.
FieldEntry set_rating(ProgramState& state, const std::string& typed);

// What completing the event did.
struct EventCompletion {
    enum class Kind { times_missing, name_refused, written, report_failed };
    Kind kind = Kind::times_missing;
    std::vector<EventTime> missing;                      // times_missing: the times not entered yet
    ReportNameFault name_fault = ReportNameFault::none;  // name_refused: why
    bool date_as_typed = false;            // written: the date code holds a date part kept as typed
    EventRecord record;                    // written and report_failed: the event as entered
    bool to_another_file = false;          // written: a new file of the run, with its own header
    std::optional<ReportFailure> failure;  // report_failed: why
};

// Completes the event with the rating set: builds its DEF/CODE text, and
// with all three times entered appends the entry to the report file (with
// the run's header first when the file holds no entry of this run yet), adds it to the run's event
// list and clears the times, the rating and their entered marks. A report file name that holds a
// path separator or a control character writes nothing and changes nothing but the DEF/CODE text
// (name_refused): the report goes to the current folder under exactly its name, or not at all. A
// failed write leaves the form as it was and the event in the list as not written.
EventCompletion complete_event(ProgramState& state);
