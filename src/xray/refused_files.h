// The netCDF files whose contained read failed in this run (crashed, took too
// long, too large, refers to another file), known by their identity on the
// disk: such a file is not read again while it stays as it was, so that a
// batch over many recordings beside it does not spend each one's time on
// it, and its failure is told once.
#pragma once

#include <sys/stat.h>

#include <optional>

#include "xray/xray_flux.h"

// The failed read of the file with this status, when one is known.
std::optional<XrayRead> known_refused_read(const struct stat& status);

// Keeps the failed read of the file; true when it was not known before.
bool note_refused_read(const struct stat& status, const XrayRead& read);
