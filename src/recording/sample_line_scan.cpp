#include "recording/sample_line_scan.h"

#include <optional>

bool scan_new_date(const char* p, DateMemo& memo) {
    std::optional<CivilDate> date = parse_date(std::string_view(p, sizeof memo.kept));
    if (!date) return false;
    std::memcpy(memo.kept, p, sizeof memo.kept);
    memo.day = day_number(*date);
    memo.valid = true;
    return true;
}
