/*
 * Converts text between encodings. UTF-8 is encoded and validated by hand, UTF-16 is turned into
 * UTF-8 in pieces for a streaming reader, and other code pages go through iconv with a caller's
 * fallback at each unit it cannot convert. The encoding of header text is chosen in order: valid
 * UTF-8, then the legacy code page if iconv converts every byte without fallback, then
 * kFallbackSourceEncoding; a byte order mark decides first for a whole file. DecodeToUtf8 is the
 * lossy conversion, giving U+FFFD for each unconvertible byte.
 */
#include "core/platform/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace qs {

// Only the lead byte is looked at: F0–F7 give 4, E0–EF 3, C0–DF 2, and continuation bytes and
// F8–FF give 1.
size_t Utf8Length(unsigned char c) {
  if (c >= 0xF0 && c < 0xF8) return 4;
  if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
}

// U+20AC, for example, becomes E2 82 AC: 0x20AC >> 12 is 2, (0x20AC >> 6) & 0x3F is 2, 0x20AC &
// 0x3F is 0x2C.
void AppendUtf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

const char* TextEncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8Bom:
      return "UTF-8-BOM";
    case TextEncoding::Utf16Le:
      return "UTF-16LE";
    case TextEncoding::Utf16Be:
      return "UTF-16BE";
    case TextEncoding::Bytes:
      break;
  }
  return "bytes";
}

// Fewer than three bytes of a UTF-8 mark, or none, give Bytes with mark 0.
TextEncoding DetectTextEncoding(std::string_view start, size_t& mark) {
  if (start.starts_with("\xEF\xBB\xBF")) {
    mark = 3;
    return TextEncoding::Utf8Bom;
  }
  if (start.starts_with("\xFF\xFE")) {
    mark = 2;
    return TextEncoding::Utf16Le;
  }
  if (start.starts_with("\xFE\xFF")) {
    mark = 2;
    return TextEncoding::Utf16Be;
  }
  mark = 0;
  return TextEncoding::Bytes;
}

// Three output bytes per unit is the most a single unit gives. A pair such as little-endian 3D D8
// 00 DE gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
size_t Utf16ToUtf8(std::string_view in, bool bigEndian, bool last, std::string& out) {
  auto unit = [&](size_t i) -> char32_t {
    const auto first = static_cast<unsigned char>(in[i]), second = static_cast<unsigned char>(in[i + 1]);
    return bigEndian ? (char32_t{first} << 8 | second) : (char32_t{second} << 8 | first);
  };
  out.reserve(out.size() + in.size() / 2 * 3);
  size_t i = 0;
  while (i + 2 <= in.size()) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u < 0xDC00) {
      // When last and no low half follows, low is 0, fails the test, and the high unit becomes
      // U+FFFD.
      if (i + 4 > in.size() && !last) break;  // its low half may come with the next bytes
      const char32_t low = i + 4 <= in.size() ? unit(i + 2) : 0;
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 4;
        continue;
      }
    }
    // A high surrogate followed by something other than a low one is replaced alone; the unit
    // after it is read on the next pass.
    AppendUtf8(out, u);  // a lone surrogate gives U+FFFD
    i += 2;
  }
  if (last && i < in.size()) {
    AppendUtf8(out, 0xFFFD);
    i = in.size();
  }
  // Below in.size() only when not last: at most three bytes remain, a high surrogate and an odd
  // byte.
  return i;
}

bool ConvertText(std::string_view in, const char* to, const char* from, std::string& out,
                 const ConversionFallback& fallback, bool* clean) {
  out.clear();
  if (clean) *clean = true;
  iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char buf[512];
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    size_t r = ::iconv(cd, &src, &left, &dst, &room);
    out.append(buf, static_cast<size_t>(dst - buf));
    // E2BIG only means buf is full, so the loop goes on after appending; other errors reach the
    // fallback.
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    if (clean) *clean = false;
    // The clamp keeps a fallback returning 0 from looping forever and one returning too much from
    // passing the end.
    size_t skip = std::clamp<size_t>(fallback(std::string_view(src, left), out), 1, left);
    src += skip;
    left -= skip;
  }
  char* dst = buf;
  size_t room = sizeof buf;
  ::iconv(cd, nullptr, nullptr, &dst, &room);  // shift state back to the initial one
  out.append(buf, static_cast<size_t>(dst - buf));
  ::iconv_close(cd);
  return true;
}

// Lead bytes C2–DF, E0–EF and F0–F4 only, so C0, C1, F5–FF and stray continuation bytes fail. The
// mask 0x7F >> length keeps the lead's payload bits. min rejects overlong forms: E0 80 80 decodes
// to 0, below 0x800.
bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t length;
    char32_t min;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      min = 0x10000;
    } else {
      return false;
    }
    if (i + length > n) return false;
    char32_t cp = c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

namespace {

// Converts to UTF-8, U+FFFD for each byte that cannot be converted.
bool ToUtf8(std::string_view bytes, const char* encoding, std::string& out, bool* clean = nullptr) {
  return ConvertText(
      bytes, "UTF-8", encoding, out,
      [](std::string_view, std::string& text) {
        AppendUtf8(text, 0xFFFD);
        return size_t{1};
      },
      clean);
}

}  // namespace

// The conversion into scratch serves only to learn whether the fallback was needed; empty when
// iconv_open fails for legacy.
std::string ChooseSourceEncoding(std::string_view bytes, const char* legacy) {
  if (IsValidUtf8(bytes)) return "UTF-8";
  std::string scratch;
  bool clean = false;
  if (!ToUtf8(bytes, legacy, scratch, &clean)) return {};
  return clean ? legacy : kFallbackSourceEncoding;
}

std::string ChooseFileEncoding(std::string_view fileBytes, const char* legacy) {
  size_t mark = 0;
  // Three bytes cover the longest mark; UTF-16 files also give "UTF-8", since they are converted
  // when read.
  if (DetectTextEncoding(fileBytes.substr(0, 3), mark) != TextEncoding::Bytes) return "UTF-8";
  return ChooseSourceEncoding(fileBytes, legacy);
}

// Only checks that a converter to UTF-8 exists.
bool IsKnownEncoding(const char* name) {
  iconv_t cd = ::iconv_open("UTF-8", name);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  ::iconv_close(cd);
  return true;
}

std::string DecodeToUtf8(std::string_view bytes, const char* encoding) {
  std::string out;
  // Without a converter the bytes come back unchanged.
  if (!ToUtf8(bytes, encoding, out)) return std::string(bytes);
  return out;
}

}  // namespace qs
