#include "analysis/quiet_day_text.h"

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The reasons a day is left out that the sentence names, in its order.
constexpr std::array<DayVerdict, 2> kNamedReasons = {DayVerdict::too_few_samples, DayVerdict::gaps};

const char* reason_words(DayVerdict verdict) {
    switch (verdict) {
        case DayVerdict::too_few_samples: return "too few samples";
        case DayVerdict::gaps: return "gaps";
        case DayVerdict::used:
        case DayVerdict::outside_span:
        case DayVerdict::loaded_day:
        case DayVerdict::same_date: break;
    }
    return "";
}

std::string date_text(const QuietDate& date, bool with_year) {
    char text[16];
    if (with_year) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    } else {
        std::snprintf(text, sizeof text, "%02d-%02d", date.month, date.day);
    }
    return text;
}

// Columns of a UTF-8 text: its bytes that begin a character.
int columns_of(const std::string& text) {
    int columns = 0;
    for (unsigned char byte : text) columns += (byte & 0xC0) != 0x80 ? 1 : 0;
    return columns;
}

// "10-22, 10-27 left out (flares), 10-25 (gaps)", or with counted days "2
// left out (flares), 1 (gaps)"; empty when no day was left out for a reason
// it names.
std::string left_out_clause(const QuietDayCurve& curve, bool counted) {
    std::string clause;
    for (DayVerdict reason : kNamedReasons) {
        std::vector<std::string> dates;
        for (const DayOutcome& day : curve.days) {
            if (day.verdict == reason) dates.push_back(date_text(day.date, false));
        }
        if (dates.empty()) continue;
        std::string group = counted ? std::to_string(dates.size()) : std::string();
        for (std::size_t i = 0; !counted && i < dates.size(); ++i) {
            group += (i ? ", " : "") + dates[i];
        }
        clause += clause.empty() ? group + " left out (" : ", " + group + " (";
        clause += reason_words(reason);
        clause += ")";
    }
    return clause;
}

// How the minutes left out of the days used are said.
enum class MinutesSaid { by_day, in_all, not_at_all };

// "minutes of flares and disturbances left out: 10-22 305, 10-27 410", or
// "715 minutes left out"; empty when none were.
std::string minutes_clause(const QuietDayCurve& curve, MinutesSaid said) {
    int total = 0;
    std::string by_day;
    for (const DayOutcome& day : curve.days) {
        if (day.verdict != DayVerdict::used || day.minutes_left_out == 0) continue;
        total += day.minutes_left_out;
        by_day += (by_day.empty() ? "" : ", ") + date_text(day.date, false) + " " +
                  std::to_string(day.minutes_left_out);
    }
    if (total == 0 || said == MinutesSaid::not_at_all || !curve.available) return {};
    if (said == MinutesSaid::by_day)
        return "minutes of flares and disturbances left out: " + by_day;
    return std::to_string(total) + " minutes left out";
}

std::string days_word(int count) {
    return count == 1 ? " day" : " days";
}

// What comes after "Quiet-day curve: " and before the days left out.
std::string main_clause(const QuietDayCurve& curve, std::string_view station, SummaryForm form) {
    std::string of_station = station.empty() ? "" : " of " + std::string(station);
    std::string within =
        " within " + std::to_string(curve.options.span_days) + days_word(curve.options.span_days);
    int considered = curve.days_considered, used = curve.days_used;
    if (curve.available) {
        std::string text = std::to_string(used) + " of " + std::to_string(considered) + " days";
        std::vector<QuietDate> used_dates;
        for (const DayOutcome& day : curve.days) {
            if (day.verdict == DayVerdict::used) used_dates.push_back(day.date);
        }
        text += ", " + date_text(used_dates.front(), true);
        if (used_dates.size() > 1) {
            text += form == SummaryForm::screen ? " ... " : " \u2026 ";
            text += date_text(used_dates.back(), true);
        }
        return text;
    }
    if (considered == 0) return "none, no other day" + of_station + within;
    if (considered < curve.options.min_days) {
        return "none, only " + std::to_string(considered) + " other" + days_word(considered) +
               of_station + within;
    }
    return "none, " + std::to_string(used) + " of " + std::to_string(considered) + " days" +
           of_station + " usable, " + std::to_string(curve.options.min_days) + " needed";
}

}  // namespace

std::string quiet_day_summary(const QuietDayCurve& curve, std::string_view station,
                              SummaryForm form, int max_columns) {
    std::string start = "Quiet-day curve: " + main_clause(curve, station, form);
    auto sentence = [&start](const std::string& days, const std::string& minutes) {
        std::string text = start;
        for (const std::string* clause : {&days, &minutes})
            if (!clause->empty()) text += "; " + *clause;
        return text + ".";
    };
    std::string named = left_out_clause(curve, false);
    if (form == SummaryForm::stream)
        return sentence(named, minutes_clause(curve, MinutesSaid::by_day));
    int left_out = 0;
    for (const DayOutcome& day : curve.days) {
        for (DayVerdict reason : kNamedReasons) left_out += day.verdict == reason ? 1 : 0;
    }
    std::string all_days = left_out > 0 ? std::to_string(left_out) + " left out" : std::string();
    // The shorter forms in turn, until one fits: the days named, counted by
    // reason, counted in all, left unsaid; the minutes by day, in all, unsaid.
    const std::pair<std::string, MinutesSaid> kForms[] = {
        {named, MinutesSaid::by_day},
        {named, MinutesSaid::in_all},
        {left_out_clause(curve, true), MinutesSaid::in_all},
        {all_days, MinutesSaid::in_all},
        {named, MinutesSaid::not_at_all},
        {left_out_clause(curve, true), MinutesSaid::not_at_all},
        {all_days, MinutesSaid::not_at_all},
    };
    for (const auto& [days, minutes] : kForms) {
        std::string text = sentence(days, minutes_clause(curve, minutes));
        if (columns_of(text) <= max_columns) return text;
    }
    return start + ".";
}
