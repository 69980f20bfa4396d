/*
 * Holds the 40 palette colours in one constant table and answers lookups into it. ColourPalette
 * hands out a read-only view of the table in grid order. PaletteIndexOf searches that table
 * linearly for an exact colour value, which is how the popup finds the box that stands for a
 * colour.
 */
#include "support/colour_palette.h"

#include <iterator>

namespace qs::gui {

namespace {

// Grid order: each run of eight entries is one row of the popup, left to right, and the names
// become the boxes' tooltips.
constexpr PaletteColour kPalette[] = {
    {RGB(0, 0, 0), "Black"},
    {RGB(165, 42, 0), "Brown"},
    {RGB(0, 64, 64), "Dark Olive Green"},
    {RGB(0, 85, 0), "Dark Green"},
    {RGB(0, 0, 94), "Dark Teal"},
    {RGB(0, 0, 139), "Dark blue"},
    {RGB(75, 0, 130), "Indigo"},
    {RGB(40, 40, 40), "Dark grey"},

    {RGB(139, 0, 0), "Dark red"},
    {RGB(255, 104, 32), "Orange"},
    {RGB(139, 139, 0), "Dark yellow"},
    {RGB(0, 147, 0), "Green"},
    {RGB(56, 142, 142), "Teal"},
    {RGB(0, 0, 255), "Blue"},
    {RGB(123, 123, 192), "Blue-grey"},
    {RGB(102, 102, 102), "Grey - 40"},

    {RGB(255, 0, 0), "Red"},
    {RGB(255, 173, 91), "Light orange"},
    {RGB(50, 205, 50), "Lime"},
    {RGB(60, 179, 113), "Sea green"},
    {RGB(127, 255, 212), "Aqua"},
    {RGB(125, 158, 192), "Light blue"},
    {RGB(128, 0, 128), "Violet"},
    {RGB(127, 127, 127), "Grey - 50"},

    {RGB(255, 192, 203), "Pink"},
    {RGB(255, 215, 0), "Gold"},
    {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 255, 0), "Bright green"},
    {RGB(64, 224, 208), "Turquoise"},
    {RGB(192, 255, 255), "Skyblue"},
    {RGB(72, 0, 72), "Plum"},
    {RGB(192, 192, 192), "Light grey"},

    {RGB(255, 228, 225), "Rose"},
    {RGB(210, 180, 140), "Tan"},
    {RGB(255, 255, 224), "Light yellow"},
    {RGB(152, 251, 152), "Pale green "},
    {RGB(175, 238, 238), "Pale turquoise"},
    {RGB(104, 131, 139), "Pale blue"},
    {RGB(230, 230, 250), "Lavender"},
    {RGB(255, 255, 255), "White"},
};
// Keeps the table and the 8 by 5 grid in step: adding or removing a colour without resizing the
// grid stops the build.
static_assert(std::size(kPalette) == kPaletteColumns * kPaletteRows);

}  // namespace

std::span<const PaletteColour> ColourPalette() { return kPalette; }

int PaletteIndexOf(COLORREF colour) {
  // Returns the first match, so a colour listed twice is only ever found at its lower index.
  // CLR_DEFAULT has its top byte set, so it never equals an entry built by RGB and gives -1.
  for (size_t i = 0; i < std::size(kPalette); ++i)
    if (kPalette[i].colour == colour) return int(i);
  return -1;
}

}  // namespace qs::gui
