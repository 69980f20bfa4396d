// The recent-projects list: order, the dedupe on reading, the stored value
// and the menu built from it.
#include "core/project/recent_projects.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/project/ini_settings.h"
#include "core/project/project_messages.h"

namespace qs {
namespace {

// A settings store held in a map; clearing writable makes every write fail, so the failing save
// path can be tested.
class MemoryStore : public SettingsStore {
 public:
  std::optional<std::string> ReadString(const std::string& key) override {
    auto it = values.find(key);
    // A missing key gives nullopt, which differs from a stored empty string.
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
  // Pieces are compared exactly, so paths differing only in case are both kept.
  for (const auto& c : cases) {
    RecentProjectList list;
    ParseRecentProjects(c.value, list);
    EXPECT_EQ(list, c.list) << c.value;
  }
  // Parsing appends to the list: "A" is already there, so its later repeat is dropped and B and C
  // follow it.
  RecentProjectList list{"A"};
  ParseRecentProjects("B;A;C;", list);  // appends to what is there
  EXPECT_EQ(list, (RecentProjectList{"A", "B", "C"}));
  // Every entry is followed by ";", the last one included, and an empty list formats as "".
  EXPECT_EQ(FormatRecentProjects(list), "A;B;C;");
  EXPECT_EQ(FormatRecentProjects({}), "");
}

TEST(RecentProjects, MostRecentFirst) {
  RecentProjectList list{"A", "B", "C"};
  // An entry already in the list is moved to the front, and an unknown one is added there.
  MoveRecentProjectToFront(list, "C");
  EXPECT_EQ(list, (RecentProjectList{"C", "A", "B"}));
  MoveRecentProjectToFront(list, "D");
  EXPECT_EQ(list, (RecentProjectList{"D", "C", "A", "B"}));
  // The result tells whether an entry was found, so a second removal of the same path returns
  // false.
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
  RecentProjectList loaded = list;
  EXPECT_TRUE(SaveRecentProjects(store, list, loaded));
  // Repeats were dropped on loading, so the value written back is "A;B;".
  EXPECT_EQ(store.values[std::string(kRecentProjectsKey)], "A;B;");
  store.writable = false;
  EXPECT_FALSE(SaveRecentProjects(store, list, loaded));

  MemoryStore empty;
  RecentProjectList none;
  // A store without the key leaves the list empty.
  LoadRecentProjects(empty, none);
  EXPECT_TRUE(none.empty());
}

// Saving merges what another program stored since the list was loaded:
// this program's list first, then the other entries, less those this
// program removed.
TEST(RecentProjects, SavingKeepsWhatAnotherProgramStored) {
  // loaded is the list as read earlier, storedNow is what the file holds at save time, and written
  // is the merge. Example "this one removed one": this list gives A, storedNow adds D, and B is
  // dropped because it was loaded but is no longer in the list, giving "A;D;".
  const struct {
    const char* name;
    RecentProjectList loaded, list;
    std::string storedNow, written;
  } cases[] = {
      {"nobody else", {"A", "B"}, {"C", "A", "B"}, "A;B;", "C;A;B;"},
      {"another added one", {"A", "B"}, {"C", "A", "B"}, "D;A;B;", "C;A;B;D;"},
      {"another moved one up", {"A", "B"}, {"A", "B"}, "B;A;", "A;B;"},
      {"this one removed one", {"A", "B"}, {"A"}, "D;A;B;", "A;D;"},
      {"another removed one", {"A", "B"}, {"C", "A", "B"}, "A;", "C;A;B;"},
      {"nothing stored", {}, {"A"}, "", "A;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStore store;
    store.values[std::string(kRecentProjectsKey)] = c.storedNow;
    RecentProjectList loaded = c.loaded;
    EXPECT_TRUE(SaveRecentProjects(store, c.list, loaded));
    EXPECT_EQ(store.values[std::string(kRecentProjectsKey)], c.written);
    // Saving replaces loaded with what was written, so a later save compares against it.
    EXPECT_EQ(FormatRecentProjects(loaded), c.written);
  }
}

// Two programs, each opening projects of its own and saving the list after
// each, at the same time on one settings file: no entry is lost.
TEST(RecentProjects, TwoProcessesSavingAtOnceLoseNoEntry) {
  char folder[] = "/tmp/qs-recent-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string file = std::string(folder) + "/Visual Quillstack.ini";
  constexpr int kProjects = 40;
  std::vector<pid_t> children;
  // Two forked children add differently named entries, so any lost write shows up as a missing
  // name.
  for (const char* program : {"cli", "gui"}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int status = 0;
      for (int i = 0; i < kProjects; ++i) {
        // Each save is a session of its own: load, open one project, save.
        IniSettingsStore store(file);
        RecentProjectList list;
        LoadRecentProjects(store, list);
        RecentProjectList loaded = list;
        MoveRecentProjectToFront(list, "/p/" + std::string(program) + std::to_string(i) + ".qsp");
        // A failed save does not stop the loop; it only sets the exit status.
        if (!SaveRecentProjects(store, list, loaded)) status = 1;
      }
      ::_exit(status);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  IniSettingsStore store(file);
  RecentProjectList list;
  LoadRecentProjects(store, list);
  // Exactly 80 entries, all of them found below, means none were lost or doubled.
  EXPECT_EQ(list.size(), 2u * kProjects);
  for (const char* program : {"cli", "gui"})
    for (int i = 0; i < kProjects; ++i) {
      const std::string entry = "/p/" + std::string(program) + std::to_string(i) + ".qsp";
      EXPECT_NE(std::find(list.begin(), list.end(), entry), list.end()) << entry;
    }
  std::filesystem::remove_all(folder);
}

// An empty list gives one disabled placeholder item. A longer list shows only its first four
// entries, with ids counting up from 33040 and text "&n, path", so the number serves as the menu
// shortcut.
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
