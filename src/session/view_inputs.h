// What the closer look at the plot takes from the form and the loaded
// recording: the event's marks, the day whose flares are shown, and the name
// of a picture of the screen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "flares/flare.h"
#include "plot/view_settings.h"
#include "session/state.h"

// The begin, end and peak that have been entered since the last report
// entry, where their first four characters are a time HHMM (00:00 to 23:59).
EventMarks event_marks_of(const EventForm& form);

// The form's date: a year of four digits (or two: 70 to 99 in the 1900s,
// else the 2000s), a month from 1 to 12 and a day from 1 to 31; nothing
// when the fields do not give one.
std::optional<FlareDate> flare_date_of(const EventForm& form);

// Where a picture of the screen goes: in the loaded recording's folder,
// named after it and the form's date ("day-clock_20141027.png"; "screen_..."
// in the current folder when nothing is loaded). An existing file is never
// overwritten: "-2", "-3", ... are put before ".png" until the name is free;
// empty when no number up to 999 is.
std::filesystem::path picture_path_for(const EventForm& form, const LoadedRecording& loaded);
