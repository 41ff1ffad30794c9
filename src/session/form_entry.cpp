// The entry rules of each typed field, as one table.
#include "session/form_entry.h"

#include <cstddef>

#include "common/text.h"
#include "session/field_rules.h"

namespace {

// How one field's typed text becomes its value.
struct EntryRules {
    bool trim_and_upper_case;                 // the first step
    const char* default_value;                // for an empty answer, after the first step
    std::string (*rule)(const std::string&);  // further normalisation, or nullptr
    bool (*accepted)(const std::string&);     // acceptance test, or nullptr
};

// In the order of Field.
constexpr EntryRules kRules[] = {
    {true, "AXX", observer_rule, nullptr},             // observer_id
    {true, "NXX", station_rule, nullptr},              // station_id
    {true, "00.0", nullptr, nullptr},                  // frequency
    {false, "1998", year_rule, nullptr},               // year
    {false, "01", leading_zero_rule, month_accepted},  // month
    {false, "01", leading_zero_rule, day_accepted},    // day
    {false, "", nullptr, nullptr},                     // data_file_name: taken as typed
    {true, "0000", time_rule, nullptr},                // begin_time
    {true, "0000", time_rule, nullptr},                // end_time
    {true, "0000", time_rule, nullptr},                // peak_time
    {false, "0", nullptr, rating_accepted},            // rating
};

const EntryRules& rules_of(Field field) {
    return kRules[static_cast<std::size_t>(field)];
}

}  // namespace

FieldEntry entry_of_typed_text(Field field, const std::string& typed) {
    if (field == Field::data_file_name) return {typed, true};
    const EntryRules& rules = rules_of(field);
    std::string value = typed;
    if (rules.trim_and_upper_case) value = upper_case(trim_spaces(value));
    if (value.empty()) value = rules.default_value;
    if (rules.rule) value = rules.rule(value);
    bool accepted = !rules.accepted || rules.accepted(value);
    return {std::move(value), accepted};
}

std::string field_default(Field field) {
    return rules_of(field).default_value;
}
