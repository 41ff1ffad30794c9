#include "common/codes.h"

#include <cmath>

#include "common/numeric_value.h"
#include "common/text.h"

std::string frequency_code_of(const std::string& frequency) {
    return first_chars(whole_number_text(std::trunc(numeric_value(frequency) + 0.5)), 2);
}

std::string station_code_of(const std::string& station_id) {
    return last_chars(station_id, 2);
}
