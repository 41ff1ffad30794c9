// Level jumps in a day's minutes: a receiver's gain change or restart moves
// the rest of the day by a fixed amount, which the quiet-day curve evens out.
#pragma once

#include <array>

#include "analysis/quiet_day_minutes.h"

// What makes a change between minutes a jump, each explained in
// docs/quiet-day.md.
inline constexpr float kJumpSpreads = 10.0f;     // a jump exceeds this many robust spreads
                                                 // of the minute-to-minute changes
inline constexpr float kSmallestJump_db = 1.0f;  // and at least this much (levels in dB)
inline constexpr int kLongestJump_min = 2;       // and happens within this many minutes
inline constexpr float kJumpCalmShare = 0.25f;   // with neighbouring changes below this
                                                 // share of it
inline constexpr int kJumpCalm_min = 10;         // over this many minutes on each side
inline constexpr int kJumpHold_min = 15;         // and holds: lines fitted to this many
                                                 // minutes on each side are offset by it

// Evens out the level jumps of a day's minutes in place (see
// docs/quiet-day.md: a change between adjacent minutes far beyond the day's
// own spread of such changes, within kLongestJump_min minutes, calm around
// it and held afterwards): the rest of the day is moved back by the jump,
// and what each minute was moved by is added to evened_db. A jump is at
// least smallest_jump in the levels' units (kSmallestJump_db for levels in
// dB). Returns how many it evened out.
int even_out_jumps(std::array<float, kMinutesOfDay>& level_db,
                   std::array<float, kMinutesOfDay>& evened_db,
                   float smallest_jump = kSmallestJump_db);
