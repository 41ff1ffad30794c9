#include "session/series_step.h"

SeriesStep next_series(const ProgramState& state) {
    SeriesStep step;
    if (!is_loaded(state.loaded)) return step;
    const RecordingFacts& facts = state.loaded.facts;
    step.count = facts.series_count;
    if (step.count < 2) {
        step.kind = SeriesStep::Kind::one_series;
        return step;
    }
    step.kind = SeriesStep::Kind::found;
    step.number = facts.series_number % step.count + 1;
    return step;
}

std::string series_step_message(const SeriesStep& step) {
    switch (step.kind) {
        case SeriesStep::Kind::found: return {};
        case SeriesStep::Kind::nothing_loaded:
            return "No recording is loaded: nothing for K to show.";
        case SeriesStep::Kind::one_series:
            return "The recording holds one series: none other to show.";
    }
    return {};
}
