/*
 * Reads and edits the text of a per-user INI file the way the desktop settings class lays it out,
 * and stores single string values in it under a lock file. ParseIni uses ReadIniLine to split the
 * text into sections and entries that record the byte offsets of each key's line and value.
 * FindIniValue takes the last entry of a normalised key and unescapes its raw value. SetIniValue
 * either replaces that value in place or inserts a new line at a sorted position, leaving every
 * other byte as it was. UpdateString resolves links, creates the folder, takes the lock, reads,
 * applies the change, and writes only when the text changed or the file did not exist.
 */
#include "core/project/ini_settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include "core/platform/cstr.h"
#include "core/platform/file_system.h"
#include "core/platform/text_encoding.h"
#include "core/platform/textfile.h"
#include "core/project/project_files.h"

namespace qs {

namespace {

constexpr size_t npos = std::string::npos;

bool IsIniSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// The characters ReadIniLine has to stop at; every other byte is passed over in its tight inner
// loop.
bool IsIniSpecial(char c) { return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\'; }
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Expects a character that IsHexDigit accepts. It also serves octal digits, since '0' to '7' map
// to themselves.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// Builds the digits most significant first by prepending each one; the do-while makes 0 give "0".
// Example: 27 gives "1b".
std::string HexLower(unsigned value) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  return text;
}

// Removes trailing blanks and tabs, but none before limit.
void ChopTrailingSpaces(std::string& s, size_t limit) {
  while (s.size() > limit && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
}

// The value string with its list flag, following the settings class's
// unescaping of a raw value.
bool UnescapeStringList(std::string_view str, std::string& current, std::vector<std::string>& list) {
  static const char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                     {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                     {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
  bool isList = false;
  bool inQuotes = false;
  bool quoted = false;  // the current element had quotes
  size_t i = 0;
  auto skipSpaces = [&] {
    while (i < str.size() && (str[i] == ' ' || str[i] == '\t')) ++i;
  };
  // Leading blanks are never part of a value.
  skipSpaces();
  // chopLimit is how far trailing-blank removal may cut, so text produced by an escape or a
  // closing quote survives. Example: raw "\t  " leaves current "\t" with limit 1, so only the two
  // plain blanks are removed.
  size_t chopLimit = current.size();
  bool chopAtEnd = true;  // a lone backslash at the end keeps the blanks before it
  while (i < str.size()) {
    const char c = str[i];
    if (c == '\\') {
      ++i;
      // A backslash as the very last character escapes nothing: it ends the value and also stops
      // the final chop.
      if (i >= str.size()) {
        chopAtEnd = false;
        break;
      }
      const char e = str[i++];
      bool simple = false;
      for (const auto& pair : kEscapes) {
        if (e == pair[0]) {
          current += pair[1];
          simple = true;
          break;
        }
      }
      if (simple) {
        chopLimit = current.size();
        continue;
      }
      if (e == 'x' || (e >= '0' && e <= '7')) {
        const bool hex = e == 'x';
        // A "\x" with no hex digit after it adds nothing.
        if (hex && (i >= str.size() || !IsHexDigit(str[i]))) {
          chopLimit = current.size();
          continue;
        }
        // For octal the escape character is itself the first digit: "\101" gives 0101, which is
        // 65.
        unsigned value = hex ? 0 : static_cast<unsigned>(e - '0');
        while (i < str.size() && (hex ? IsHexDigit(str[i]) : (str[i] >= '0' && str[i] <= '7'))) {
          // Each digit shifts in 4 or 3 bits. The mask keeps the code within 16 bits, so a long
          // digit run wraps instead of overflowing.
          value = ((value << (hex ? 4 : 3)) + static_cast<unsigned>(HexValue(str[i]))) & 0xFFFF;
          ++i;
        }
        AppendUtf8(current, value);
      } else if (e == '\n' || e == '\r') {
        // An escaped line break continues the value on the next line.
        if (i < str.size() && (str[i] == '\n' || str[i] == '\r') && str[i] != e) ++i;
      }
      // Any other escaped character is dropped with its backslash.
      chopLimit = current.size();
    } else if (c == '"') {
      // Quotes are dropped and toggle the state. A closing quote also skips the blanks after it
      // and moves chopLimit past the quoted text.
      ++i;
      quoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) {
        skipSpaces();
        chopLimit = current.size();
      }
    } else if (c == ',' && !inQuotes) {
      // Only an unquoted element loses its trailing blanks before it is stored. chopLimit becomes
      // 0 below because current starts empty again.
      if (!quoted) ChopTrailingSpaces(current, chopLimit);
      isList = true;
      list.push_back(std::move(current));
      current.clear();
      quoted = false;
      ++i;
      skipSpaces();
      chopLimit = 0;
    } else {
      // Copies a run of plain characters up to the next backslash, quote or comma in one append. A
      // comma inside quotes lands here and is copied as the run's first character.
      size_t j = i + 1;
      while (j < str.size() && str[j] != '\\' && str[j] != '"' && str[j] != ',') ++j;
      current.append(str.substr(i, j - i));
      i = j;
    }
  }
  // An element that had quotes keeps its trailing blanks, and so does a value ended by a lone
  // backslash.
  if (!quoted && chopAtEnd) ChopTrailingSpaces(current, chopLimit);
  // The last element is pushed only after a comma was seen, so "a," gives the list "a" and "".
  if (isList) list.push_back(current);
  return isList;
}

// A stored string as the settings class turns it into a value: "@@" stands
// for "@", "@String(...)" and "@ByteArray(...)" for their text; other typed
// values ("@Invalid()", "@Variant(...)", ...) are no string.
std::optional<std::string> StringValue(std::string s) {
  // Text not starting with "@" is returned unchanged.
  if (!cs::StartsWith(s, "@")) return s;
  if (cs::EndsWith(s, ")")) {
    // 11 and 8 are the prefix lengths, and one more is taken off for the closing parenthesis:
    // "@String(ab)" gives "ab".
    if (cs::StartsWith(s, "@ByteArray(")) return s.substr(11, s.size() - 12);
    if (cs::StartsWith(s, "@String(")) return s.substr(8, s.size() - 9);
    if (cs::StartsWith(s, "@Variant(") || cs::StartsWith(s, "@DateTime(") || s == "@Invalid()")
      return std::nullopt;
  }
  // Also reached for any other "@" text, which is kept whole: "@Foo" stays "@Foo".
  if (cs::StartsWith(s, "@@")) return s.substr(1);
  return s;
}

// A key or section name of the file as the settings class reads it: "\" is
// "/", "%XX" and "%UXXXX" stand for the character of that code.
std::string UnescapeKey(std::string_view key) {
  std::string out;
  size_t i = 0;
  while (i < key.size()) {
    const char c = key[i];
    if (c == '\\') {
      out += '/';
      ++i;
      continue;
    }
    // A "%" that is the last character is kept as it is.
    if (c != '%' || i + 1 >= key.size()) {
      out += c;
      ++i;
      continue;
    }
    size_t first = i + 1;
    size_t digits = 2;
    // "%U" takes four hex digits and a plain "%" takes two: "%41" gives code 0x41, and "%U00E9"
    // gives 0xE9.
    if (key[first] == 'U') {
      ++first;
      digits = 4;
    }
    bool ok = first + digits <= key.size();
    unsigned value = 0;
    for (size_t k = 0; ok && k < digits; ++k) {
      if (!IsHexDigit(key[first + k]))
        ok = false;
      else
        value = value * 16 + static_cast<unsigned>(HexValue(key[first + k]));
    }
    // For a malformed escape the "%" stays literal and scanning resumes right after it, so "%zz"
    // stays "%zz".
    if (!ok) {
      out += '%';
      ++i;
      continue;
    }
    AppendUtf8(out, value);
    i = first + digits;
  }
  return out;
}

// "a//b/" -> "a/b": the form the settings class compares keys in.
std::string NormalizeKey(std::string_view key) {
  std::string out;
  for (char c : key) {
    // Skips a slash at the start or right after another slash: "/a" becomes "a".
    if (c == '/' && (out.empty() || out.back() == '/')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}

// One logical line of the file as the settings class splits it: line breaks
// inside quotes or after a backslash do not end it, an unquoted ";" does
// (the rest of the line is a comment), as do comment lines starting with ";".
bool ReadIniLine(std::string_view data, size_t& pos, size_t& lineStart, size_t& lineLen, size_t& equalsPos) {
  const size_t n = data.size();
  bool inQuotes = false;
  equalsPos = npos;
  lineStart = pos;
  while (lineStart < n && IsIniSpace(data[lineStart])) ++lineStart;
  size_t i = lineStart;
  while (i < n) {
    char ch = data[i];
    // Fast scan over ordinary characters; reaching the end of the data finishes the line.
    while (!IsIniSpecial(ch)) {
      if (++i == n) goto done;
      ch = data[i];
    }
    ++i;
    if (ch == '=') {
      // Only the first unquoted "=" separates key from value; later ones belong to the value.
      if (!inQuotes && equalsPos == npos) equalsPos = i - 1;
    } else if (ch == '\n' || ch == '\r') {
      // A line break right at the start only moves the start forward. Inside quotes a break
      // belongs to the line; outside quotes it ends the line, with i left on the break.
      if (i == lineStart + 1) {
        ++lineStart;
      } else if (!inQuotes) {
        --i;
        goto done;
      }
    } else if (ch == '\\') {
      // The character after a backslash is consumed whatever it is, so an escaped line break does
      // not end the line. A CR LF or LF CR pair counts as one break.
      if (i < n) {
        const char next = data[i++];
        if (i < n) {
          const char after = data[i];
          if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n')) ++i;
        }
      }
    } else if (ch == '"') {
      inQuotes = !inQuotes;
    } else {  // ';'
      // A ";" at the line start makes a comment line: that line and the blanks after it are
      // skipped, and scanning restarts. Elsewhere an unquoted ";" ends the line; the next call
      // then starts on the ";" and skips it as a comment line.
      if (i == lineStart + 1) {
        while (i < n && data[i] != '\n' && data[i] != '\r') ++i;
        while (i < n && IsIniSpace(data[i])) ++i;
        lineStart = i;
      } else if (!inQuotes) {
        --i;
        goto done;
      }
    }
  }
done:
  // pos is where the next call resumes. lineLen is 0 only when nothing but blanks and comments
  // remained, which ends ParseIni's loop.
  pos = i;
  lineLen = i - lineStart;
  return lineLen > 0;
}

// Where the keys and sections of a file are.
struct IniEntry {
  size_t section = 0;    // index into IniLayout::sections
  std::string key;       // full key, normalised ("group/name")
  std::string localKey;  // the key inside its section
  size_t lineBegin = 0;  // start of its physical line
  // Offsets of the raw value: from just after the "=" to where ReadIniLine stopped, which is
  // before any trailing ";" comment.
  size_t valueBegin = 0, valueEnd = 0;
  size_t next = 0;  // just after the line break that ends it
};

// One section, with the indexes of its entries in IniLayout::entries, in file order.
struct IniSection {
  std::string name;        // "" for the general section
  size_t headerBegin = 0;  // npos: the keys before any section line
  size_t bodyBegin = 0;    // just after the header's line break
  std::vector<size_t> entries;
};

// Sections in file order. The first is the implicit general section that ParseIni adds before any
// header, and a name may occur in several sections.
struct IniLayout {
  std::vector<IniSection> sections;
  std::vector<IniEntry> entries;
};

size_t PhysicalLineBegin(std::string_view data, size_t pos) {
  while (pos > 0 && data[pos - 1] != '\n' && data[pos - 1] != '\r') --pos;
  return pos;
}

// Returns the offset just after the break that ends pos's line, counting CR LF as one break, or
// data.size() when no break follows.
size_t PhysicalLineNext(std::string_view data, size_t pos) {
  while (pos < data.size() && data[pos] != '\n' && data[pos] != '\r') ++pos;
  if (pos < data.size()) pos += (data[pos] == '\r' && pos + 1 < data.size() && data[pos + 1] == '\n') ? 2 : 1;
  return pos;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

IniLayout ParseIni(std::string_view data) {
  IniLayout layout;
  layout.sections.push_back(IniSection{"", npos, 0, {}});
  // A leading UTF-8 byte order mark is skipped, so it never becomes part of the first key.
  size_t pos = cs::StartsWith(data, "\xEF\xBB\xBF") ? 3 : 0;
  layout.sections.back().bodyBegin = pos;
  size_t lineStart = 0, lineLen = 0, equalsPos = 0;
  while (ReadIniLine(data, pos, lineStart, lineLen, equalsPos)) {
    std::string_view line = data.substr(lineStart, lineLen);
    // A logical line starting with "[" is a header. Text after "]" is ignored, and a missing "]"
    // takes the rest of the line.
    if (line.front() == '[') {
      const size_t close = line.find(']');
      std::string_view raw = TrimBlanks(close == npos ? line.substr(1) : line.substr(1, close - 1));
      IniSection section;
      const std::string lower = cs::MakeLower(raw);
      // Any case of "general" names the general section, while "%General" names a section really
      // called that: "[%general]" gives the name "general".
      if (lower == "general")
        section.name = "";
      else if (lower == "%general")
        section.name = std::string(raw.substr(1));
      else
        section.name = UnescapeKey(raw);
      section.headerBegin = PhysicalLineBegin(data, lineStart);
      // bodyBegin lies past the header's physical line, so keys inserted into an empty section go
      // right under the header.
      section.bodyBegin = PhysicalLineNext(data, pos);
      layout.sections.push_back(std::move(section));
      continue;
    }
    // A line without an unquoted "=" is ignored.
    if (equalsPos == npos) continue;
    IniEntry entry;
    entry.section = layout.sections.size() - 1;
    // The key text before "=" is trimmed, unescaped and normalised. The full key joins the section
    // name with "/": key "b" under "[a]" is "a/b".
    entry.localKey = NormalizeKey(UnescapeKey(TrimBlanks(data.substr(lineStart, equalsPos - lineStart))));
    const std::string& sectionName = layout.sections.back().name;
    entry.key = NormalizeKey(sectionName.empty() ? entry.localKey : sectionName + "/" + entry.localKey);
    entry.lineBegin = PhysicalLineBegin(data, lineStart);
    entry.valueBegin = equalsPos + 1;
    entry.valueEnd = pos;
    entry.next = PhysicalLineNext(data, pos);
    layout.sections.back().entries.push_back(layout.entries.size());
    layout.entries.push_back(std::move(entry));
  }
  return layout;
}

// The last entry of the key: the one the settings class reads.
const IniEntry* FindEntry(const IniLayout& layout, const std::string& key) {
  // Keeps the last match, so a key that occurs more than once is read from its final occurrence.
  const IniEntry* found = nullptr;
  for (const IniEntry& e : layout.entries)
    if (e.key == key) found = &e;
  return found;
}

// A real section named General, in any case, is written "[%General]" so that ParseIni does not
// take it for the general section.
std::string SectionHeader(const std::string& name) {
  if (name.empty()) return "[General]";
  if (cs::MakeLower(name) == "general") return "[%General]";
  return "[" + EscapeIniKey(name) + "]";
}

// Inserts text at pos, starting a new line first when pos is not at one.
void InsertLine(std::string& data, size_t pos, const std::string& text) {
  // Covers a last line that has no break: inserting "b=2\n" at the end of "a=1" gives
  // "a=1\nb=2\n".
  const bool needBreak = pos > 0 && data[pos - 1] != '\n' && data[pos - 1] != '\r';
  data.insert(pos, needBreak ? "\n" + text : text);
}

// ---- the settings class's lock file ------------------------------------------

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  // One byte is held back, so the zeroed buffer keeps a terminating null even if the name is cut
  // short.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

std::string ProcessName() {
  char path[PATH_MAX] = {};
  // readlink does not add a null terminator; n gives the length. The " (deleted)" suffix that is
  // removed below is 10 characters long.
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string text(path, static_cast<size_t>(n));
  if (cs::EndsWith(text, " (deleted)")) text.resize(text.size() - 10);
  return KtExtFileSystem::FileNameOf(text);
}

// A lock file left by a process that is gone (on this host), or older than
// the settings class's stale time of 30 seconds.
bool IsStaleLock(const std::string& path) {
  std::string bytes;
  if (ReadFileBytes(path, bytes)) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Splits at each "\n". Acquire ends every line with one, so the pid, process name and host are
    // parts 0 to 2.
    for (size_t nl; (nl = bytes.find('\n', start)) != npos; start = nl + 1)
      parts.push_back(bytes.substr(start, nl - start));
    if (parts.size() >= 3) {
      char* end = nullptr;
      long pid = std::strtol(parts[0].c_str(), &end, 10);
      // Only a fully numeric pid with this host, or an empty host, is checked by process. It is
      // stale when the pid is not positive or when signal 0 reports no such process.
      if (end && *end == '\0' && (parts[2].empty() || parts[2] == HostName()))
        return pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
    }
  }
  // In every other case, such as an unreadable file or a lock from another host, only age decides.
  // A file that cannot be stat'ed counts as not stale.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return std::time(nullptr) - st.st_mtime > 30;
}

// Holds the lock file while the settings file is rewritten.
class SettingsLock {
 public:
  explicit SettingsLock(std::string path) : m_path(std::move(path)) {}
  // The file is removed only if this object created it.
  ~SettingsLock() {
    if (m_held) ::unlink(m_path.c_str());
  }
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;

  // Waits up to about three seconds for the lock.
  bool Acquire() {
    const std::string contents = std::to_string(::getpid()) + "\n" + ProcessName() + "\n" + HostName() + "\n";
    // 150 tries with 20 ms pauses make about three seconds. A stale lock is deleted and retried at
    // once, without a pause.
    for (int attempt = 0; attempt < 150; ++attempt) {
      // O_EXCL makes creation atomic, so only one process can create the file.
      int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd >= 0) {
        // The lock counts as held even after a short write, so the destructor still removes it,
        // but Acquire then reports failure.
        bool ok = ::write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
        ::close(fd);
        m_held = true;
        return ok;
      }
      // Any error other than an existing file gives up at once.
      if (errno != EEXIST) return false;
      if (IsStaleLock(m_path)) {
        ::unlink(m_path.c_str());
        continue;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  std::string m_path;
  bool m_held = false;
};

std::string HomeFolder() {
  // Uses HOME when it is set and not empty, then the password database entry, then "/".
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

}  // namespace

std::string EscapeIniValue(std::string_view value) {
  std::string text(value);
  // A leading "@" is doubled so the value is not read back as a typed value; StringValue removes
  // it again.
  if (cs::StartsWith(text, "@")) text.insert(0, "@");
  std::string out;
  out.reserve(text.size() + 2);
  bool needsQuotes = false;
  bool escapeNextIfDigit = false;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Checked on the original characters, so a ";" still forces quotes.
    if (c == ';' || c == ',' || c == '=') needsQuotes = true;
    // A hex digit after a "\0" or "\x" escape would be read into that escape, so it gets its own
    // "\x" escape and keeps the flag set: byte 0x1 then "a" gives "\x1\x61".
    if (escapeNextIfDigit && IsHexDigit(c)) {
      out += "\\x" + HexLower(u);
      continue;
    }
    escapeNextIfDigit = false;
    switch (c) {
      case '\0':
        out += "\\0";
        escapeNextIfDigit = true;
        break;
      case '\a':
        out += "\\a";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      case '"':
      case '\\':
        out += '\\';
        out += c;
        break;
      default:
        // Other control bytes use hex: 0x1B gives "\x1b".
        if (u <= 0x1F) {
          out += "\\x" + HexLower(u);
          escapeNextIfDigit = true;
        } else {
          out += c;  // ASCII, or a byte of a UTF-8 character
        }
    }
  }
  // Quoting is decided on the escaped text, so a leading or trailing tab, already written as "\t",
  // does not count as a blank.
  if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) out = "\"" + out + "\"";
  return out;
}

std::optional<std::string> UnescapeIniValue(std::string_view raw) {
  std::string current;
  std::vector<std::string> list;
  // A value with no unquoted comma is a single string and goes straight through StringValue.
  if (!UnescapeStringList(raw, current, list)) return StringValue(std::move(current));
  if (list.size() != 1) return std::nullopt;
  return StringValue(std::move(list.front()));
}

std::string EscapeIniKey(std::string_view key) {
  std::string out;
  size_t i = 0;
  while (i < key.size()) {
    const auto c = static_cast<unsigned char>(key[i]);
    // "/" becomes "\", which UnescapeKey turns back into "/".
    if (c == '/') {
      out += '\\';
      ++i;
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.') {
      out += static_cast<char>(c);
      ++i;
    } else {
      // The character's code: one byte below 0x80, else a UTF-8 sequence.
      unsigned cp = c;
      size_t len = 1;
      if (c >= 0xC0 && c < 0xE0)
        len = 2, cp = c & 0x1F;
      else if (c >= 0xE0 && c < 0xF0)
        len = 3, cp = c & 0x0F;
      if (len > 1 && i + len <= key.size()) {
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(key[i + k]) & 0x3F);
      } else {
        len = 1;
        cp = c;
      }
      static const char kUpper[] = "0123456789ABCDEF";
      // Codes up to 0xFF take two digits and larger codes take "%U" with four: 0xE9 gives "%E9",
      // and 0x20AC gives "%U20AC".
      if (cp <= 0xFF) {
        out += '%';
        out += kUpper[cp / 16];
        out += kUpper[cp % 16];
      } else {
        out += "%U";
        for (int shift = 12; shift >= 0; shift -= 4) out += kUpper[(cp >> shift) & 0xF];
      }
      i += len;
    }
  }
  return out;
}

std::optional<std::string> FindIniValue(std::string_view data, std::string_view key) {
  const IniLayout layout = ParseIni(data);
  // The key is normalised like the file's keys, so "a//b/" finds "a/b".
  const IniEntry* entry = FindEntry(layout, NormalizeKey(key));
  if (!entry) return std::nullopt;
  return UnescapeIniValue(data.substr(entry->valueBegin, entry->valueEnd - entry->valueBegin));
}

std::string SetIniValue(std::string_view data, std::string_view key, std::string_view value) {
  const std::string fullKey = NormalizeKey(key);
  const IniLayout layout = ParseIni(data);
  std::string out(data);
  const std::string escaped = EscapeIniValue(value);
  if (const IniEntry* entry = FindEntry(layout, fullKey)) {
    // The value up to the end of its line: a comment there goes with it, as
    // the settings class writes no comments.
    size_t end = entry->valueEnd;
    while (end < out.size() && out[end] != '\n' && out[end] != '\r') ++end;
    // Only the value part is replaced; the key text and its line start stay as they were.
    out.replace(entry->valueBegin, end - entry->valueBegin, escaped);
    return out;
  }

  // A new key goes where the settings class writes it: sections in name
  // order, keys in name order inside their section.
  const size_t slash = fullKey.find('/');
  // Only the first "/" splits the key: "a/b/c" goes into section "a" as local key "b/c".
  const std::string sectionName = slash == npos ? std::string() : fullKey.substr(0, slash);
  const std::string localKey = slash == npos ? fullKey : fullKey.substr(slash + 1);
  const std::string line = EscapeIniKey(localKey) + "=" + escaped + "\n";

  const IniSection* section = nullptr;
  for (const IniSection& s : layout.sections)
    if (s.name == sectionName && (s.headerBegin != npos || !s.entries.empty())) section = &s;
  if (section) {
    for (size_t index : section->entries) {
      const IniEntry& e = layout.entries[index];
      // Inserts before the first key that sorts after it, comparing bytes. Otherwise it goes after
      // the section's last key, or under the header when the section is empty.
      if (e.localKey > localKey) {
        out.insert(e.lineBegin, line);
        return out;
      }
    }
    InsertLine(out,
               section->entries.empty() ? section->bodyBegin : layout.entries[section->entries.back()].next,
               line);
    return out;
  }

  const std::string block = SectionHeader(sectionName) + "\n" + line;
  for (const IniSection& s : layout.sections) {
    // A new section goes before the first header whose name sorts after it, followed by a blank
    // line.
    if (s.headerBegin != npos && s.name > sectionName) {
      out.insert(s.headerBegin, block + "\n");
      return out;
    }
  }
  const size_t start = cs::StartsWith(data, "\xEF\xBB\xBF") ? 3 : 0;
  // An empty file, or one holding only the byte order mark, gets the block without a blank line.
  // Otherwise a line break is ensured and a blank line precedes the block.
  if (out.size() == start) return out + block;
  if (out.back() != '\n' && out.back() != '\r') out += '\n';
  return out + "\n" + block;
}

std::string IniSettingsStore::UserFile(std::string_view organization, std::string_view application) {
  std::string folder;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
    folder = xdg;
  else
    folder = KtExtFileSystem::JoinPath(HomeFolder(), ".config");
  return KtExtFileSystem::JoinPath(KtExtFileSystem::JoinPath(folder, organization),
                                   std::string(application) + ".ini");
}

std::optional<std::string> IniSettingsStore::ReadString(const std::string& key) {
  std::string data;
  // A missing or unreadable file reads as no value.
  if (!ReadFileBytes(m_path, data)) return std::nullopt;
  return FindIniValue(data, key);
}

bool IniSettingsStore::WriteString(const std::string& key, const std::string& value) {
  return UpdateString(key, [&value](const std::optional<std::string>&) { return value; });
}

bool IniSettingsStore::UpdateString(const std::string& key, const ValueChange& change) {
  // A link is followed: its target is the file that is rewritten.
  std::string path = m_path;
  // When the file does not exist yet, realpath fails and m_path is used as given.
  if (char* real = ::realpath(m_path.c_str(), nullptr)) {
    path = real;
    std::free(real);
  }
  const std::string folder = KtExtFileSystem::FolderOf(path, true);
  // The folder's last character is cut off before the folders are created, except when the folder
  // is a single character.
  if (!folder.empty() &&
      !KtExtFileSystem::CreateFolders(folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder))
    return false;
  // The lock sits beside the real file, so every path that leads to it uses the same lock.
  SettingsLock lock(path + ".lock");
  if (!lock.Acquire()) return false;
  std::string data;
  if (PathExists(path) && !ReadFileBytes(path, data)) return false;  // never replace what cannot be read
  // change sees the value read under the lock, so no other writer that takes this lock can come in
  // between.
  const std::string updated = SetIniValue(data, key, change(FindIniValue(data, key)));
  // Nothing is written when the text is unchanged and the file exists, but a missing file is still
  // created, even when empty.
  if (updated == data && PathExists(path)) return true;
  return WriteFileReplacing(path, updated).Ok();
}

}  // namespace qs
