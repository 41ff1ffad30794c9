// sid-analysis --events: the finder's proposals for many recordings, as CSV
// lines or as the report lines that accepting each would write, on standard
// output in the order of the recordings.
#pragma once

#include <string>
#include <vector>

#include "session/sun_state.h"

// The CSV header line of the listing, with its line end.
// clock_offset is the receiver's clock on the day minus UT in minutes, one
// decimal (empty when not known); begin_ut, max_ut and end_ut the times with
// it taken out (the recording's times when it is not known); sunlit is
// "all" when the whole path was sunlit at the begin, "part" when only part.
constexpr const char* kEventsCsvHeader =
    "file,station,date,begin,max,end,importance,definiteness,flare,clock_offset,begin_ut,max_ut,"
    "end_ut,sunlit\n";

// What --events is asked for.
struct EventsRequest {
    std::vector<std::string> recordings;
    int jobs = 0;                // threads; 0: one for each core
    bool report_lines = false;   // --report: the report's lines instead of CSV
    bool show_progress = false;  // a progress line on stderr
    SunSettings sun_settings;    // --xray-file and --receiver, for every recording
};

// The lines of one recording as the listing prints them: CSV rows (file,
// station, date YYYY-MM-DD, begin, max and end HHMM, the importance class,
// the suggested definiteness, the matched flare's class or nothing), or the
// report lines, each ending with a line feed. Loads the recording as the N
// command does after a start-up with every answer left to its default, so
// that the header fills the station, frequency and date, and looks for the
// day's flares beside the recording and in the current folder. False, with
// the reason in problem, when the recording cannot be loaded.
bool recording_event_lines(const std::string& recording, bool report_lines,
                           const SunSettings& sun_settings, std::string& lines,
                           std::string& problem);

// Prints the listing: the CSV header (not before report lines), then each
// recording's lines together, in the order given, read on request.jobs
// threads; a recording that cannot be read is named on stderr and the
// others go on. The recordings of one receiver's day among those given (the
// same site, monitor and date in their headers) are searched together: one
// clock, and each path's disturbances witnesses for the others. Returns the
// exit status: 0, or 1 when any failed.
int list_events(const EventsRequest& request);

// True when standard error is a terminal, where the progress line goes.
bool stderr_is_terminal();
