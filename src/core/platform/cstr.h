// Byte-string operations with the semantics the analysis and page writers
// are defined in: a failed search gives -1, Left/Mid/Right clamp instead of
// throwing, trimming removes blank, tab, CR, LF, VT and FF. Strings are bytes;
// nothing here decodes a code page.
#pragma once

#include <string>
#include <string_view>

namespace qs::cs {

inline bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Position of the first occurrence at or after start, or -1.
int Find(std::string_view s, std::string_view what, int start = 0);
int Find(std::string_view s, char c, int start = 0);
// Position of the last occurrence of a character, or -1.
int ReverseFind(std::string_view s, char c);
// Position of the last occurrence of a text, or -1.
int ReverseFind(std::string_view s, std::string_view what);

bool Contains(std::string_view s, std::string_view what);
bool Contains(std::string_view s, char c);

// Left(n): n < 0 gives "", past the end gives the whole text.
std::string Left(std::string_view s, int n);
// Mid(n): n < 0 starts at 0; past the end gives "".
std::string Mid(std::string_view s, int n);
std::string Mid(std::string_view s, int n, int count);
// Right(n): the last n bytes; n < 0 gives "".
std::string Right(std::string_view s, int n);

// Views with the clamping of Left and Mid, for parsers that must not copy.
std::string_view LeftView(std::string_view s, int n);
std::string_view MidView(std::string_view s, int n);
std::string_view TrimmedView(std::string_view s);
// In-place forms: s = Left(s, n); s = Mid(s, n); s = Left(s, n) + Mid(s, m).
void LeftInPlace(std::string& s, int n);
void MidInPlace(std::string& s, int n);
void SpliceInPlace(std::string& s, int n, int m);

void TrimLeft(std::string& s);
void TrimRight(std::string& s);
void Trim(std::string& s);
std::string Trimmed(std::string_view s);

bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);

// Number of occurrences of a byte.
int Count(std::string_view s, char c);
// Replaces every occurrence of from by to, scanning left to right.
void Replace(std::string& s, std::string_view from, std::string_view to);
void Replace(std::string& s, char from, char to);

// ASCII-only case mapping (other bytes unchanged).
std::string MakeUpper(std::string_view s);
std::string MakeLower(std::string_view s);

}  // namespace qs::cs
