#include "core/chart/svg_writer.h"

#include <cstdio>

#include "core/chart/glyphs.h"

namespace qs {

namespace {

// "#RRGGBB" of a 0x00BBGGRR colour.
std::string Hex(COLORREF color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(color & 0xFF),
                static_cast<unsigned>((color >> 8) & 0xFF), static_cast<unsigned>((color >> 16) & 0xFF));
  return text;
}

// Text and attribute values of the document, escaped.
void PutEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Control bytes are not allowed in XML; a name never holds one.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
}

// A number of pixels and a half: the middle of a pixel, where a line of
// one pixel covers that pixel exactly.
struct Half {
  int64_t pixels;
};

void PutPiece(std::string& out, std::string_view text) { out += text; }
void PutPiece(std::string& out, char c) { out += c; }
void PutPiece(std::string& out, int64_t n) { out += std::to_string(n); }
void PutPiece(std::string& out, Half n) { out += std::to_string(n.pixels) + ".5"; }

// Appends text pieces and numbers in turn.
template <class... Pieces>
void Put(std::string& out, const Pieces&... pieces) {
  (PutPiece(out, pieces), ...);
}

// The text of a box or the title, left-aligned at x and centred between
// top and bottom as the bitmaps centre it.
void PutText(std::string& out, const SvgChartOptions& options, std::string_view name, const ChartFont& font,
             int64_t x, int64_t top, int64_t bottom) {
  const GlyphStyle style = GlyphStyleFor(font);
  // The bitmaps' glyphs are 8 pixels wide a letter: a proportional font of
  // 13 pixels for their rows of 16 stays inside the same boxes.
  Put(out, "<text x=\"", x, "\" y=\"", top + (bottom - top) / 2, "\" font-size=\"",
      int64_t{style.Height() * 13 / 16}, '"');
  if (style.bold) out += " font-weight=\"bold\"";
  out += '>';
  PutEscaped(out, options.text ? options.text(name) : std::string(name));
  out += "</text>";
}

}  // namespace

std::string ChartSvg(const ChartDrawing& d, const SvgChartOptions& options) {
  if (d.tooLarge) return {};
  std::string out;
  out.reserve(256 + d.prims.size() * 160);
  Put(out, "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" role=\"img\" width=\"", d.width,
      "\" height=\"", d.height, "\" viewBox=\"0 0 ", d.width, ' ', d.height,
      "\" font-family=\"sans-serif\" dominant-baseline=\"central\">\n<title>");
  PutEscaped(out, options.label);
  Put(out, "</title>\n<rect class=\"chart-bg\" width=\"100%\" height=\"100%\" fill=\"", Hex(d.background),
      "\"/>\n");

  // Every line in one path: a chart has as many lines as boxes.
  std::string lines;
  for (const ChartPrim& p : d.prims)
    if (p.kind == ChartPrimKind::Line)
      Put(lines, lines.empty() ? "M" : " M", Half{p.left}, ' ', Half{p.top}, 'L', Half{p.right}, ' ',
          Half{p.bottom});
  if (!lines.empty())
    Put(out, "<path class=\"chart-lines\" fill=\"none\" stroke=\"#000\" d=\"", lines, "\"/>\n");

  for (const ChartPrim& p : d.prims) {
    if (p.kind == ChartPrimKind::Title) {
      PutText(out, options, p.text, d.titleFont, p.left, p.top, p.bottom);
      out += '\n';
      continue;
    }
    if (p.kind != ChartPrimKind::Box) continue;
    const std::string href = options.href && !p.text.empty() ? options.href(p.text) : std::string();
    if (!href.empty()) {
      out += "<a href=\"";
      PutEscaped(out, href);
      out += "\">";
    } else {
      out += "<g>";
    }
    if (d.shadow)
      Put(out, "<rect class=\"chart-shadow\" x=\"", int64_t{p.left} + d.shadowSize, "\" y=\"",
          int64_t{p.top} + d.shadowSize, "\" width=\"", int64_t{p.right} - p.left, "\" height=\"",
          int64_t{p.bottom} - p.top, "\" fill=\"#000\" fill-opacity=\".4\"/>");
    // The frame is the outermost pixel ring of the box, as in the bitmaps.
    Put(out, "<rect class=\"chart-box\" x=\"", Half{p.left}, "\" y=\"", Half{p.top}, "\" width=\"",
        int64_t{p.right} - p.left - 1, "\" height=\"", int64_t{p.bottom} - p.top - 1, "\" fill=\"",
        Hex(p.color), "\" stroke=\"#000\"/>");
    PutText(out, options, p.text, d.boxFont, int64_t{p.left} + 10, p.top, p.bottom);
    out += href.empty() ? "</g>\n" : "</a>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace qs
