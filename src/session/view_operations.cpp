// The closer look's operations on the view settings and the cursor.
#include "session/view_operations.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "plot/plot_span.h"
#include "session/view_inputs.h"

namespace {

// The hour the cursor goes to for a flare: its max, else its begin.
std::optional<double> flare_target_h(const Flare& flare) {
    if (flare.max) return flare.max->hours;
    if (flare.begin) return flare.begin->hours;
    return std::nullopt;
}

}  // namespace

ZoomOutcome zoom_in(ProgramState& state) {
    if (state.loaded.table.last_index < 1) return ZoomOutcome::nothing_loaded;
    return zoom_in(state.view, state.loaded.table) ? ZoomOutcome::changed : ZoomOutcome::at_limit;
}

ZoomOutcome zoom_out(ProgramState& state) {
    bool widened = zoom_out(state.view, state.loaded.table);
    if (state.loaded.table.last_index < 1) return ZoomOutcome::nothing_loaded;
    return widened ? ZoomOutcome::changed : ZoomOutcome::at_limit;
}

DayFlares day_flares(ProgramState& state, bool read_again) {
    std::optional<FlareDate> date = flare_date_of(state.form);
    const std::string& named = state.sun_settings.flare_file;
    LoadedDayKey key =
        day_key(state.loaded, (date ? date_text(*date) : std::string("no date")) + "|" + named);
    FlareCache& cache = state.flares;
    DayFlares result{&cache.day, false};
    if (!read_again && cache.read && cache.key == key) return result;
    cache.read = true;
    cache.key = key;
    if (date) {
        std::vector<std::filesystem::path> folders = {loaded_folder(state.loaded), "."};
        cache.day = read_flare_day(*date, folders, named);
    } else {
        cache.day = FlareDay{};
        cache.day.message = "No flare list: the form's year, month and day are not a date";
    }
    result.was_read = true;
    return result;
}

std::optional<DayFlares> toggle_guides(ProgramState& state) {
    state.view.guides_on = !state.view.guides_on;
    if (!state.view.guides_on) return std::nullopt;
    return day_flares(state, true);
}

bool toggle_flare_classes(ProgramState& state) {
    state.view.every_flare_class = !state.view.every_flare_class;
    return state.view.every_flare_class;
}

FlareStep next_flare_target(ProgramState& state) {
    FlareStep step;
    if (state.loaded.table.last_index < 1) return step;
    step.flares = day_flares(state, false);
    const FlareDay& day = *step.flares.day;
    const SampleTable& table = state.loaded.table;
    std::optional<TimeRange> whole = whole_time_range(table);
    step.kind = FlareStep::Kind::no_time_range;
    if (!whole) return step;
    // The flares shown, with the sample nearest to each one's max, in time order.
    std::vector<std::pair<int16_t, const Flare*>> targets;
    bool left_out_by_class = false;
    for (const Flare& flare : day.flares) {
        std::optional<double> hour = flare_target_h(flare);
        if (!hour || *hour < whole->first_h || *hour > whole->last_h) continue;
        if (!state.view.every_flare_class && !is_c_class_or_above(flare)) {
            left_out_by_class = true;
            continue;
        }
        if (std::optional<int16_t> sample = nearest_sample(table, *whole, *hour))
            targets.push_back({*sample, &flare});
    }
    if (targets.empty()) {
        step.kind = day.source.empty()  ? FlareStep::Kind::no_list
                    : left_out_by_class ? FlareStep::Kind::only_below_c
                                        : FlareStep::Kind::none_in_range;
        return step;
    }
    std::stable_sort(targets.begin(), targets.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto next = std::find_if(targets.begin(), targets.end(),
                             [&](const auto& t) { return t.first > table.cursor_index; });
    if (next == targets.end()) next = targets.begin();  // round again from the first
    step.kind = FlareStep::Kind::found;
    step.sample = next->first;
    step.flare = next->second;
    return step;
}

bool step_cursor(ProgramState& state, bool towards_later) {
    SampleTable& table = state.loaded.table;
    if (!(towards_later ? cursor_can_move_right(table) : cursor_can_move_left(table))) return false;
    int16_t step = towards_later ? table.cursor_step : static_cast<int16_t>(-table.cursor_step);
    table.cursor_index = static_cast<int16_t>(table.cursor_index + step);
    return true;
}

void put_cursor(ProgramState& state, int16_t sample) {
    state.loaded.table.cursor_index = sample;
}
