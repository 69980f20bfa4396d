#include "core/chart/glyphs.h"

#include <iconv.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "core/model/workspace.h"
#include "core/platform/textfile.h"

namespace qs {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The code page the project's bytes are written in. Decoding only picks the
// glyphs; the bytes themselves are never changed.
constexpr const char* kChartCodePage = "GBK";
constexpr char32_t kNoChar = 0xFFFFFFFF;

// Converts one character of the chart code page with iconv and remembers the
// answer; iconv descriptors are not shareable, so callers hold the lock.
class ChartDecoder {
 public:
  static ChartDecoder& Instance() {
    static ChartDecoder decoder;
    return decoder;
  }
  std::mutex& Lock() { return m_lock; }

  // The character of a one- or two-byte sequence, or kNoChar when the
  // sequence is not exactly one character of the code page.
  char32_t Convert(unsigned char b0, int b1) {
    const uint32_t key = b1 < 0 ? b0 : 0x10000u | static_cast<uint32_t>(b0) << 8 | static_cast<uint32_t>(b1);
    auto it = m_cache.find(key);
    if (it != m_cache.end()) return it->second;
    char in[2] = {static_cast<char>(b0), static_cast<char>(b1)};
    return m_cache[key] = Iconv(in, b1 < 0 ? 1 : 2);
  }

 private:
  ChartDecoder() : m_cd(iconv_open("UTF-32LE", kChartCodePage)) {}
  ~ChartDecoder() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }

  char32_t Iconv(char* in, size_t inLeft) {
    if (m_cd == reinterpret_cast<iconv_t>(-1)) return kNoChar;
    unsigned char out[8];
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    const size_t r = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
    iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft);
    if (r == static_cast<size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 4) return kNoChar;
    return static_cast<char32_t>(out[0]) | static_cast<char32_t>(out[1]) << 8 |
           static_cast<char32_t>(out[2]) << 16 | static_cast<char32_t>(out[3]) << 24;
  }

  std::mutex m_lock;
  iconv_t m_cd;
  std::unordered_map<uint32_t, char32_t> m_cache;
};

}  // namespace

GlyphSet::GlyphSet(std::string path) : m_path(std::move(path)) {}

const GlyphSet& GlyphSet::Default() {
  static const GlyphSet set(kUnifontPath);
  return set;
}

void GlyphSet::Load() const {
  std::call_once(m_once, [this] {
    if (!ReadFileBytes(m_path, m_text) || m_text.size() >= 0xFFFFFFFFu) {
      m_text.clear();
      return;
    }
    // Each line is "CODE:BITMAP" with 32 hex digits for a half-width glyph
    // and 64 for a full-width one; other lines are ignored.
    const size_t n = m_text.size();
    size_t pos = 0;
    while (pos < n) {
      size_t end = m_text.find('\n', pos);
      if (end == std::string::npos) end = n;
      size_t lineEnd = end;
      if (lineEnd > pos && m_text[lineEnd - 1] == '\r') --lineEnd;
      const size_t colon = m_text.find(':', pos);
      if (colon != std::string::npos && colon > pos && colon < lineEnd && colon - pos <= 8) {
        char32_t cp = 0;
        bool ok = true;
        for (size_t i = pos; i < colon && ok; ++i) {
          const int d = HexDigit(m_text[i]);
          ok = d >= 0;
          cp = cp << 4 | static_cast<char32_t>(d < 0 ? 0 : d);
        }
        const size_t digits = lineEnd - colon - 1;
        for (size_t i = colon + 1; i < lineEnd && ok; ++i) ok = HexDigit(m_text[i]) >= 0;
        if (ok && (digits == 32 || digits == 64))
          m_index.push_back(
              {cp, static_cast<uint32_t>(colon + 1), static_cast<uint8_t>(digits == 32 ? 8 : 16)});
      }
      pos = end + 1;
    }
    // The file is ordered by code already; a stable sort keeps the first of
    // two lines with one code in front.
    std::stable_sort(m_index.begin(), m_index.end(),
                     [](const Entry& a, const Entry& b) { return a.cp < b.cp; });
  });
}

bool GlyphSet::Available() const {
  Load();
  return !m_index.empty();
}

bool GlyphSet::Find(char32_t cp, Glyph& glyph) const {
  Load();
  auto it = std::lower_bound(m_index.begin(), m_index.end(), cp,
                             [](const Entry& e, char32_t value) { return e.cp < value; });
  if (it == m_index.end() || it->cp != cp) return false;
  glyph = Glyph{};
  glyph.width = it->width;
  const int perRow = it->width / 4;
  const char* hex = m_text.data() + it->offset;
  for (int row = 0; row < 16; ++row) {
    uint32_t bits = 0;
    for (int i = 0; i < perRow; ++i)
      bits = bits << 4 | static_cast<uint32_t>(HexDigit(hex[row * perRow + i]));
    glyph.rows[row] = static_cast<uint16_t>(it->width == 8 ? bits << 8 : bits);
  }
  return true;
}

void DecodeChartText(std::string_view bytes, std::vector<ChartChar>& chars) {
  chars.clear();
  chars.reserve(bytes.size());
  ChartDecoder& decoder = ChartDecoder::Instance();
  std::lock_guard<std::mutex> hold(decoder.Lock());
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      chars.push_back({b, 1});
      ++i;
      continue;
    }
    if (i + 1 < bytes.size()) {
      const char32_t cp = decoder.Convert(b, static_cast<unsigned char>(bytes[i + 1]));
      if (cp != kNoChar) {
        chars.push_back({cp, 2});
        i += 2;
        continue;
      }
    }
    const char32_t cp = decoder.Convert(b, -1);
    chars.push_back({cp != kNoChar ? cp : U'?', 1});
    ++i;
  }
}

int64_t ChartTextWidth(std::string_view bytes) {
  // Every decoded character takes as many cells as it has bytes.
  return 8 * static_cast<int64_t>(bytes.size());
}

GlyphStyle GlyphStyleFor(const ChartFont& font) {
  GlyphStyle style;
  style.scale = std::max(1, (std::abs(font.nHeight) + 8) / 16);
  style.bold = font.nWeight >= 600;
  return style;
}

void DrawChartText(Canvas& canvas, const GlyphSet& glyphs, std::string_view text, int64_t x, int64_t y,
                   GlyphStyle style, const ChartRect& clip, COLORREF color) {
  const int64_t s = style.scale;
  // Nothing to do when the text's rows miss the band.
  const int64_t top = std::max({y, clip.top, canvas.Top()});
  const int64_t bottom = std::min({y + 16 * s, clip.bottom, canvas.Top() + canvas.Rows()});
  if (top >= bottom || clip.left >= clip.right || !glyphs.Available()) return;

  std::vector<ChartChar> chars;
  DecodeChartText(text, chars);
  int64_t cellX = x;
  for (const ChartChar& ch : chars) {
    if (cellX >= clip.right) break;
    const int64_t cellWidth = 8 * ch.cells * s;
    Glyph g;
    if (glyphs.Find(ch.cp, g) || glyphs.Find(0xFFFD, g)) {
      // A glyph wider than its cell is cut at the cell; a narrower one is
      // centred in it.
      const int columns = std::min(g.width, 8 * ch.cells);
      const int64_t originX = cellX + (8 * ch.cells - columns) / 2 * s;
      for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < columns; ++col) {
          if (!(g.rows[row] & (0x8000u >> col))) continue;
          for (int64_t dy = 0; dy < s; ++dy) {
            const int64_t py = y + row * s + dy;
            if (py < top || py >= bottom) continue;
            for (int64_t dx = 0; dx < s + (style.bold ? 1 : 0); ++dx) {
              const int64_t px = originX + col * s + dx;
              if (px >= clip.left && px < clip.right) canvas.SetPixel(px, py, color);
            }
          }
        }
      }
    }
    cellX += cellWidth;
  }
}

}  // namespace qs
