// The typed fields on the screen: each asks at the field's place, hands the
// text to the form's operation and shows what the rules made of it, until
// the field takes a value.
#pragma once

#include "screen/display.h"
#include "screen/field_places.h"
#include "session/form_entry.h"
#include "session/form_operations.h"
#include "session/state.h"

// Asks for the observer, station, frequency, year, month or day until the
// rules accept the answer (set_identity_field). An empty answer gives the
// field's default, never the old value. The first question's line starts out
// holding `offered` (the last run's answer; empty: nothing, as ever).
void ask_identity_field(Display& display, ProgramState& state, Field field,
                        const std::string& offered = {});

// Asks for the begin, end or peak time (set_event_time).
void ask_event_time(Display& display, ProgramState& state, EventTime which);

// Asks for the rating until the rules accept it (set_rating).
void ask_rating(Display& display, ProgramState& state);

// Shows on row 24 what date_warnings says of the form's date, when it says
// anything; row 24 is left alone otherwise.
void show_date_warnings(Display& display, ProgramState& state);
