// Every stored setting by its key: read, written, and refused when the value
// has the wrong form.
#include "core/project/project_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "core/analysis/component_registry.h"

namespace qs {
namespace {

// Each case sets one key on a fresh workspace and reads it back. The shown form differs where the
// setter normalises the value: "CHT" becomes language number 1001, a component file name becomes
// its registry number and "none" becomes 0, and colours gain a leading "#" and upper-case hex
// digits.
TEST(ProjectSettings, EverySettableKeyRoundTrips) {
  ComponentRegistry registry;
  // One registry entry lets "component" resolve "gridlib.txt" to 1000 even though the registered
  // name differs in case.
  registry.m_entries.push_back({"Grid Controls", "GridLib.txt", 1000});
  const struct {
    const char* key;
    const char* value;
    const char* shown;
  } cases[] = {
      {"title", "T", "T"},
      {"description", "line1\r\nline2", "line1\r\nline2"},
      {"language", "CHT", "1001"},
      {"language", "1005", "1005"},
      {"author", "A", "A"},
      {"department", "D", "D"},
      {"email", "e@x", "e@x"},
      {"url", "http://x", "http://x"},
      {"company", "C", "C"},
      {"copyright", "(c)", "(c)"},
      {"component", "gridlib.txt", "1000"},
      {"component", "none", "0"},
      {"chart-background", "#102030", "#102030"},
      {"base-class-colour", "A0B0C0", "#A0B0C0"},
      {"derived-class-colour", "#ffffff", "#FFFFFF"},
      {"component-class-colour", "#99CCFF", "#99CCFF"},
      {"shadow", "1", "1"},
      {"shadow-size", "-2", "-2"},
      {"help-title", "H", "H"},
      {"help-default-topic", "Index.htm", "Index.htm"},
      {"help-contents", "a.hhc", "a.hhc"},
      {"help-index", "", ""},
      {"help-compiled", "a.chm", "a.chm"},
      {"help-project-file", "a.hhp", "a.hhp"},
  };
  for (const auto& c : cases) {
    // A new workspace per case, so a value left by an earlier case cannot pass for this case's
    // result.
    CWorkSpaceObj ws;
    const ProjectSetting* setting = FindProjectSetting(c.key);
    ASSERT_NE(setting, nullptr) << c.key;
    std::string error;
    ASSERT_TRUE(SetProjectSetting(ws, registry, *setting, c.value, error)) << c.key << ": " << error;
    EXPECT_EQ(GetProjectSetting(ws, *setting), c.shown) << c.key;
  }
  CWorkSpaceObj ws;
  std::string error;
  // The stored colour has red in the low byte: "#102030" gives R=0x10, G=0x20, B=0x30, which is
  // held as 0x302010.
  ASSERT_TRUE(SetProjectSetting(ws, registry, *FindProjectSetting("chart-background"), "#102030", error));
  EXPECT_EQ(ws.m_clrChartBackground, 0x302010u);  // 0x00BBGGRR
  // The key "url" writes the workspace's home-page field, so key names need not match field names.
  ASSERT_TRUE(SetProjectSetting(ws, registry, *FindProjectSetting("url"), "u", error));
  EXPECT_EQ(ws.m_strHomePage, "u");
}

// Each value fails its key's check: an unknown language name, a flag that is not a number, a size
// with a unit, five hex digits, non-hex digits, a component given by number, a help path that
// climbs out with "..", and any value for the list of open windows.
TEST(ProjectSettings, WrongValuesAreRefused) {
  ComponentRegistry registry;
  const struct {
    const char* key;
    const char* value;
  } cases[] = {
      {"language", "german"},
      {"shadow", "yes"},
      {"shadow-size", "3px"},
      {"chart-background", "#12345"},
      {"base-class-colour", "#GG0000"},
      {"component", "1000"},
      {"help-contents", "../x.hhc"},
      {"help-project-file", ".."},
      {"windows", "a.h"},
  };
  for (const auto& c : cases) {
    CWorkSpaceObj ws;
    std::string error;
    // The lookup result is dereferenced unchecked, so every key in these cases must exist.
    EXPECT_FALSE(SetProjectSetting(ws, registry, *FindProjectSetting(c.key), c.value, error)) << c.key;
    EXPECT_FALSE(error.empty()) << c.key;
  }
  // Keys match only exactly, so "colour" finds none of the "...-colour" keys.
  EXPECT_EQ(FindProjectSetting("colour"), nullptr);
}

// A fresh workspace already shows #C0C0C0 as its base-class colour.
TEST(ProjectSettings, ShownForms) {
  CWorkSpaceObj ws;
  ws.m_listOpenWindows = {"a.h", "b.cpp"};
  EXPECT_EQ(GetProjectSetting(ws, *FindProjectSetting("windows")), "a.h\nb.cpp");
  EXPECT_EQ(GetProjectSetting(ws, *FindProjectSetting("base-class-colour")), "#C0C0C0");
  // With a non-zero top byte, the value is shown as "0x" and all eight hex digits, not as #RRGGBB.
  EXPECT_EQ(FormatColour(0x01020304), "0x01020304");
  EXPECT_EQ(LanguageName(1001), "Traditional Chinese");
  EXPECT_EQ(LanguageName(5), "");
}

}  // namespace
}  // namespace qs
