#include "window/surface_page.h"

#include <algorithm>
#include <cstring>

namespace {

// One output row of a span: `count` output pixels from `x`, each the colour
// of the page pixel under it.
void put_pixels(const SDL_Surface* surface, int oy, int x, int count, const int* page_column_of,
                const uint8_t* page_row, const std::array<Uint32, 16>& colours) {
    auto* row = static_cast<Uint8*>(surface->pixels) + oy * surface->pitch;
    int bytes = surface->format->BytesPerPixel;
    if (bytes == 4) {
        auto* out = reinterpret_cast<Uint32*>(row) + x;
        for (int i = 0; i < count; ++i) out[i] = colours[page_row[page_column_of[i]] & 15];
        return;
    }
    for (int i = 0; i < count; ++i) {
        Uint32 colour = colours[page_row[page_column_of[i]] & 15];
        std::memcpy(row + (x + i) * bytes, &colour, static_cast<std::size_t>(bytes));
    }
}

}  // namespace

void SurfacePage::attach(SDL_Surface* surface) {
    surface_ = surface;
    drawn_once_ = false;
    if (!surface_) return;
    view_ = page_view_of(surface_->w, surface_->h);
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        uint32_t rgb = kEgaPalette[i];
        colours_[i] = SDL_MapRGB(surface_->format, static_cast<Uint8>(rgb >> 16),
                                 static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
    }
}

SDL_Rect SurfacePage::draw_row_span(const Canvas& canvas, int y, int left, int right) {
    const OutputSpan& rows = view_.rows[static_cast<std::size_t>(y)];
    // The output columns whose page column lies in [left, right].
    const std::vector<int>& column_of = view_.page_column_of;
    auto first = std::lower_bound(column_of.begin(), column_of.end(), left);
    auto end = std::upper_bound(first, column_of.end(), right);
    if (rows.first == rows.end || first == end) return {0, 0, 0, 0};
    int x = view_.area.x + static_cast<int>(first - column_of.begin());
    int count = static_cast<int>(end - first);
    const uint8_t* page_row = &canvas.pixels[static_cast<std::size_t>(y) * kPageWidth_px];
    put_pixels(surface_, rows.first, x, count, &*first, page_row, colours_);
    // The other output rows of this page row are the same pixels.
    auto* pixels = static_cast<Uint8*>(surface_->pixels);
    int bytes = surface_->format->BytesPerPixel;
    for (int oy = rows.first + 1; oy < rows.end; ++oy)
        std::memcpy(pixels + oy * surface_->pitch + x * bytes,
                    pixels + rows.first * surface_->pitch + x * bytes,
                    static_cast<std::size_t>(count * bytes));
    return {x, rows.first, count, rows.end - rows.first};
}

bool SurfacePage::draw(const Canvas& canvas, std::vector<SDL_Rect>& drawn) {
    if (!surface_) return false;
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
    bool whole = !drawn_once_;
    if (whole) SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    for (int y = 0; y < kPageHeight_px; ++y) {
        const uint8_t* page_row = &canvas.pixels[static_cast<std::size_t>(y) * kPageWidth_px];
        uint8_t* shown_row = &shown_[static_cast<std::size_t>(y) * kPageWidth_px];
        int left = 0, right = kPageWidth_px - 1;
        if (!whole) {
            if (std::memcmp(page_row, shown_row, kPageWidth_px) == 0) continue;
            while (page_row[left] == shown_row[left]) ++left;
            while (page_row[right] == shown_row[right]) --right;
        }
        std::memcpy(shown_row + left, page_row + left, static_cast<std::size_t>(right - left + 1));
        SDL_Rect rect = draw_row_span(canvas, y, left, right);
        if (rect.w == 0) continue;
        // A run of rows changed in the same columns (a vertical line) is one rectangle.
        SDL_Rect* last = drawn.empty() ? nullptr : &drawn.back();
        if (last && last->x == rect.x && last->w == rect.w && last->y + last->h == rect.y)
            last->h += rect.h;
        else
            drawn.push_back(rect);
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    drawn_once_ = true;
    if (whole) drawn.assign(1, SDL_Rect{0, 0, surface_->w, surface_->h});
    return whole;
}
