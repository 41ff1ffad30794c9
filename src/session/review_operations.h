// The review of the current report file: its entries read back, this run's
// marked, and the last entry this run wrote withdrawn on request. Neither
// reads a key nor draws.
#pragma once

#include <string>
#include <vector>

#include "session/event_record.h"
#include "session/state.h"

struct ReviewedEntry {
    std::string line;           // the 74-character report line as the file holds it
    bool this_run = false;      // written by this run
    bool withdrawable = false;  // the last entry this run wrote
};

struct ReportReview {
    std::string file_name;               // the form's report file
    std::string reason;                  // why the file could not be read; empty when it was
    bool exists = true;                  // false: no such file yet
    std::vector<ReviewedEntry> entries;  // in file order
};

// Reads the form's report file and marks the entries this run wrote there
// (matched from the file's end, one line for each of the run's written
// events) and, among them, the last one the run wrote, when it went to this
// file.
ReportReview review_report(const ProgramState& state);

struct Withdrawal {
    enum class Kind {
        withdrawn,
        nothing_to_withdraw,
        not_in_file,
        failed
    } kind = Kind::nothing_to_withdraw;
    std::string reason;  // failed: why the file was not rewritten
    EventRecord record;  // withdrawn: the event taken out
};

// Takes the last entry this run wrote out of its report file, when it went
// to the form's report file: the file is rewritten without its two lines
// (and without the run's header when it was the run's only entry in that
// file), under the appends' lock (rewrite_report_file); the entries of other
// runs stay as they are. The event's times, rating and class go back into
// the form, entered, so that R writes it again once corrected. The run's
// event list and report state follow: with no entry of the run left in the
// file the run writes a header there again before its next one and no end
// marker there at the end.
Withdrawal withdraw_last_entry(ProgramState& state);
