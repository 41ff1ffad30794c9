// The one place that changes a report file on the disk.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "report/report_entry.h"

// Adds the text to the file of that name, creating it when missing. The text
// goes after what the file holds, except that when one of the file's last 128
// bytes is a Ctrl+Z (0x1A) it starts at the first such byte and overwrites it;
// the file is never shortened. A file that may be written but not read gets
// the text at its end. The whole call holds the file's lock, so runs that
// share a report add their texts one after the other, each whole. On success
// the text (and a new file's name) is on the disk when this returns. On any
// failure the file is put back as it was before the call (a file this call
// created is removed again), and the failure names the reason, the file and
// the text that was not written. Putting back never makes the file longer:
// one that another program shortened meanwhile is left as found, and the
// failure's rollback note says so.
std::optional<ReportFailure> append_to_report_file(const std::string& file_name,
                                                   const std::string& text);

// Rewrites an existing report file under the same lock the appends take, so
// that no run's entry is lost or cut: `rewrite` is given the file's bytes and
// returns its new bytes, or nothing to leave the file as it is. The new bytes
// go to a temporary file in the same folder (with the old file's mode), are
// synced, and are renamed over the name, so that the name always shows a
// whole file, old or new; an append waiting for the lock meanwhile finds the
// new file and goes there. A name that is a symbolic link has the file it
// leads to rewritten, and stays a link. Just before the rename, under the
// lock, the file must still be writable by this run, and as it was read:
// one that another program changed meanwhile is read and rewritten again.
// A file with other names (hard links) is refused, since the rewrite would
// part it from them; so is one that is not a regular file. Temporary files
// of a rewrite that a killed run left beside the file are removed. Returns
// the reason ("Permission denied", "Disk full", "No such file", or the
// refusal) when the file was not rewritten, else empty.
std::string rewrite_report_file(
    const std::string& file_name,
    const std::function<std::optional<std::string>(const std::string& old_bytes)>& rewrite);
