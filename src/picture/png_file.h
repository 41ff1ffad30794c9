// Saves the page as a PNG file (palette image, EGA colours), for screenshots
// in tests, tools and the documentation.
#pragma once

#include <string>
#include <vector>

#include "screen/canvas.h"

// The PNG bytes of the page: 640 x 350, 8-bit palette, uncompressed deflate.
std::vector<unsigned char> page_png(const Canvas& canvas);

// Writes page_png to the path; false when the file cannot be written.
bool save_page_png(const Canvas& canvas, const std::string& path);
