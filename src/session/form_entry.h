// What the entry rules make of a text typed for one of the form's fields:
// the first step (spaces trimmed, upper case), the default of an empty
// answer, the field's normalisation and its acceptance test. Pure functions
// of texts; the screen asks for the text, the operations store the value.
#pragma once

#include <string>

#include "common/form_field.h"

// The value the rules give a typed text, and whether the field takes it; a
// text the field does not take is asked for again.
struct FieldEntry {
    std::string value;
    bool accepted = true;
};

// Applies the field's entry rules to a typed text (the item of the typed
// line). The file name has no rules: its text is taken as it is.
FieldEntry entry_of_typed_text(Field field, const std::string& typed);

// The value an empty answer gives the field ("NXX", "00.0", "1998", ...);
// empty for the file name.
std::string field_default(Field field);
