// The screen's half of a typed field's entry: the question at the field's
// place and the value shown there. What the typed text becomes is the
// form's entry rules' (session/form_entry.h).
#pragma once

#include <string>

#include "screen/display.h"
#include "screen/field_places.h"

// Blanks the field's place, asks there ("? " and an editable line, which
// starts out holding `offered`, a remembered answer: Enter takes it, typing
// replaces it, an editing key edits it, Esc empties it) and stores the typed
// line's item in typed. Throws SessionClosed when the session ends.
void ask_at_field(Display& display, Field field, std::string& typed,
                  const std::string& offered = {});

// Shows the value the rules made of the answer where it was asked for: the
// field's place blanked, then the value.
void show_entered_value(Display& display, Field field, const std::string& value);

// Shows a value at the field's place as its entry shows the value it took:
// the blank cells, then the value.
void show_field_value(Display& display, Field field, const std::string& value);
