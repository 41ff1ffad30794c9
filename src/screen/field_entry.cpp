#include "screen/screen.h"

// Not built yet: each routine leaves its field as it is.
void enter_observer_id(Display&, std::string&) {}
void enter_station_id(Display&, std::string&) {}
void enter_frequency(Display&, std::string&) {}
void enter_year(Display&, std::string&) {}
void enter_month(Display&, std::string&) {}
void enter_day(Display&, std::string&) {}
void enter_begin_time(Display&, std::string&) {}
void enter_end_time(Display&, std::string&) {}
void enter_peak_time(Display&, std::string&) {}
void enter_rating(Display&, std::string&) {}
