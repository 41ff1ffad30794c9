// Loading a recording into the program state by its name.
#pragma once

#include <functional>
#include <string>

#include "recording/recording_file.h"
#include "session/header_fields.h"
#include "session/state.h"

// What a load did.
struct LoadResult {
    RecordingLoad load;         // the outcome, the reason and the counts
    bool earlier_kept = false;  // a refused dated file left the earlier recording usable
    HeaderTaken taken;          // loaded: the form fields the header filled
    std::string message;        // what row 24 says of it (session/load_message.h)
};

// Loads the named file (as it was typed, in code page 437: looked for by its
// UTF-8 form, then as typed) into the loaded recording's table, with the
// series of the form's station, and puts the name in the file-name field's
// text. A file that loads becomes the loaded recording (LoadedRecording);
// otherwise nothing is loaded any more, unless a dated file is refused
// before anything reached the table: then the earlier recording stays, and
// so does everything of it. A loaded file's header fills the form fields it
// may (take_recording_header). An empty name loads nothing. `stop_requested`
// is asked before each block of the file is read (the outcome is then
// stopped).
LoadResult load_recording(ProgramState& state, const std::string& typed_name,
                          const std::function<bool()>& stop_requested = {});

// The same for a file named as the file system spells it (a name given on
// the command line, a file found in the recording's folder), opened by
// exactly that name; typed_name is the name as the file-name field shows it.
LoadResult load_recording_at(ProgramState& state, const std::string& path,
                             const std::string& typed_name,
                             const std::function<bool()>& stop_requested = {});
