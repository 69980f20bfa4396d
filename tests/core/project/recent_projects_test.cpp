// The recent-projects list: order, the dedupe on reading, the stored value
// and the menu built from it.
#include "core/project/recent_projects.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "core/project/ini_settings.h"
#include "core/project/project_messages.h"

namespace qs {
namespace {

class MemoryStore : public SettingsStore {
 public:
  std::optional<std::string> ReadString(const std::string& key) override {
    auto it = values.find(key);
    return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool WriteString(const std::string& key, const std::string& value) override {
    if (!writable) return false;
    values[key] = value;
    return true;
  }
  std::map<std::string, std::string> values;
  bool writable = true;
};

TEST(RecentProjects, ReadingDropsRepeatsAndEmptyPieces) {
  const struct {
    std::string value;
    RecentProjectList list;
  } cases[] = {
      {"", {}},
      {"A;B;A;", {"A", "B"}},
      {"A;;B;", {"A", "B"}},
      {"A;B", {"A", "B"}},                               // the last piece needs no ";"
      {"/p/a.qsp;/p/A.qsp;", {"/p/a.qsp", "/p/A.qsp"}},  // exact comparison
  };
  for (const auto& c : cases) {
    RecentProjectList list;
    ParseRecentProjects(c.value, list);
    EXPECT_EQ(list, c.list) << c.value;
  }
  RecentProjectList list{"A"};
  ParseRecentProjects("B;A;C;", list);  // appends to what is there
  EXPECT_EQ(list, (RecentProjectList{"A", "B", "C"}));
  EXPECT_EQ(FormatRecentProjects(list), "A;B;C;");
  EXPECT_EQ(FormatRecentProjects({}), "");
}

TEST(RecentProjects, MostRecentFirst) {
  RecentProjectList list{"A", "B", "C"};
  MoveRecentProjectToFront(list, "C");
  EXPECT_EQ(list, (RecentProjectList{"C", "A", "B"}));
  MoveRecentProjectToFront(list, "D");
  EXPECT_EQ(list, (RecentProjectList{"D", "C", "A", "B"}));
  EXPECT_TRUE(RemoveRecentProject(list, "A"));
  EXPECT_FALSE(RemoveRecentProject(list, "A"));
  EXPECT_EQ(list, (RecentProjectList{"D", "C", "B"}));
  // A path with ";" would come back as two entries: it is not stored.
  MoveRecentProjectToFront(list, "/p/a;b.qsp");
  EXPECT_EQ(list, (RecentProjectList{"D", "C", "B"}));
}

TEST(RecentProjects, StoredUnderTheApplicationKey) {
  MemoryStore store;
  store.values[std::string(kRecentProjectsKey)] = "A;B;A;";
  RecentProjectList list;
  LoadRecentProjects(store, list);
  EXPECT_EQ(list, (RecentProjectList{"A", "B"}));
  EXPECT_TRUE(SaveRecentProjects(store, list));
  EXPECT_EQ(store.values[std::string(kRecentProjectsKey)], "A;B;");
  store.writable = false;
  EXPECT_FALSE(SaveRecentProjects(store, list));

  MemoryStore empty;
  RecentProjectList none;
  LoadRecentProjects(empty, none);
  EXPECT_TRUE(none.empty());
}

TEST(RecentProjects, MenuShowsTheFirstFour) {
  std::vector<RecentMenuItem> items = BuildRecentProjectMenu({});
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, kMsgNoRecentProjects);
  EXPECT_FALSE(items[0].enabled);

  items = BuildRecentProjectMenu({"/a/1.qsp", "/a/2.qsp", "/a/3.qsp", "/a/4.qsp", "/a/5.qsp", "/a/6.qsp"});
  ASSERT_EQ(items.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(items[i].id, 33040 + i);
    EXPECT_EQ(items[i].text, "&" + std::to_string(i + 1) + ", /a/" + std::to_string(i + 1) + ".qsp");
    EXPECT_TRUE(items[i].enabled);
  }
}

}  // namespace
}  // namespace qs
