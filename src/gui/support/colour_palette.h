// The colours of the colour picker's drop-down palette and the conversions
// between the project's colour values (0x00BBGGRR) and Qt colours.
#pragma once

#include <QColor>
#include <QString>
#include <span>

#include "core/chart/canvas.h"

namespace qs::gui {

// The "automatic" colour of a picker: no colour of its own.
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

inline constexpr COLORREF RGB(int r, int g, int b) {
  return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
inline QColor ToQColor(COLORREF colour) {
  return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}
inline COLORREF FromQColor(const QColor& colour) { return RGB(colour.red(), colour.green(), colour.blue()); }

struct PaletteColour {
  COLORREF colour;
  const char* name;  // the box's tooltip
};

// The 40 palette colours in grid order: left to right, top to bottom, eight
// to a row.
std::span<const PaletteColour> ColourPalette();
inline constexpr int kPaletteColumns = 8;
inline constexpr int kPaletteRows = 5;

// Index of a colour in the palette, -1 when it is not there.
int PaletteIndexOf(COLORREF colour);

}  // namespace qs::gui
