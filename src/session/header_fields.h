// The form fields that a loaded recording's header fills.
#pragma once

#include <string>
#include <vector>

#include "recording/recording_header.h"
#include "session/form_entry.h"
#include "session/state.h"

// A header value not taken: it holds characters the field never holds.
struct HeaderValueLeftOut {
    Field field;
    std::string value;  // as the file gives it
};

// What the header gave the form.
struct HeaderTaken {
    std::vector<Field> fields;  // in the order a user types them at start-up
    std::vector<HeaderValueLeftOut> left_out;
};

// Fills the station, frequency, year, month and day fields from what the
// header names, where the field still holds its start-up default or a value
// an earlier header gave: each through its entry rules, as if typed, and
// marked as the header's. Rebuilds the date code and the report file's name
// as the typing commands do. A value is taken only when it is made of the
// characters the field holds (header_field_holds); the others are left out
// and returned.
HeaderTaken take_recording_header(EventForm& form, const RecordingHeader& header);

// What the header names for the field (the station, frequency, year, month
// or day), as the file gives it; empty for the other fields.
std::string header_value(const RecordingHeader& header, Field field);

// Whether the character is one a field may take from a header: letters and
// digits for the station, digits and a point for the frequency, digits for
// the date. Anything else (a path, an escape sequence) would reach the
// report's name or lines from a file nobody checked.
bool header_field_holds(Field field, char c);

// Whether every character of the value is one the field may take from a
// header (header_field_holds).
bool made_of_field_chars(Field field, const std::string& value);
