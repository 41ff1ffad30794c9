// Loading a recording into the program state by its name.
#pragma once

#include <functional>
#include <memory>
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
// UTF-8 form, then as typed; or the state's read ahead of it, see ReadAhead,
// which goes either way) into the loaded recording's table, with the series
// of the form's station, and puts the name in the file-name field's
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

// The file a recording was read from, as the system knows it: a file read
// again since, or replaced, has another stamp.
struct FileStamp {
    unsigned long long device = 0, inode = 0;
    long long size = 0, modified_s = 0, modified_ns = 0;
    bool operator==(const FileStamp&) const = default;
};

// A recording read ahead of its load, for the start-up answers its header
// gives: the N command's load of the same typed name with the same station
// (load_recording) takes it instead of reading the file again, while the
// name still leads to the file that was read, unchanged.
struct ReadAhead {
    std::string typed_name;
    std::string station_id;
    FileStamp stamp;
    RecordingRead read;
};

// Reads the file named as typed, as the load of that name with that station
// would, and keeps the read.
std::shared_ptr<const ReadAhead> read_ahead(const std::string& typed_name,
                                            const std::string& station_id);

// What the read's header names when it would load (empty texts otherwise):
// the values a load of it would offer the form.
RecordingHeader header_if_loaded(const ReadAhead& ahead);
