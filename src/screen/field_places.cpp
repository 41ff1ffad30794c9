#include "screen/field_places.h"

#include <string>

void blank_field(Display& display, Field field) {
    const FieldPlace& place = place_of(field);
    write_line_at(display, place.row, place.column,
                  std::string(static_cast<std::size_t>(place.blank_cells), ' '));
}

void write_field(Display& display, Field field, const std::string& text) {
    const FieldPlace& place = place_of(field);
    write_line_at(display, place.row, place.column, text);
}
