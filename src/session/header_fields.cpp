// The form fields that a recording's header fills.
#include "session/header_fields.h"

#include <optional>
#include <string>
#include <vector>

#include "session/derived_fields.h"

namespace {

struct HeaderField {
    Field field;
    std::string EventForm::*value;
    bool HeaderMarks::*mark;
    std::string RecordingHeader::*given;
};

// In the order a user types them at start-up.
constexpr HeaderField kHeaderFields[] = {
    {Field::station_id, &EventForm::station_id, &HeaderMarks::station_id,
     &RecordingHeader::station_id},
    {Field::frequency, &EventForm::frequency, &HeaderMarks::frequency, &RecordingHeader::frequency},
    {Field::year, &EventForm::year, &HeaderMarks::year, &RecordingHeader::year},
    {Field::month, &EventForm::month, &HeaderMarks::month, &RecordingHeader::month},
    {Field::day, &EventForm::day, &HeaderMarks::day, &RecordingHeader::day},
};

}  // namespace

std::string header_value(const RecordingHeader& header, Field field) {
    for (const HeaderField& h : kHeaderFields)
        if (h.field == field) return header.*h.given;
    return {};
}

bool made_of_field_chars(Field field, const std::string& value) {
    for (char c : value)
        if (!header_field_holds(field, c)) return false;
    return true;
}

bool header_field_holds(Field field, char c) {
    bool digit = c >= '0' && c <= '9';
    switch (field) {
        case Field::station_id: return digit || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        case Field::frequency: return digit || c == '.';
        default: return digit;
    }
}

HeaderTaken take_recording_header(EventForm& form, const RecordingHeader& header) {
    HeaderTaken taken;
    for (const HeaderField& h : kHeaderFields) {
        const std::string& given = header.*h.given;
        std::string& value = form.*h.value;
        bool& mark = form.from_header.*h.mark;
        if (given.empty() || (!mark && value != field_default(h.field))) continue;
        if (!made_of_field_chars(h.field, given)) {
            taken.left_out.push_back({h.field, given});
            continue;
        }
        FieldEntry typed = entry_of_typed_text(h.field, given);
        if (!typed.accepted) continue;
        value = typed.value;
        mark = true;
        taken.fields.push_back(h.field);
    }
    if (taken.fields.empty()) return taken;
    for (Field field : taken.fields) {
        if (field == Field::station_id) build_report_file_name_second_form(form);
        if (field == Field::year || field == Field::month || field == Field::day)
            build_date_code(form);
    }
    return taken;
}
