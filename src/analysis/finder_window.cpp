#include "analysis/finder_window.h"

#include <algorithm>
#include <cmath>

namespace {

// A dawn or dusk change must pass the day's cell-to-cell noise this many
// times: a mean over kTransitionHalf_min of noise alone moves by a few
// tenths of it, the terminator by tens of times.
constexpr double kMinTransition_noise = 20.0;

// The searched part of a span must hold at least this much of the day.
constexpr double kMinSpan_min = 10.0;

struct PrefixSums {
    std::vector<double> sum;
    std::vector<int> count;
};

PrefixSums prefix_sums_of(const LevelGrid& grid) {
    PrefixSums sums{std::vector<double>(grid.size() + 1, 0.0),
                    std::vector<int>(grid.size() + 1, 0)};
    for (int i = 0; i < grid.size(); ++i) {
        bool has = grid.has(i);
        sums.sum[i + 1] = sums.sum[i] + (has ? grid.level_db[i] : 0.0);
        sums.count[i + 1] = sums.count[i] + (has ? 1 : 0);
    }
    return sums;
}

// The change of the mean level from the half window before cell i to the
// half window from it; 0 when either half is mostly empty.
std::vector<double> level_changes_of(const LevelGrid& grid, const std::vector<bool>& switched) {
    PrefixSums sums = prefix_sums_of(grid);
    std::vector<int> switches(grid.size() + 1, 0);
    for (int i = 0; i < grid.size(); ++i)
        switches[i + 1] = switches[i] + (i < int(switched.size()) && switched[i] ? 1 : 0);
    int half = grid.cells_of_minutes(kTransitionHalf_min);
    std::vector<double> change(grid.size(), 0.0);
    for (int i = half; i + half <= grid.size(); ++i) {
        int before = sums.count[i] - sums.count[i - half];
        int after = sums.count[i + half] - sums.count[i];
        if (2 * before < half || 2 * after < half) continue;
        if (switches[i + half] - switches[i - half + 1] > 0) continue;
        change[i] = (sums.sum[i + half] - sums.sum[i]) / after -
                    (sums.sum[i] - sums.sum[i - half]) / before;
    }
    return change;
}

int largest_change_cell(const std::vector<double>& change, int away_from, int min_distance) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(change.size()); ++i) {
        if (away_from >= 0 && std::abs(i - away_from) < min_distance) continue;
        if (best < 0 || std::fabs(change[i]) > std::fabs(change[best])) best = i;
    }
    return best;
}

void add_span(SearchHours& hours, const LevelGrid& grid, int first, int last) {
    first = std::max(0, first);
    last = std::min(grid.size(), last);
    if (last - first >= grid.cells_of_minutes(kMinSpan_min)) hours.spans.push_back({first, last});
}

bool add_dawn_to_dusk(SearchHours& hours, const LevelGrid& grid, double noise_db,
                      const std::vector<bool>& switched) {
    std::vector<double> change = level_changes_of(grid, switched);
    int min_distance = grid.cells_of_minutes(kMinDaylight_h * 60.0);
    int first = largest_change_cell(change, -1, 0);
    int second = first < 0 ? -1 : largest_change_cell(change, first, min_distance);
    if (second < 0) return false;
    double needed_db = kMinTransition_noise * noise_db;
    if (!(std::fabs(change[first]) > needed_db && std::fabs(change[second]) > needed_db))
        return false;
    int half = grid.cells_of_minutes(kTransitionHalf_min);
    add_span(hours, grid, std::min(first, second) + half, std::max(first, second) - half);
    return !hours.spans.empty();
}

// Sunlit spans that overlap or touch become one, in time order.
void merge_overlaps(std::vector<CellSpan>& spans) {
    std::sort(spans.begin(), spans.end(),
              [](const CellSpan& a, const CellSpan& b) { return a.first < b.first; });
    std::vector<CellSpan> merged;
    for (const CellSpan& span : spans) {
        if (!merged.empty() && span.first <= merged.back().last)
            merged.back().last = std::max(merged.back().last, span.last);
        else
            merged.push_back(span);
    }
    spans = merged;
}

}  // namespace

bool in_spans(const std::vector<CellSpan>& spans, int cell) {
    for (const CellSpan& span : spans)
        if (cell >= span.first && cell < span.last) return true;
    return false;
}

SearchHours search_hours_of(const LevelGrid& grid, const std::vector<HoursSpan>& sunlit,
                            double noise_db, const std::vector<bool>& switched,
                            const std::vector<HoursSpan>& part_sunlit) {
    SearchHours hours;
    if (grid.used_samples < 2) return hours;
    if (!sunlit.empty() || !part_sunlit.empty()) {
        hours.reason = SearchReason::sunlit_hours;
        for (const HoursSpan& span : sunlit) {
            if (!(span.end_h > span.begin_h)) continue;
            int first = grid.cell_of_hours(span.begin_h + kAfterSunlitBegin_min / 60.0);
            int last = grid.cell_of_hours(span.end_h - kBeforeSunlitEnd_min / 60.0) + 1;
            add_span(hours, grid, first, last);
        }
        merge_overlaps(hours.spans);
        hours.whole = hours.spans;
        SearchHours part;
        for (const HoursSpan& span : part_sunlit) {
            if (!(span.end_h > span.begin_h)) continue;
            add_span(part, grid, grid.cell_of_hours(span.begin_h),
                     grid.cell_of_hours(span.end_h) + 1);
        }
        for (const HoursSpan& span : sunlit) {
            if (!(span.end_h > span.begin_h)) continue;
            add_span(part, grid, grid.cell_of_hours(span.begin_h),
                     grid.cell_of_hours(span.end_h) + 1);
        }
        hours.spans.insert(hours.spans.end(), part.spans.begin(), part.spans.end());
        merge_overlaps(hours.spans);
        return hours;
    }
    hours.reason = SearchReason::dawn_dusk_changes;
    if (!add_dawn_to_dusk(hours, grid, noise_db, switched)) {
        hours.reason = SearchReason::whole_day_no_changes;
        add_span(hours, grid, 0, grid.size());
    }
    hours.whole = hours.spans;
    return hours;
}
