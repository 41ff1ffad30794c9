// The name of a file failure in the words the observer is shown.
#pragma once

#include <string>

// "Permission denied" for a write-protected file or file system, "Path/File
// access error" when the name is taken by something that is not a plain file
// (a folder, for one), "Path not found" when a folder in the name is missing,
// "Disk full" when the disk or the quota is full, and the system's own text
// for any other error number.
std::string failure_reason_of(int error_number);
