// Opens one of the program's own modules (the window back end, the netCDF
// reader), or finds its other files: shared objects that alone link a large library, so that a run
// which never needs it never loads it. A module is looked for beside the
// running program (the build folder) and in the program's library folder (an
// installed program), and nowhere else.
#pragma once

#include <string>

// The path of the program's file `file_name` (a module, or the netCDF reader
// process), in the first of the two places that holds it; empty, and why in
// `error`, when neither does.
std::string program_file_path(const char* file_name, std::string& error);

// Opens the module file `file_name` with lazy binding and returns its handle,
// which stays open until the process ends. On failure returns null and says
// why in `error`: the loader's own reason, or that the file is in neither place.
void* open_program_module(const char* file_name, std::string& error);
