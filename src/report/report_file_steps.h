// The steps of changing a report file on the disk that the appends and the
// rewrites share: the lock, the name checked against the file held, whole
// reads and writes, and syncs. Each gives errno in `error_number` when it fails.
#pragma once

#include <sys/types.h>

#include <string>

// How often a call opens the name again when the file it locked was
// replaced meanwhile: by a failed call that removed the file it created, or
// by a review's rewrite, which renames a new file over the name and may do
// so many times in a row while a call waits. Past this bound the call writes
// to the file it holds.
constexpr int kReopenAttempts = 1000;

// Waits until no other call, in this run or another, is changing the file.
// Where the file system has no such locks the lines are appended all the
// same, as they were before locks existed.
void lock_whole_file(int fd);

// Whether the name still leads to the file we hold: another run's failed
// call may have removed the file it created while we waited for the lock.
bool name_leads_to(const std::string& name, int fd);

// Exactly `length` bytes from `offset`; a file that shrank under us is EIO.
bool read_exactly(int fd, char* data, off_t length, off_t offset, int& error_number);

// One write for the whole text, at the end or at the offset; only the rest
// of a short write is tried again, which either finishes it or tells why it
// stopped.
bool write_all(int fd, const std::string& text, bool at_end, off_t offset, int& error_number);

bool sync_file(int fd, int& error_number);

// A new file's name is only safe on the disk once its folder is synced too.
bool sync_folder_of(const std::string& name, int& error_number);
