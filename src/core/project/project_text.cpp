/*
 * Converts project texts between UTF-8 and the project code page, putting a placeholder where a
 * character cannot be converted instead of failing.
 */
#include "core/project/project_text.h"

#include "core/platform/text_encoding.h"

namespace qs {

bool Utf8ToProjectText(std::string_view utf8, std::string& out) {
  bool clean = false;
  if (!ConvertText(
          utf8, kProjectCodePage, "UTF-8", out,
          [](std::string_view rest, std::string& text) {
            // One "?" per character that cannot be converted: the skip length comes from the UTF-8
            // lead byte, so a whole multi-byte sequence is consumed.
            text += '?';
            return Utf8Length(static_cast<unsigned char>(rest.front()));
          },
          &clean))
    out.assign(utf8);
  return clean;
}

std::string ProjectTextToUtf8(std::string_view bytes) {
  std::string out;
  if (!ConvertText(bytes, "UTF-8", kProjectCodePage, out, [](std::string_view rest, std::string& text) {
        static const char kHex[] = "0123456789ABCDEF";
        const auto c = static_cast<unsigned char>(rest.front());
        // A byte that cannot be decoded becomes "\x" and two upper-case hex digits, so 0x81 gives
        // "\x81"; returning 1 resumes at the next byte.
        text += "\\x";
        text += kHex[c >> 4];
        text += kHex[c & 15];
        return size_t{1};
      }))
    out.assign(bytes);
  return out;
}

}  // namespace qs
