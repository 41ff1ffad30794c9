#include "session/level_scale_operation.h"

#include <string>

#include "plot/level_scale.h"

LevelScale next_level_scale(ProgramState& state) {
    LevelScale& scale = state.view.level_scale;
    if (state.loaded.facts.levels.additive) return scale = LevelScale::linear;
    switch (scale) {
        case LevelScale::linear: scale = LevelScale::logarithmic; break;
        case LevelScale::logarithmic:
            scale = state.loaded.facts.levels_in_db ? LevelScale::decibel : LevelScale::linear;
            break;
        case LevelScale::decibel: scale = LevelScale::linear; break;
    }
    return scale;
}

std::string level_scale_message(const ProgramState& state) {
    LevelScale scale = state.view.level_scale;
    if (state.loaded.facts.levels.additive)
        return "Level scale: linear; levels on an additive scale have no logarithm";
    if (scale == LevelScale::linear) return "Level scale: linear";
    std::string message = scale == LevelScale::logarithmic
                              ? "Level scale: logarithmic, levels as Scale reads them"
                              : "Level scale: dB below the day's largest level";
    int hidden = 0;
    for (int i = 0; i <= state.loaded.table.last_index && state.loaded.table.last_index >= 1; ++i)
        if (!scaled_level(scale, state.loaded.table.samples[static_cast<std::size_t>(i)].level))
            ++hidden;
    if (hidden > 0) message += "; " + std::to_string(hidden) + " samples at or below 0 not shown";
    return message;
}
