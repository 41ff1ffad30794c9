// The program state: every value the program keeps, alive for the whole run.
// Routines take this by reference and update it in place; nobody keeps a copy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flares/flare_day.h"
#include "plot/view_settings.h"
#include "report/report_state.h"
#include "screen/message_row.h"
#include "session/event_record.h"
#include "session/loaded_recording.h"
#include "session/proposal_list.h"
#include "session/sun_state.h"

// The identity fields that hold a value a recording's header gave, not typed
// since: a later recording's header may replace them, as it may a field that
// still holds its start-up default. A value the user typed is never replaced.
struct HeaderMarks {
    bool station_id = false;
    bool frequency = false;
    bool year = false;
    bool month = false;
    bool day = false;
};

struct EventForm {
    // Typed fields; every run starts with them empty.
    std::string observer_id;
    std::string station_id;
    std::string frequency;
    std::string year;
    std::string month;
    std::string day;
    // The text of the file-name field: the name last given to N, loaded or
    // not. It is never a path of the recording (LoadedRecording holds that).
    std::string data_file_name;
    std::string begin_time;
    std::string end_time;
    std::string peak_time;
    std::string rating;
    std::string importance;
    // Derived texts.
    std::string date_code;
    std::string report_file_name;
    std::string frequency_code;
    std::string station_code;
    std::string def_code;
    // Set by B, E and P; cleared together when an entry is written.
    int16_t begin_entered = 0;
    int16_t end_entered = 0;
    int16_t peak_entered = 0;
    HeaderMarks from_header;
};

// The day's flares as last read, and for which recording and day (the key);
// read again when either changes.
struct FlareCache {
    bool read = false;
    LoadedDayKey key;
    FlareDay day;
};

struct QuietDayResult;  // session/quiet_day_operation.h
struct ReadAhead;       // session/load_operation.h

// The quiet-day curve as last sought, and for which recording, station and
// span (the key); sought again when any of them changes.
struct QuietDayCache {
    int span_days = 7;  // days on either side of the loaded one (--quiet-span)
    LoadedDayKey key;
    std::shared_ptr<const QuietDayResult> result;  // nothing until sought
};

struct ProgramState {
    EventForm form;
    // What is loaded: the table plotted, where it was opened from, its header.
    LoadedRecording loaded;
    // A recording read at start-up for its header, which the N load of its
    // name takes instead of reading it again; the first load drops it.
    std::shared_ptr<const ReadAhead> read_ahead;
    ReportState report_state = 0;
    // The report files this run's entries went to, in the order of their
    // first entry: the first holds the run's header, the others (after the
    // observer or station code changed) none.
    std::vector<std::string> report_files;
    // Every event completed this run, in the order entered, written or not.
    std::vector<EventRecord> events;
    // Row 24 may hold a message of the last command ("Entry written to ...",
    // or the load's): the next command blanks it first.
    MessageRow message_row;
    // The closer look at the plot; all off at start-up.
    PlotView view;
    FlareCache flares;
    QuietDayCache quiet_day;
    // The finder's proposals for the loaded recording; they start afresh
    // with each recording loaded.
    ProposalList proposals;
    // The Sun's layers of the closer look: what the user named, and the day
    // worked out from it and the loaded recording's receiver position.
    SunSettings sun_settings;
    // The place of the series the next load asks for (K, --series), instead
    // of the form station's; 0 when none. The load takes it and clears it.
    int64_t series_asked = 0;
    SunCache sun;
};
