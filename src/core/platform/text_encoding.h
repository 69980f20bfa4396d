// Code page conversion with iconv (GB2312, GBK, Big5, UTF-8), shared by the
// page sets' literals and the text typed on the command line.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qs {

// Length of the UTF-8 sequence that starts with byte c (1 for a stray byte).
size_t Utf8Length(unsigned char c);

// Called at a unit that cannot be converted (or an incomplete sequence at the
// end) with the input left from there: appends what stands for it to out and
// returns how many input bytes it takes (at least 1).
using ConversionFallback = std::function<size_t(std::string_view rest, std::string& out)>;

// Converts in from code page `from` to `to` into out. False when iconv has no
// converter for the pair (out is then empty). clean, when given, tells
// whether every unit converted without the fallback.
bool ConvertText(std::string_view in, const char* to, const char* from, std::string& out,
                 const ConversionFallback& fallback, bool* clean = nullptr);

}  // namespace qs
