// The settings file shared with the desktop program: values and keys as its
// settings class writes and reads them, edits that keep the rest of the file,
// and the store on disk.
#include "core/project/ini_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "project_test_support.h"

namespace qs {
namespace {

using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;

constexpr const char* kKey = "Chinese/IDE3.30/RecentProjects";

TEST(IniValue, EscapesAsTheSettingsClassWrites) {
  const struct {
    std::string value, written;
  } cases[] = {
      {"", ""},
      {"/p/A.qsp", "/p/A.qsp"},
      {"/p/A.qsp;/q/B.qsp;", "\"/p/A.qsp;/q/B.qsp;\""},  // ";" (and "," and "=") need quotes
      {"a,b", "\"a,b\""},
      {"k=v", "\"k=v\""},
      {" lead", "\" lead\""},
      {"trail ", "\"trail \""},
      {"\t@x\"\\y \x01 2", "\\t@x\\\"\\\\y \\x1 2"},
      {"\x01"
       "a5",
       "\\x1\\x61\\x35"},  // hex digits right after a \x escape are escaped too
      {"\x01g", "\\x1g"},
      {std::string("a\0b", 3), "a\\0\\x62"},
      {"@at", "@@at"},
      {"/home/宋/é", "/home/宋/é"},  // non-ASCII stays UTF-8, unquoted
      {"\r\n\a\b\f\v", "\\r\\n\\a\\b\\f\\v"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeIniValue(c.value), c.written) << c.value;
}

TEST(IniValue, ReadsAsTheSettingsClassReads) {
  const struct {
    std::string raw;
    std::optional<std::string> value;
  } cases[] = {
      {"plain", "plain"},
      {"  padded \t", "padded"},
      {"\"  kept  \"  ", "  kept  "},
      {"\"a;b\"", "a;b"},
      {"a\\x41\\102\\q", "aAB"},  // hex and octal escapes; an unknown escape is
                                  // dropped
      {"\\xe9", "é"},             // an escaped code is a character
      {"x\\\n  y", "x  y"},       // an escaped line break continues the value
      {"ab \\", "ab "},           // a lone backslash at the end keeps the blanks
      {"a, b", std::nullopt},     // an unquoted "," makes a list
      {"\"a, b\"", "a, b"},
      {"one,", std::nullopt},
      {"@@x", "@x"},
      {"@String(s)", "s"},
      {"@Invalid()", std::nullopt},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UnescapeIniValue(c.raw), c.value) << c.raw;
}

TEST(IniValue, RoundTripsEveryByteValue) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  for (const std::string& value : {all, std::string(" x "), std::string("@"), std::string("\\x41")})
    EXPECT_EQ(UnescapeIniValue(EscapeIniValue(value)), value);
}

TEST(IniKey, EscapesAndFindsEveryForm) {
  EXPECT_EQ(EscapeIniKey("IDE3.30/RecentProjects"), "IDE3.30\\RecentProjects");
  EXPECT_EQ(EscapeIniKey("a b%"), "a%20b%25");
  EXPECT_EQ(EscapeIniKey("宋"), "%U5B8B");

  // One key, written the ways the settings class accepts.
  for (const char* data : {
           "[Chinese]\nIDE3.30\\RecentProjects=v\n",
           "[Chinese\\IDE3.30]\nRecentProjects = v\n",
           "[General]\nChinese\\IDE3.30\\RecentProjects=v\n",
           "Chinese\\IDE3.30\\RecentProjects=v\n",
           "\xEF\xBB\xBF[Ch%69nese]\r\n  IDE3.30\\RecentProjects=v ; comment\r\n",
           "; comment\n[Chinese]\nIDE3.30\\RecentProjects=old\nIDE3.30\\RecentProjects=v\n",
       })
    EXPECT_EQ(FindIniValue(data, kKey), "v") << data;
  EXPECT_EQ(FindIniValue("[chinese]\nIDE3.30\\RecentProjects=v\n", kKey),
            std::nullopt);  // keys keep their case
  EXPECT_EQ(FindIniValue("[Chinese]\nIDE3.30\\RecentProjects=\"a;\nb;\"\n", kKey), "a;\nb;");
}

TEST(IniFile, EditsOnlyTheKeyLine) {
  const std::string before =
      "; my notes\n[Zeta]\nz=1\n[Chinese]\nFoo = bar ; note\nIDE3.30\\RecentProjects=old;x\n";
  const std::string after = SetIniValue(before, kKey, "/a/A.qsp;");
  EXPECT_EQ(after,
            "; my notes\n[Zeta]\nz=1\n[Chinese]\nFoo = bar ; note\nIDE3.30\\RecentProjects=\"/a/A.qsp;\"\n");
  EXPECT_EQ(FindIniValue(after, kKey), "/a/A.qsp;");
  EXPECT_EQ(FindIniValue(after, "Chinese/Foo"), "bar");
  EXPECT_EQ(FindIniValue(after, "Zeta/z"), "1");
  // A file without a final line break gets one before a new section.
  EXPECT_EQ(SetIniValue("x=1", "B/k", "v"), "x=1\n\n[B]\nk=v\n");
  EXPECT_EQ(SetIniValue("[Chinese]\nA=1", kKey, "v"), "[Chinese]\nA=1\nIDE3.30\\RecentProjects=v\n");
}

// Files the settings class wrote, before and after it stored a value: the
// same edit must give the same bytes, and the value must read back.
TEST(IniFile, MatchesTheSettingsClassOutput) {
  const std::string folder = std::string(QS_FIXTURES) + "/project/qsettings/";
  int cases = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".value") continue;
    ++cases;
    const std::string name = entry.path().stem().string();
    const std::string value = ReadFile(entry.path().string());
    const std::string before = ReadFile(folder + name + ".before.ini");
    const std::string after = ReadFile(folder + name + ".after.ini");
    EXPECT_EQ(SetIniValue(before, kKey, value), after) << name;
    EXPECT_EQ(FindIniValue(after, kKey), value) << name;
  }
  EXPECT_GT(cases, 0);
}

TEST(IniStore, UserFileFollowsXdgConfigHome) {
  const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string xdg = savedXdg ? savedXdg : "";
  const std::string home = savedHome ? savedHome : "";
  ::setenv("XDG_CONFIG_HOME", "/x/cfg", 1);
  EXPECT_EQ(IniSettingsStore::UserFile("Org Name", "App"), "/x/cfg/Org Name/App.ini");
  ::setenv("HOME", "/home/u", 1);
  ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_EQ(IniSettingsStore::UserFile("O", "A"), "/home/u/.config/O/A.ini");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(IniSettingsStore::UserFile("O", "A"), "/home/u/.config/O/A.ini");
  if (savedXdg) ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  if (savedHome)
    ::setenv("HOME", home.c_str(), 1);
  else
    ::unsetenv("HOME");
}

TEST(IniStore, WritesThroughFoldersLinksAndStaleLocks) {
  ScratchFolder dir;
  IniSettingsStore store(dir / "cfg/Org/App.ini");
  EXPECT_EQ(store.ReadString(kKey), std::nullopt);
  ASSERT_TRUE(store.WriteString(kKey, "/a/A.qsp;"));  // makes the folders
  EXPECT_EQ(ReadFile(store.Path()), "[Chinese]\nIDE3.30\\RecentProjects=\"/a/A.qsp;\"\n");
  EXPECT_EQ(store.ReadString(kKey), "/a/A.qsp;");

  // The file keeps its permissions; other keys stay.
  WriteFile(store.Path(), "[Other]\nx=1\n");
  ::chmod(store.Path().c_str(), 0600);
  ASSERT_TRUE(store.WriteString(kKey, "/b/B.qsp;"));
  struct stat st {};
  ASSERT_EQ(::stat(store.Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadFile(store.Path()), "[Chinese]\nIDE3.30\\RecentProjects=\"/b/B.qsp;\"\n\n[Other]\nx=1\n");

  // A lock left by a process that is gone does not block the write, and no
  // lock or temporary file stays behind.
  WriteFile(store.Path() + ".lock", "999999999\nold\n\n");
  ASSERT_TRUE(store.WriteString(kKey, "/c/C.qsp;"));
  EXPECT_EQ(store.ReadString(kKey), "/c/C.qsp;");
  EXPECT_EQ(test::Snapshot(dir / "cfg/Org").size(), 1u);

  // A link is followed to the file it names.
  WriteFile(dir / "real.ini", "");
  std::filesystem::create_symlink(dir / "real.ini", dir / "link.ini");
  IniSettingsStore linked(dir / "link.ini");
  ASSERT_TRUE(linked.WriteString("G/k", "v"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
  EXPECT_EQ(ReadFile(dir / "real.ini"), "[G]\nk=v\n");
}

TEST(IniStore, FileThatCannotBeReadIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ScratchFolder dir;
  IniSettingsStore store(WriteFile(dir / "App.ini", "[Other]\nx=1\n"));
  ::chmod(store.Path().c_str(), 0200);
  EXPECT_FALSE(store.WriteString(kKey, "v"));
  ::chmod(store.Path().c_str(), 0600);
  EXPECT_EQ(ReadFile(store.Path()), "[Other]\nx=1\n");
}

}  // namespace
}  // namespace qs
