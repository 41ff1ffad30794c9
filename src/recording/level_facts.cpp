#include "recording/level_facts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

struct LevelRange {
    double least = std::numeric_limits<double>::infinity();
    double largest = -std::numeric_limits<double>::infinity();
};

LevelRange range_of(std::span<const Sample> samples) {
    LevelRange range;
    for (const Sample& sample : samples) {
        if (!std::isfinite(sample.level)) continue;
        range.least = std::min(range.least, static_cast<double>(sample.level));
        range.largest = std::max(range.largest, static_cast<double>(sample.level));
    }
    return range;
}

// How many hundredths of the range a level lies in from the extreme: 0 for
// the extreme's own hundredth.
struct ExtremeBands {
    double extreme = 0.0;
    double band = 0.0;
    bool at_top = true;

    double distance(float level) const {
        return at_top ? extreme - static_cast<double>(level) : static_cast<double>(level) - extreme;
    }
    bool in_extreme_band(float level) const {
        return std::isfinite(level) && distance(level) < band;
    }
    // Near the extreme: within the bands the pile-up is compared with.
    bool near_extreme(float level) const {
        return std::isfinite(level) && distance(level) < band * (kClipBandsCompared + 1);
    }
};

bool piles_up(std::span<const Sample> samples, const ExtremeBands& bands) {
    std::array<int64_t, kClipBandsCompared + 1> counts{};
    for (const Sample& sample : samples) {
        if (!std::isfinite(sample.level)) continue;
        double place = std::floor(bands.distance(sample.level) / bands.band);
        if (place >= 0.0 && place <= kClipBandsCompared) ++counts[static_cast<std::size_t>(place)];
    }
    int64_t fullest_further = *std::max_element(counts.begin() + 1, counts.end());
    double share = static_cast<double>(counts[0]) / static_cast<double>(samples.size());
    return share >= kClippedShare &&
           static_cast<double>(counts[0]) > kClipPileUp * static_cast<double>(fullest_further);
}

// The runs in the extreme band, short breaks joined, short stretches dropped.
void add_stretches(std::span<const Sample> samples, const ExtremeBands& bands,
                   std::vector<ClippedStretch>& stretches) {
    const int count = static_cast<int>(samples.size());
    std::vector<ClippedStretch> runs;
    for (int i = 0; i < count;) {
        if (!bands.in_extreme_band(samples[i].level)) {
            ++i;
            continue;
        }
        int end = i;
        while (end + 1 < count && bands.in_extreme_band(samples[end + 1].level)) ++end;
        runs.push_back({static_cast<int16_t>(i), static_cast<int16_t>(end), bands.at_top});
        i = end + 1;
    }
    // A signal that comes up to the limit hovers about it before and after it
    // holds there: a break shorter than a tenth of the longer side, and near
    // the extreme throughout, joins, again as long as the stretches so
    // joined join more.
    auto length = [](const ClippedStretch& s) { return s.last_index - s.first_index + 1; };
    auto hovers = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            if (!bands.near_extreme(samples[static_cast<std::size_t>(i)].level)) return false;
        return true;
    };
    std::vector<ClippedStretch> joined = std::move(runs);
    for (std::size_t before = 0; before != joined.size();) {
        before = joined.size();
        std::vector<ClippedStretch> pass;
        for (const ClippedStretch& run : joined) {
            if (!pass.empty()) {
                ClippedStretch& last = pass.back();
                int longest_break = std::max(kShortestClip_samples,
                                             std::max(length(last), length(run)) / kClipJoinShare);
                if (run.first_index - last.last_index - 1 < longest_break &&
                    hovers(last.last_index + 1, run.first_index)) {
                    last.last_index = run.last_index;
                    continue;
                }
            }
            pass.push_back(run);
        }
        joined = std::move(pass);
    }
    for (const ClippedStretch& stretch : joined)
        if (length(stretch) >= kShortestClip_samples) stretches.push_back(stretch);
}

}  // namespace

bool levels_additive(std::span<const Sample> samples, bool said_additive) {
    if (said_additive) return true;
    return std::any_of(samples.begin(), samples.end(),
                       [](const Sample& sample) { return sample.level <= 0.0f; });
}

std::vector<ClippedStretch> clipped_stretches(std::span<const Sample> samples) {
    std::vector<ClippedStretch> stretches;
    if (samples.empty() || samples.size() > static_cast<std::size_t>(kSampleCapacity))
        return stretches;
    LevelRange range = range_of(samples);
    if (!(range.largest > range.least)) return stretches;
    double band = (range.largest - range.least) / kClipBands;
    for (bool at_top : {true, false}) {
        ExtremeBands bands{at_top ? range.largest : range.least, band, at_top};
        if (piles_up(samples, bands)) add_stretches(samples, bands, stretches);
    }
    std::sort(stretches.begin(), stretches.end(),
              [](const ClippedStretch& a, const ClippedStretch& b) {
                  return a.first_index < b.first_index;
              });
    return stretches;
}
