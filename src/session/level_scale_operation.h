// Choosing the plot's level scale: an operation on the view, without keys.
#pragma once

#include "session/state.h"

// The next level scale after the view's: linear, logarithmic, then dB when
// the loaded recording's levels were dB, then linear again; always linear
// for levels on an additive scale (RecordingFacts::levels), which have no
// logarithm. Sets it on the view and returns it.
LevelScale next_level_scale(ProgramState& state);

// "Level scale: logarithmic" and the like, with the samples it cannot show
// (levels at or below zero) counted.
std::string level_scale_message(const ProgramState& state);
