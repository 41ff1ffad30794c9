// Where the plot area and the rows of pixels just outside it lie on the page.
// The area is the main screen's viewport; the strips are the pixel rows
// between it and the text rows above and below, where the guides write their
// small labels.
#pragma once

#include "screen/canvas.h"

constexpr PixelRect kPlotArea{30, 176, 630, 286};
constexpr PixelRect kLabelStripAbove{32, 168, 630, 174};  // under row 12, over the border
constexpr PixelRect kLabelStripBelow{32, 288, 630, 293};  // under the border, over row 22
constexpr int kLabelAbove_y = 169;                        // top row of a label above
constexpr int kLabelBelow_y = 289;
