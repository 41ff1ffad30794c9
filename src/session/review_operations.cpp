#include "session/review_operations.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "report/report_file.h"
#include "report/report_lines.h"
#include "report/report_review.h"

namespace {

ReportEntryTexts texts_of(const EventRecord& r) {
    return {r.date_code,  r.begin_time, r.end_time,   r.peak_time,
            r.importance, r.def_code,   r.observer_id};
}

// The index in the event list of the last event the run wrote; -1 for none.
int last_written(const ProgramState& state) {
    for (int i = static_cast<int>(state.events.size()) - 1; i >= 0; --i)
        if (state.events[static_cast<std::size_t>(i)].written) return i;
    return -1;
}

int written_count(const ProgramState& state, const std::string& file_name) {
    int count = 0;
    for (const EventRecord& r : state.events) count += r.written && r.report_file == file_name;
    return count;
}

}  // namespace

ReportReview review_report(const ProgramState& state) {
    ReportReview review;
    review.file_name = state.form.report_file_name;
    std::ifstream file(review.file_name, std::ios::binary);
    if (!file) {
        std::error_code error;
        review.exists = std::filesystem::exists(review.file_name, error);
        if (review.exists) review.reason = "the file cannot be read";
        return review;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    for (const std::string& line : report_lines_of(bytes.str())) review.entries.push_back({line});
    // Each of the run's events in this file claims the latest line like it
    // that no later event of the run has claimed.
    int last = last_written(state);
    std::size_t unclaimed = review.entries.size();
    for (int i = static_cast<int>(state.events.size()) - 1; i >= 0; --i) {
        const EventRecord& r = state.events[static_cast<std::size_t>(i)];
        if (!r.written || r.report_file != review.file_name) continue;
        std::string line = report_line(texts_of(r));
        for (std::size_t k = unclaimed; k-- > 0;) {
            if (review.entries[k].line != line) continue;
            review.entries[k].this_run = true;
            review.entries[k].withdrawable = i == last;
            unclaimed = k;
            break;
        }
    }
    return review;
}

Withdrawal withdraw_last_entry(ProgramState& state) {
    Withdrawal done;
    int last = last_written(state);
    if (last < 0) return done;
    EventRecord record = state.events[static_cast<std::size_t>(last)];
    if (record.report_file != state.form.report_file_name) return done;
    // The run's only entry in its file took the run's header with it there.
    bool only_entry = written_count(state, record.report_file) == 1;
    std::string header =
        only_entry ? report_header_lines(record.observer_id, record.date_code) : "";
    std::string entry = report_entry_lines(texts_of(record));
    bool found = false, header_removed = false;
    done.reason = rewrite_report_file(
        record.report_file, [&](const std::string& old_bytes) -> std::optional<std::string> {
            std::optional<std::string> bytes =
                bytes_without_entry(old_bytes, entry, header, header_removed);
            found = bytes.has_value();
            return bytes;
        });
    if (!done.reason.empty()) {
        done.kind = Withdrawal::Kind::failed;
        return done;
    }
    if (!found) {
        done.kind = Withdrawal::Kind::not_in_file;
        return done;
    }
    state.events.erase(state.events.begin() + last);
    if (header_removed) {
        // The file holds nothing of this run any more: no end marker is due
        // there, and a new entry brings the header back.
        std::vector<std::string>& files = state.report_files;
        files.erase(std::remove(files.begin(), files.end(), record.report_file), files.end());
        if (files.empty()) state.report_state = 0;
    }
    EventForm& f = state.form;
    f.begin_time = record.begin_time;
    f.end_time = record.end_time;
    f.peak_time = record.peak_time;
    f.rating = record.rating;
    f.importance = record.importance;
    f.begin_entered = f.end_entered = f.peak_entered = 1;
    done.kind = Withdrawal::Kind::withdrawn;
    done.record = record;
    return done;
}
