// What a recording's levels are, beyond their values: whether they lie on an
// additive scale, and where the receiver clipped them. Most loggers write an
// amplitude or a power, positive, whose changes are ratios; others write a
// detector's signed voltage, a level in dB or a phase, which may be zero or
// negative and whose changes are differences: such a level cannot be divided
// or have its logarithm taken, and a plot from 0 up leaves most of it out.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "recording/sample_table.h"

// A run of samples held at the day's largest or least level by the
// receiver's range rather than by the signal: its level says only that the
// signal lay beyond it.
struct ClippedStretch {
    int16_t first_index = 0;
    int16_t last_index = 0;  // both included
    bool at_top = true;      // at the day's largest level (in the file's order); else its least
};

struct LevelFacts {
    bool additive = false;  // differences of levels mean something, ratios do not
    // The scaling to 4.9 divided by a negative largest level (every level
    // was negative), which turned the levels' order round: the table's
    // least level is the file's largest.
    bool reversed = false;
    float largest_level = 0.0f;  // the file's largest level, which the table's 4.9 stands for
    std::vector<ClippedStretch> clipped;  // additive levels only, in index order
};

// A level at or below zero makes a recording additive, as does a reader that
// knows it (a phase, a header or column that says dB).
bool levels_additive(std::span<const Sample> samples, bool said_additive);

// The stretches of additive levels that the receiver clipped, from the
// samples as read (before the scaling, which keeps their indices). A day's
// extreme is clipped when the samples pile up against it: the hundredth of
// the day's range next to it holds at least kClippedShare of the samples and
// more than kClipPileUp times as many as any of the kClipBandsCompared
// hundredths further in, as a hard limit piles them up where a peak or a
// plateau thins out towards its edge (a smooth maximum holds 2.4 times as
// many samples in its hundredth as in the next). Its stretches are the runs
// of samples in that hundredth, a run joined to the stretch before it when
// the break is shorter than a kClipJoinShare-th of the longer of the two (or
// kShortestClip_samples) and its samples stay within the hundredths
// compared, and each at least kShortestClip_samples long.
std::vector<ClippedStretch> clipped_stretches(std::span<const Sample> samples);

inline constexpr int kClipBands = 100;           // the day's range cut into hundredths
inline constexpr double kClippedShare = 0.01;    // of the samples, at least, in the extreme band
inline constexpr double kClipPileUp = 4.0;       // times the fullest of the bands compared
inline constexpr int kClipBandsCompared = 4;     // the hundredths next in from the extreme one
inline constexpr int kShortestClip_samples = 3;  // a clipped stretch, and a break that ends one
inline constexpr int kClipJoinShare = 10;        // a break this share of a stretch joins it
