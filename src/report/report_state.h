// Where the report of this run stands.
#pragma once

#include <cstdint>

// 0 nothing written this run; 1 an entry is due in a file that has no header
// of this run yet (the run's first file, or another one after the observer
// or station code changed), so the header goes before it; 2 the entry's file
// has this run's header; 3 run ending (end marker due).
using ReportState = int16_t;
