// Shared pieces of the help builder tests: page trees made from a list of
// paths, expected help files read from hand-written fixtures, and a PATH
// replaced for the length of a test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "../platform/temp_folder.h"
#include "core/platform/textfile.h"

namespace qs::helptest {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

inline std::string Fixture(const std::string& name) {
  return std::string(QS_FIXTURES) + "/helpbuild/" + name;
}

// Creates the files listed in a fixture (one path a line, relative to folder);
// each file holds its own path.
inline void MakeTree(const std::string& folder, const std::string& listFixture) {
  TextFileReader reader;
  ASSERT_TRUE(reader.Open(Fixture(listFixture))) << listFixture;
  std::string line;
  while (reader.ReadString(line))
    if (!line.empty()) WriteFile(folder + line, line + "\n");
}

// A fixture is kept with LF line ends; the help file on disk has CR LF.
inline std::string ExpectedFile(const std::string& name) {
  std::string text = ReadFile(Fixture(name));
  EXPECT_FALSE(text.empty()) << name;
  EXPECT_EQ(text.find('\r'), std::string::npos) << name << " must use LF line ends";
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The first line where two texts differ, for readable failures.
inline std::string FirstDifference(const std::string& want, const std::string& got) {
  size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  size_t start = want.rfind('\n', i);
  start = start == std::string::npos ? 0 : start + 1;
  auto lineAt = [start](const std::string& s) { return s.substr(start, s.find('\n', start) - start); };
  return "at byte " + std::to_string(i) + "\n want: " + lineAt(want) + "\n  got: " + lineAt(got);
}

// Sets PATH for one test and puts the old value back afterwards.
class PathOverride {
 public:
  explicit PathOverride(const std::string& path) {
    const char* old = ::getenv("PATH");
    m_had = old != nullptr;
    if (old) m_old = old;
    ::setenv("PATH", path.c_str(), 1);
  }
  ~PathOverride() {
    if (m_had)
      ::setenv("PATH", m_old.c_str(), 1);
    else
      ::unsetenv("PATH");
  }
  PathOverride(const PathOverride&) = delete;
  PathOverride& operator=(const PathOverride&) = delete;

 private:
  std::string m_old;
  bool m_had = false;
};

}  // namespace qs::helptest
