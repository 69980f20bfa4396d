// User settings: a small key/value interface, and its implementation on the
// per-user INI file that the desktop program's settings class keeps
// (QSettings with IniFormat and UserScope), so the desktop program and the
// command line share one file. Keys are "group/subgroup/name"; values are
// UTF-8 strings.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qs {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The value of a key, or none when the key is not stored.
  virtual std::optional<std::string> ReadString(const std::string& key) = 0;
  // Stores a value; false when it could not be stored.
  virtual bool WriteString(const std::string& key, const std::string& value) = 0;
  // Stores the value change makes of the stored one (none when the key is
  // not stored), with nothing else writing in between where the store can
  // see to that; false when it could not be stored.
  using ValueChange = std::function<std::string(const std::optional<std::string>& stored)>;
  virtual bool UpdateString(const std::string& key, const ValueChange& change) {
    return WriteString(key, change(ReadString(key)));
  }
};

// One INI file. Reading follows the settings class's parser; writing
// changes only the line of the key (or inserts it where the settings class
// would place it), so every other key, comment and line of the file stays as
// it was. The file is replaced through a temporary file in its folder, under
// the settings class's lock file (file + ".lock").
class IniSettingsStore : public SettingsStore {
 public:
  explicit IniSettingsStore(std::string path) : m_path(std::move(path)) {}

  // The file of an organization and application for the current user:
  // $XDG_CONFIG_HOME (when set to an absolute path) or ~/.config, then
  // organization + "/" + application + ".ini".
  static std::string UserFile(std::string_view organization, std::string_view application);

  const std::string& Path() const { return m_path; }
  std::optional<std::string> ReadString(const std::string& key) override;
  bool WriteString(const std::string& key, const std::string& value) override;
  // Reads and rewrites the file under its lock file, so that another
  // process's change of the same key between the two is never lost.
  bool UpdateString(const std::string& key, const ValueChange& change) override;

 private:
  std::string m_path;
};

// ---- the file format, for the store and its tests --------------------------

// A value as the settings class writes it after "key=": "\" and "\"" get a
// backslash, control characters their C escape ("\t", "\x1", ...; a hex digit
// right after a "\x" escape is escaped too), other characters stay UTF-8
// bytes; the whole value is put in double quotes when it holds ";", "," or
// "=" or starts or ends with a blank. A value starting with "@" gets a second
// "@". A byte that is not part of valid UTF-8 is written as "\xNN".
std::string EscapeIniValue(std::string_view value);

// The string a raw value (the text after "=") stands for: quotes removed,
// escapes resolved, blanks around an unquoted value dropped. A value holding
// an unquoted "," is a list: its single element, or none for two or more.
// "@Invalid()" and other typed values give none.
std::optional<std::string> UnescapeIniValue(std::string_view raw);

// A key (or group name) as written in the file: "/" becomes "\", letters,
// digits, "_", "-" and "." stay, other characters become "%XX" or "%UXXXX".
std::string EscapeIniKey(std::string_view key);

// The value of key in the text of an INI file, or none.
std::optional<std::string> FindIniValue(std::string_view data, std::string_view key);

// The text of an INI file with key set to value.
std::string SetIniValue(std::string_view data, std::string_view key, std::string_view value);

}  // namespace qs
