// Whether a loaded recording's levels are a signed output (a detector's
// voltage that is mostly below zero) rather than an amplitude: the analyses
// then follow the level by its differences instead of its ratios.
#pragma once

#include "recording/sample_table.h"

// True when any loaded level is at or below zero: an amplitude never is.
bool levels_are_additive(const SampleTable& table);
