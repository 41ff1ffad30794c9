// Whether a loaded recording's levels are a signed output (a detector's
// voltage that is mostly below zero) rather than an amplitude: the analyses
// then follow the level by its differences instead of its ratios.
#pragma once

#include "recording/level_facts.h"
#include "recording/sample_table.h"

// What the loaded recording's facts say (RecordingFacts::levels: a level at
// or below zero as the file gives it, a header in dB, a phase), when they
// are given; else true when any loaded level is at or below zero: an
// amplitude never is.
bool levels_are_additive(const SampleTable& table, const LevelFacts* facts = nullptr);
