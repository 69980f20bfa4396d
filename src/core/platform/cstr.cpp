/*
 * Implements the cstr.h helpers over std::string_view: positions come back as int with -1 for no
 * match, and each position or count is clamped before substr sees it, so an out-of-range argument
 * gives an empty or whole text instead of an exception.
 */
#include "core/platform/cstr.h"

#include <algorithm>
#include <cstring>

namespace qs::cs {

namespace {
// Caps a size_t at INT_MAX so it fits the int results; a longer text reports the cap instead of
// wrapping to a negative value.
int Clamp(size_t v) { return v > 0x7fffffff ? 0x7fffffff : static_cast<int>(v); }
}  // namespace

int Find(std::string_view s, std::string_view what, int start) {
  if (start < 0) start = 0;
  // start equal to the size is still searched, so an empty what matches at the end: Find("ab", "",
  // 2) gives 2, while start 3 gives -1.
  if (static_cast<size_t>(start) > s.size()) return -1;
  size_t p = s.find(what, static_cast<size_t>(start));
  return p == std::string_view::npos ? -1 : Clamp(p);
}

int Find(std::string_view s, char c, int start) {
  if (start < 0) start = 0;
  // Unlike the text form, start equal to the size gives -1, since no byte lies at or after it.
  if (static_cast<size_t>(start) >= s.size()) return -1;
  const void* hit = std::memchr(s.data() + start, static_cast<unsigned char>(c), s.size() - start);
  return hit ? Clamp(static_cast<const char*>(hit) - s.data()) : -1;
}

int ReverseFind(std::string_view s, char c) {
  size_t p = s.rfind(c);
  return p == std::string_view::npos ? -1 : Clamp(p);
}

int ReverseFind(std::string_view s, std::string_view what) {
  size_t p = s.rfind(what);
  return p == std::string_view::npos ? -1 : Clamp(p);
}

bool Contains(std::string_view s, std::string_view what) { return s.find(what) != std::string_view::npos; }

bool Contains(std::string_view s, char c) {
  return !s.empty() && std::memchr(s.data(), static_cast<unsigned char>(c), s.size()) != nullptr;
}

std::string Left(std::string_view s, int n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, static_cast<size_t>(n)));
}

std::string Mid(std::string_view s, int n) {
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) >= s.size()) return {};
  return std::string(s.substr(static_cast<size_t>(n)));
}

std::string Mid(std::string_view s, int n, int count) {
  if (n < 0) n = 0;
  // A count running past the end is cut by substr: Mid("abcdef", 4, 10) gives "ef".
  if (count <= 0 || static_cast<size_t>(n) >= s.size()) return {};
  return std::string(s.substr(static_cast<size_t>(n), static_cast<size_t>(count)));
}

std::string Right(std::string_view s, int n) {
  if (n <= 0) return {};
  if (static_cast<size_t>(n) >= s.size()) return std::string(s);
  return std::string(s.substr(s.size() - static_cast<size_t>(n)));
}

std::string_view LeftView(std::string_view s, int n) {
  if (n <= 0) return {};
  return s.substr(0, static_cast<size_t>(n));
}

std::string_view MidView(std::string_view s, int n) {
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) >= s.size()) return {};
  return s.substr(static_cast<size_t>(n));
}

// The result points into s and is only valid while that text lives.
std::string_view TrimmedView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

void LeftInPlace(std::string& s, int n) {
  if (n <= 0)
    s.clear();
  else if (static_cast<size_t>(n) < s.size())
    s.resize(static_cast<size_t>(n));
}

void MidInPlace(std::string& s, int n) {
  if (n <= 0) return;
  if (static_cast<size_t>(n) >= s.size())
    s.clear();
  else
    s.erase(0, static_cast<size_t>(n));
}

// Both cuts are clamped to the size first. For n=2, m=4 on "abcdef" the result is "abef"; for n=4,
// m=2 it is "abcd" + "cdef" = "abcdcdef".
void SpliceInPlace(std::string& s, int n, int m) {
  size_t left = n <= 0 ? 0 : std::min(static_cast<size_t>(n), s.size());
  size_t mid = m <= 0 ? 0 : std::min(static_cast<size_t>(m), s.size());
  if (mid >= left) {
    s.erase(left, mid - left);  // the common case: the cut part lies between
  } else {
    std::string tail = s.substr(mid);  // the kept parts overlap: text repeats
    s.resize(left);
    s += tail;
  }
}

void TrimLeft(std::string& s) {
  size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  if (i) s.erase(0, i);
}

void TrimRight(std::string& s) {
  size_t n = s.size();
  while (n > 0 && IsSpace(s[n - 1])) --n;
  s.resize(n);
}

void Trim(std::string& s) {
  TrimRight(s);
  TrimLeft(s);
}

std::string Trimmed(std::string_view s) { return std::string(TrimmedView(s)); }

bool StartsWith(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }
bool EndsWith(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }

int Count(std::string_view s, char c) {
  // The characters counted (braces, parentheses) are rare in a line: jump
  // from one to the next.
  size_t n = 0;
  const char* p = s.data();
  const char* end = p + s.size();
  // memchr gives null when no byte is left, ending the loop; p steps past each hit so it is not
  // found again.
  while (p < end && (p = static_cast<const char*>(std::memchr(p, c, static_cast<size_t>(end - p))))) {
    ++n;
    ++p;
  }
  return Clamp(n);
}

void Replace(std::string& s, std::string_view from, std::string_view to) {
  // An empty from would match at the same position forever, so s is left unchanged.
  if (from.empty()) return;
  std::string out;
  size_t pos = 0;
  size_t hit = s.find(from);
  if (hit == std::string::npos) return;
  out.reserve(s.size());
  while (hit != std::string::npos) {
    out.append(s, pos, hit - pos);
    out.append(to);
    // Scanning resumes after the matched text, so matches never overlap: Replace("aaa", "aa", "b")
    // gives "ba".
    pos = hit + from.size();
    hit = s.find(from, pos);
  }
  out.append(s, pos, std::string::npos);
  s.swap(out);
}

void Replace(std::string& s, char from, char to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) s[at] = to;
}

std::string MakeUpper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string MakeLower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

}  // namespace qs::cs
