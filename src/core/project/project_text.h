// Project texts (title, description, author block, help names) are bytes in
// the project code page, GBK. Front ends that take text as UTF-8 (a
// terminal) convert it on the way in and out.
#pragma once

#include <string>
#include <string_view>

namespace qs {

inline constexpr const char* kProjectCodePage = "GBK";

// UTF-8 text in the project code page. False when a character has no code
// there or the text is not UTF-8; out then holds "?" in its place.
bool Utf8ToProjectText(std::string_view utf8, std::string& out);

// Project bytes as UTF-8 for display; a byte that does not start a valid
// character of the code page is shown as "\xNN".
std::string ProjectTextToUtf8(std::string_view bytes);

}  // namespace qs
