// The one place where what a load did becomes words: the notes of row 24
// and of the batch picture's standard error, from the outcome, the reason
// and the counts the readers return.
#pragma once

#include <string>
#include <vector>

#include "recording/recording_file.h"
#include "session/form_entry.h"
#include "session/header_fields.h"

// The notes of a load, most important first: row 24 shows as many as fit.
enum class NoteRank {
    refusal,          // why the file was not loaded
    bad_lines,        // lines skipped because they are not samples
    warnings,         // a log's warning lines among the samples, passed over
    unlike_hours,     // number-pair times far beyond the hours of any recording
    outside_day,      // samples left out because they are outside the first 24 hours
    cut_short,        // a clock-time or number-pair file longer than the table or ending mid-sample
    series,           // the series loaded and the others in the file
    header_left_out,  // header values not taken into the form
    form_fields,      // the form fields the header filled
    averaged,         // samples averaged to fit the table
    decibels,         // dB levels made linear
};

struct LoadNote {
    NoteRank rank;
    std::string text;  // one sentence, ending with a full stop
};

// The notes of the recording's load, in rank order; none for stopped.
std::vector<LoadNote> load_notes(const RecordingLoad& load);

// The notes of a load by name: those of the recording's load, "The earlier
// recording stays." when a refused dated file left it, the form fields the
// header filled ("From the file: date, station.") and each header value left
// out ("Station "/.." left out: not letters and digits.", its control
// characters as visible escapes).
std::vector<LoadNote> load_notes(const RecordingLoad& load, bool earlier_kept,
                                 const HeaderTaken& taken);

// The notes that fit one row of 80 characters, joined by blanks, taken in
// rank order; a note that does not fit is left out.
std::string message_of_notes(const std::vector<LoadNote>& notes);

// What row 24 says of the recording's load: the one sentence of a name that
// did not open or a file that could not be read, as it is; otherwise the
// notes that fit (message_of_notes).
std::string load_message(const RecordingLoad& load);

// The same for a load by name, with its notes of the earlier recording and
// the form fields taken.
std::string load_message(const RecordingLoad& load, bool earlier_kept, const HeaderTaken& taken);

// Adds a note in its place in the rank order.
void add_note(std::vector<LoadNote>& notes, LoadNote note);
