// The new-project wizard's checks and the values its pages hand on.
#include "core/project/new_project.h"

#include <gtest/gtest.h>

#include <string>

#include "core/analysis/component_registry.h"
#include "core/project/project_messages.h"
#include "project_test_support.h"

namespace qs {
namespace {

// Each case pairs a name with the message CheckProjectName must give. An empty message means the
// name passes, so `ok` is checked against whether the message is empty. The passing names use
// letters, digits and an underscore. A space, a hyphen, a dot, a slash or a non-ASCII letter each
// fail with the same message, while an empty name gets its own message.
TEST(NewProjectWizard, ProjectNameCharacters) {
  const struct {
    std::string name;
    std::string_view message;
  } cases[] = {
      {"Demo", ""},
      {"My_Lib2", ""},
      {"", kMsgEnterProjectName},
      {"My Demo", kMsgBadProjectName},
      {"My-Demo", kMsgBadProjectName},
      {"演示", kMsgBadProjectName},
      {"a.b", kMsgBadProjectName},
      {"a/b", kMsgBadProjectName},
  };
  for (const auto& c : cases) {
    WizardCheck check = CheckProjectName(c.name);
    EXPECT_EQ(check.ok, c.message.empty()) << c.name;
    EXPECT_EQ(check.message, c.message) << c.name;
  }
}

TEST(NewProjectWizard, LocationChecks) {
  test::ScratchFolder dir;
  // ProjectLocationFor joins folder and name as plain text. `dir / ""` ends in "/", so the result
  // is dir/Demo, while "/w/Work" has no trailing slash and gives "/w/WorkDemo".
  EXPECT_EQ(ProjectLocationFor(dir / "", "Demo"), dir / "Demo");
  EXPECT_EQ(ProjectLocationFor("/w/Work", "Demo"), "/w/WorkDemo");  // no separator is added
  EXPECT_TRUE(CheckNewProject(dir.Path(), "Demo").ok);
  // An empty location fails with an empty message, so the caller can refuse the page without
  // showing any text.
  WizardCheck silent = CheckProjectLocation("", "Demo");
  EXPECT_FALSE(silent.ok);
  EXPECT_TRUE(silent.message.empty());
  test::WriteFile(dir / "Demo/Demo.qsp", "");
  EXPECT_EQ(CheckNewProject(dir.Path(), "Demo").message, kMsgProjectExists);
  EXPECT_EQ(CheckNewProject(dir.Path(), "My Demo").message, kMsgBadProjectName);  // name first
}

// The proposed folder is never inside the open project's folder.
TEST(NewProjectWizard, ProposedLocation) {
  const struct {
    const char* name;
    std::string current, projectDir, proposed;
  } cases[] = {
      {"no project open", "/w/Work", "", "/w/Work/"},
      {"the project's folder", "/w/Work/Demo", "/w/Work/Demo/", "/w/Work/"},
      {"below it", "/w/Work/Demo/Header Files/", "/w/Work/Demo/", "/w/Work/"},
      {"elsewhere", "/w/Other", "/w/Work/Demo/", "/w/Other/"},
      {"a name that only starts alike", "/w/Work/Demo2", "/w/Work/Demo/", "/w/Work/Demo2/"},
      {"a project at the root's first level", "/Demo", "/Demo/", "/"},
  };
  // Trace: "/w/Work/Demo/Header Files/" lies under projectDir "/w/Work/Demo/", so the proposal
  // becomes the project's parent, "/w/Work/". "/w/Work/Demo2" only shares a text prefix with it,
  // so it is kept as it is, with a "/" added.
  for (const auto& c : cases) EXPECT_EQ(NewProjectLocation(c.current, c.projectDir), c.proposed) << c.name;
}

TEST(NewProjectWizard, DefaultsInTheProjectCodePage) {
  NewProjectRequest r = DefaultNewProjectRequest(1000);
  EXPECT_EQ(r.title, "\xB1\xEA\xCC\xE2");  // "标题" in GBK
  EXPECT_EQ(r.language, 1000);
  EXPECT_EQ(r.type, 100);
  EXPECT_EQ(r.author, "Author Name");
  EXPECT_EQ(r.email, "mailto:");
  EXPECT_EQ(r.url, "http://");
  EXPECT_EQ(r.company, "Author Company Name");
  EXPECT_EQ(r.copyright, "(C)Copyright ? 2000,All Rights Reversed");
  EXPECT_EQ(r.description.substr(0, 2), "\xB4\xCB");                            // "此" in GBK
  EXPECT_EQ(DefaultProjectDescription(1001).substr(0, 4), "\xB4\xCB\xEE\x90");  // "此類"
  // Number 1001 gives a description with no '?', so every character had a byte form. Number 1002
  // gives English text, and a number outside these, such as 7, gives an empty string.
  EXPECT_EQ(DefaultProjectDescription(1001).find('?'), std::string::npos);      // every character has a code
  EXPECT_EQ(DefaultProjectDescription(1002).substr(0, 12), "This Library");
  EXPECT_EQ(DefaultProjectDescription(7), "");
}

TEST(NewProjectWizard, ComponentMustBeListed) {
  ComponentRegistry registry;
  // The entry is pushed straight into m_entries. Its third field, 1000, is the number
  // CheckComponent matches against.
  registry.m_entries.push_back({"Grid Controls", "GridLib.txt", 1000});
  // Zero passes although no entry lists it. Any other number passes only when an entry carries it,
  // so 1001 gets kMsgChooseComponent.
  EXPECT_TRUE(CheckComponent(registry, 0).ok);
  EXPECT_TRUE(CheckComponent(registry, 1000).ok);
  EXPECT_EQ(CheckComponent(registry, 1001).message, kMsgChooseComponent);
}

}  // namespace
}  // namespace qs
