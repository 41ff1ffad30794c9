// Where the report of this run stands.
#pragma once

#include <cstdint>

// 0 nothing written this run, 1 first entry due (needs the header),
// 2 header written, 3 run ending (end marker due).
using ReportState = int16_t;
