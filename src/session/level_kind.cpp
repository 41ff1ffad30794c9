#include "session/level_kind.h"

bool levels_are_additive(const SampleTable& table, const LevelFacts* facts) {
    if (facts) return facts->additive;
    for (int i = 0; i <= table.last_index && table.last_index >= 1; ++i)
        if (table.samples[static_cast<std::size_t>(i)].level <= 0.0f) return true;
    return false;
}
