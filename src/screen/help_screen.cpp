#include "screen/screen.h"

// Not built yet.
void show_help_screen(Display&) {}
