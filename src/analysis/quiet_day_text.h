// The sentence that says which days made the quiet-day curve, or why there
// is none, for row 24 and for standard error.
#pragma once

#include <string>
#include <string_view>

#include "analysis/quiet_day.h"

// Row 24 shows code page 437, which has no ellipsis: the screen's form
// writes "..." where standard error's UTF-8 form writes "…".
enum class SummaryForm { screen, stream };

// "Quiet-day curve: 5 of 8 days, 2014-10-19 … 2014-10-31; 10-22, 10-24
// left out (gaps); minutes of flares and disturbances left out: 10-20 95,
// 10-27 310." or, without a curve, "Quiet-day curve: none, only 1 other day
// of NAA within 7 days." (see docs/quiet-day.md for every form). The days
// left out are named by month and day, grouped by reason, and the minutes
// left out of the days used counted by day.
// The screen's form fits in max_columns: when naming them would not fit they
// are counted instead (the minutes in all), and left unsaid when even that
// does not fit; the stream's form names them all. An empty station is not named; a station is
// written as given (the caller makes a file's control characters visible).
std::string quiet_day_summary(const QuietDayCurve& curve, std::string_view station,
                              SummaryForm form, int max_columns = 80);
