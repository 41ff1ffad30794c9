// Program control: start-up, the command loop and the end sequence.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "screen/display.h"
#include "session/load_operation.h"
#include "session/state.h"

// Exit statuses of a run.
constexpr int kExitNormal = 0;
constexpr int kExitNoDisplay = 1;
constexpr int kExitReportFailure = 2;
constexpr int kExitDisplayLost = 1;

// Answers to the start-up questions from outside the screen. With all of
// them empty (the default) start-up asks every question as ever.
struct StartUpAnswers {
    // --observer CODE: taken through the observer rule; that question is not
    // asked. Empty: asked.
    std::string observer_id;
    // The answers of the last run, shown on the line of their question
    // (Enter takes them, typing replaces them). Empty: nothing offered.
    std::string offered_observer_id;
    std::string offered_station_id;
    std::string offered_frequency;
    // When set, the station, frequency, year, month and day that the
    // recording to be loaded names in its header are taken as if the
    // header's load had filled them, and those questions are not asked.
    bool from_recording = false;
};

// What the command line asks of a run beyond the usual start.
struct RunRequest {
    // A recording to load once the start-up questions are answered, exactly
    // as if N and then this name and Enter had been typed: the UTF-8 name is
    // typed in code page 437 where it can be (line_typing_file_name). Empty:
    // none. The caller makes sure that the name can be typed.
    std::string recording_name;
    // The flux file and the receiver position the command line named.
    SunSettings sun_settings{};
    // The start-up answers the command line gives or the last run left.
    StartUpAnswers answers;
    // The recording already read for its header (its name as typed, with
    // the offered station), which start-up and then the N load take instead
    // of reading it again; empty: start-up reads it when its header answers.
    std::shared_ptr<const ReadAhead> read_ahead;
};

// Runs the whole program on the display: start-up, the command loop until Q
// (or until the session is closed), then the end sequence, which closes the
// report with its end marker when an entry was written. Returns the exit
// status: 0, or kExitReportFailure when the report file could not be written.
int run_program(Display& display, const RunRequest& request = {});

// The same with the state supplied by the caller, so that tests can look at
// it afterwards. The state is set to its start-up values first.
int run_program(Display& display, ProgramState& state, const RunRequest& request = {});

// Ends the run when its display has gone (the connection to it was lost),
// as Q would but without the screen: the end marker is appended when an
// entry of this run is in the report, and a failure to write it is reported
// on stderr only. Writes nothing once the end sequence has run. Returns the
// exit status: kExitDisplayLost, or kExitReportFailure when the report could
// not be written.
int end_run_without_display(ProgramState& state);

// The key code a key text is dispatched by: the second character of a
// two-character (extended) key, otherwise the first character with A-Z
// turned into a-z. 0 for an empty text.
int16_t key_code_of(const std::string& key_text);
