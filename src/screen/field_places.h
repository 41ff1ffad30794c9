// Where each typed field stands on the main screen: the cell its value starts
// in and the number of cells blanked there before it is asked for and before
// its value is shown. Every routine that writes or clears a field takes its
// place from this one table.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "common/form_field.h"
#include "screen/display.h"

struct FieldPlace {
    int row = 0;
    int column = 0;
    int blank_cells = 0;
};

inline constexpr std::array<FieldPlace, 11> kFieldPlaces = {{
    {4, 27, 8},    // observer_id
    {5, 26, 5},    // station_id
    {6, 21, 10},   // frequency
    {4, 61, 7},    // year
    {5, 70, 6},    // month
    {6, 55, 8},    // day
    {8, 18, 23},   // data_file_name
    {10, 15, 10},  // begin_time
    {10, 33, 10},  // end_time
    {10, 54, 10},  // peak_time
    {12, 35, 5},   // rating
}};

constexpr const FieldPlace& place_of(Field field) {
    return kFieldPlaces[static_cast<std::size_t>(field)];
}

// Writes the field's blank cells at its place; the text cursor goes to the
// start of the next row, as after every write_line.
void blank_field(Display& display, Field field);

// Writes the text at the field's place, with a line end.
void write_field(Display& display, Field field, const std::string& text);
