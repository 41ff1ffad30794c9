// Several pictures from one command: one zoomed picture around each listed
// flare of the day, and one picture per recording into a folder, drawn in
// parallel.
#pragma once

#include <string>
#include <vector>

#include "app/batch_picture.h"
#include "app/options.h"
#include "flares/flare.h"

// The picture name of an event after the day's picture name: OUT.png and
// 14:02 give OUT_1402.png; a name taken already by an earlier event of the
// same run gets -2, -3 and so on (OUT_1402-2.png).
std::string event_picture_name(const std::string& picture_path, const std::string& hhmm,
                               std::vector<std::string>& taken);

// The span of the day a picture of the flare shows, in minutes: from half
// an hour before its begin to half an hour after its end (its max stands in
// for a missing time), within the day. Nothing for a flare without any time.
std::optional<ZoomSpan> flare_picture_span(const Flare& flare);

// The span a picture of a proposal of the finder shows: from half an hour
// before its begin to half an hour after its end, within the day.
ZoomSpan proposal_picture_span(const Proposal& proposal);

// Writes, with --each-flare, one picture of each flare of the day (of class
// C and above, unless every class is asked for) zoomed to
// flare_picture_span, and with --each-event one of each proposal of the
// finder zoomed to proposal_picture_span, all with the guides on and named
// after the options' picture by the event's begin (event_picture_name); says
// on stderr what each picture shows. Returns 0, or kExitUsage when a
// picture could not be written.
int write_event_pictures(const Options& options, const BatchFound& found);

// The picture names for the recordings in the folder: each recording's file
// name without its last extension, and ".png"; a name that two recordings
// would share gets -2, -3 and so on.
std::vector<std::string> folder_picture_names(const std::string& folder,
                                              const std::vector<std::string>& recordings);

// Writes one picture per recording (the options' recording, then the
// others) into the folder, which is made when it does not exist, drawing
// options.jobs of them at once. The pictures are those that separate runs
// of --png with each name would write, whatever the number of jobs; why one
// was not written goes to stderr in the order of the recordings. Returns 0,
// or kExitUsage when any picture could not be written.
int write_folder_pictures(const Options& options);
