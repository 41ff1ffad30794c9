// How the page is laid onto the window's drawable area: scaled to the
// largest 4:3 rectangle centred in it (page_area_in), each output pixel
// showing the page pixel under its middle, as the 4:3 picture does. The
// window draws only the output pixels of page pixels that changed, so it
// needs, for every page row and column, the output rows and columns that
// show it.
#pragma once

#include <vector>

#include "window/pointer_map.h"

// Output pixels [first, end) along one axis; empty when the page is shrunk
// so far that no output pixel lands on it.
struct OutputSpan {
    int first = 0;
    int end = 0;
};

struct PageView {
    OutputRect area;                  // the page's rectangle in the output
    std::vector<OutputSpan> rows;     // per page row, in output rows
    std::vector<OutputSpan> columns;  // per page column, in output columns
    std::vector<int> page_row_of;     // per output row of the area: the page row it shows
    std::vector<int> page_column_of;  // per output column of the area
};

// The view for a drawable area of this size.
PageView page_view_of(int output_w, int output_h);
