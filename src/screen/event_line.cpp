#include "screen/screen.h"

// Not built yet.
void show_event_line(Display&, const std::string&, const std::string&, const std::string&,
                     const std::string&, const std::string&, const std::string&,
                     const std::string&, const std::string&, const std::string&) {}
