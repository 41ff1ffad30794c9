#include "window/page_view.h"

#include "screen/canvas.h"

namespace {

// For each of `output` pixels, the one of `page` pixels under its middle;
// and for each page pixel, the output pixels (from `offset`) that show it.
void map_axis(int page, int output, int offset, std::vector<int>& page_of,
              std::vector<OutputSpan>& spans) {
    page_of.resize(static_cast<std::size_t>(output > 0 ? output : 0));
    spans.assign(static_cast<std::size_t>(page), OutputSpan{});
    for (int o = 0; o < output; ++o) {
        int p = static_cast<int>((2LL * o + 1) * page / (2LL * output));
        page_of[static_cast<std::size_t>(o)] = p;
        OutputSpan& span = spans[static_cast<std::size_t>(p)];
        if (span.end == span.first) span.first = offset + o;
        span.end = offset + o + 1;
    }
}

}  // namespace

PageView page_view_of(int output_w, int output_h) {
    PageView view;
    view.area = page_area_in(output_w, output_h);
    map_axis(kPageHeight_px, view.area.h, view.area.y, view.page_row_of, view.rows);
    map_axis(kPageWidth_px, view.area.w, view.area.x, view.page_column_of, view.columns);
    return view;
}
