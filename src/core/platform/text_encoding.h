// Code page conversion with iconv (GB2312, GBK, Big5, UTF-8), shared by the
// page sets' literals and the text typed on the command line, and the byte
// order marks that decide how a text file is read.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qs {

// Length of the UTF-8 sequence that starts with byte c (1 for a stray byte).
size_t Utf8Length(unsigned char c);

// Appends the UTF-8 bytes of code point cp; a surrogate or a value past
// U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

// How a text file's bytes become the text its lines are read from, decided by
// the byte order mark at its start.
enum class TextEncoding {
  Bytes,    // no mark: the bytes as they are, in whatever code page they are
  Utf8Bom,  // EF BB BF: the bytes after the mark
  Utf16Le,  // FF FE: the units after the mark converted to UTF-8
  Utf16Be,  // FE FF: likewise
};

// One word per encoding, stable for listings: "bytes", "UTF-8-BOM",
// "UTF-16LE", "UTF-16BE".
const char* TextEncodingName(TextEncoding encoding);

// The encoding marked at the start of a file (its first bytes, at least three
// unless the file is shorter); mark receives the mark's length.
TextEncoding DetectTextEncoding(std::string_view start, size_t& mark);

// Appends the UTF-8 form of UTF-16 units (without mark) to out and returns
// how many bytes of in it used. A lone surrogate becomes U+FFFD. Unless last,
// an incomplete unit or a high surrogate at the end is left for the next call
// with more bytes; when last, every byte is used (an odd byte at the end
// becomes U+FFFD).
size_t Utf16ToUtf8(std::string_view in, bool bigEndian, bool last, std::string& out);

// Called at a unit that cannot be converted (or an incomplete sequence at the
// end) with the input left from there: appends what stands for it to out and
// returns how many input bytes it takes (at least 1).
using ConversionFallback = std::function<size_t(std::string_view rest, std::string& out)>;

// Converts in from code page `from` to `to` into out. False when iconv has no
// converter for the pair (out is then empty). clean, when given, tells
// whether every unit converted without the fallback.
bool ConvertText(std::string_view in, const char* to, const char* from, std::string& out,
                 const ConversionFallback& fallback, bool* clean = nullptr);

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The code page header text is read in when nothing marks it, unless the
// project names another: it holds GBK and GB2312.
inline constexpr const char* kDefaultSourceEncoding = "GB18030";
// What a header is read as when it is neither UTF-8 nor valid in the
// project's code page: every byte is a character there.
inline constexpr const char* kFallbackSourceEncoding = "WINDOWS-1252";

// The encoding of header text without a byte order mark: "UTF-8" when the
// bytes are valid UTF-8, else `legacy` (an iconv name) when they are valid
// in it, else kFallbackSourceEncoding. Empty when iconv knows no `legacy`.
std::string ChooseSourceEncoding(std::string_view bytes, const char* legacy = kDefaultSourceEncoding);

// The same for a whole file as read from disk: a file with a byte order
// mark is read as UTF-8 (UTF-16 files are converted on reading).
std::string ChooseFileEncoding(std::string_view fileBytes, const char* legacy = kDefaultSourceEncoding);

// Whether iconv can read text of that code page name.
bool IsKnownEncoding(const char* name);

// Text in `encoding` (an iconv name) as UTF-8; what cannot be converted
// becomes U+FFFD. UTF-8 text is checked the same way.
std::string DecodeToUtf8(std::string_view bytes, const char* encoding);

}  // namespace qs
