// The page as a PNG picture: a 4-bit palette image in the EGA colours,
// compressed by libpng, for the picture key, the batch mode, the tools and
// the tests.
#pragma once

#include <string>
#include <vector>

#include "screen/canvas.h"

// The page as it is drawn (640 x 350), or as the window shows it on a 4:3
// display (640 x 480: each picture row is the page row under the middle of
// that row, as the window scales it).
enum class PictureShape { page, four_by_three };

// The picture's size in pixels for a shape.
int picture_width_px(PictureShape shape);
int picture_height_px(PictureShape shape);

// The PNG bytes of the page in the given shape; empty only if libpng fails.
std::vector<unsigned char> page_png(const Canvas& canvas, PictureShape shape = PictureShape::page);

// Writes PNG bytes (from page_png) to the path. On failure returns false and
// says why in `error` when one is given (the system's words).
bool save_png_bytes(const std::vector<unsigned char>& png, const std::string& path,
                    std::string* error = nullptr);

// Writes page_png to the path. On failure returns false and says why in
// `error` when one is given (the system's words, e.g. "Permission denied").
bool save_page_png(const Canvas& canvas, const std::string& path,
                   PictureShape shape = PictureShape::page, std::string* error = nullptr);
