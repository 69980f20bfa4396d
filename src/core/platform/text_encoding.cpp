#include "core/platform/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace qs {

size_t Utf8Length(unsigned char c) {
  if (c >= 0xF0 && c < 0xF8) return 4;
  if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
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
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    if (clean) *clean = false;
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

}  // namespace qs
