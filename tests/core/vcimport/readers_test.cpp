#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>

#include "../platform/temp_folder.h"
#include "core/vcimport/project_readers.h"

namespace qs {
namespace {

using test::TempFolder;
using test::WriteFile;

const std::string kFixtures = std::string(QS_FIXTURES) + "/vcimport/";
const std::string kLongName(246, 'L');  // a 304-character SOURCE= line cut to 255

// The item tree, one item a line: indent by depth, flags, name, [folder].
// Fails when some item of m_listItems is not reached exactly once.
std::string Dump(const RvProjectBaseObj& project) {
  std::string out;
  size_t reached = 0;
  std::function<void(const RvProjectBaseObjItem&, int)> visit = [&](const RvProjectBaseObjItem& item,
                                                                    int depth) {
    ++reached;
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + std::to_string(item.m_nFlags) + " " +
           item.m_strName;
    if (!item.m_strFolder.empty()) out += " [" + item.m_strFolder + "]";
    out += "\n";
    for (const RvProjectBaseObjItem* child : item.m_listChildren) visit(*child, depth + 1);
  };
  for (const auto& item : project.m_listItems)
    if (item->m_nFlags & kItemTopLevel) visit(*item, 0);
  EXPECT_EQ(reached, project.m_listItems.size());
  return out;
}

const std::string kDemoItems =
    "5 Source Files\n"
    "  2 Demo.cpp\n"
    "  2 Mainfrm.cpp\n"
    "  1 Nested\n"
    "    2 ..\\Shared\\common.cpp\n"
    "  2 \".\\Quoted File.cpp\"\n"
    "5 Header Files\n"
    "  2 MainFrm.h\n"
    "  2 C:\\Shared\\y.h\n"
    "  2 RES\\Demo.rc2\n"
    "6 Top.cpp\n"
    "6 " +
    kLongName + "\n";

TEST(DspReader, GroupsFilesAndFlags) {
  // Groups in any letter case, "# End Group" inside a source block, a quoted
  // path kept with its quotes, a drive path, SOURCE= lines outside blocks and
  // after "# End Project" ignored, a line over 255 characters cut.
  RvMsDspProjectObj dsp;
  const std::string path = kFixtures + "Demo/Demo.dsp";
  ASSERT_TRUE(dsp.Open(path));
  EXPECT_EQ(dsp.m_strPath, path);
  EXPECT_EQ(Dump(dsp), kDemoItems);

  // m_listItems holds groups and files in the order met in the file.
  std::string order;
  for (const auto& item : dsp.m_listItems) order += item->m_strName.substr(0, 12) + ";";
  EXPECT_EQ(order,
            "Source Files;Demo.cpp;Mainfrm.cpp;Nested;..\\Shared\\co;\".\\Quoted Fi;Header Files;MainFrm.h;"
            "C:\\Shared\\y.;RES\\Demo.rc2;Top.cpp;LLLLLLLLLLLL;");
}

TEST(DspReader, WithoutBeginProjectCannotBeRead) {
  for (const char* name : {"Broken/NoBegin.dsp", "Broken/EndFirst.dsp", "Broken/missing.dsp", "Broken"}) {
    SCOPED_TRACE(name);
    RvMsDspProjectObj dsp;
    EXPECT_FALSE(dsp.Open(kFixtures + name));
    EXPECT_EQ(dsp.m_strPath, "");
    EXPECT_TRUE(dsp.m_listItems.empty());
  }
}

TEST(DswReader, ProjectLinesAndTheirFiles) {
  // Prefixes in any case; a quoted path with a blank; a folder written in
  // another case than on disk (Lib\ for lib/); a path from the parent folder;
  // a missing project (entry without children); a line without backslash
  // skipped.
  RvMsDswProjectObj dsw;
  const std::string path = kFixtures + "Demo/Demo.dsw";
  ASSERT_TRUE(dsw.Open(path));
  EXPECT_EQ(dsw.m_strPath, path);
  std::string expected =
      "13 Demo.dsp\n"
      "  1 Source Files [.\\]\n"
      "    2 Demo.cpp [.\\]\n"
      "    2 Mainfrm.cpp [.\\]\n"
      "    1 Nested [.\\]\n"
      "      2 ..\\Shared\\common.cpp [.\\]\n"
      "    2 \".\\Quoted File.cpp\" [.\\]\n"
      "  1 Header Files [.\\]\n"
      "    2 MainFrm.h [.\\]\n"
      "    2 C:\\Shared\\y.h [.\\]\n"
      "    2 RES\\Demo.rc2 [.\\]\n"
      "  2 Top.cpp [.\\]\n"
      "  2 " +
      kLongName +
      " [.\\]\n"
      "13 sub dir\\Tool.dsp\n"
      "  1 Source Files [sub dir\\]\n"
      "    2 tool.cpp [sub dir\\]\n"
      "13 Lib\\Lib.dsp\n"
      "  2 X.CPP [Lib\\]\n"
      "13 ..\\Shared\\Shared.dsp\n"
      "  2 y.h [..\\Shared\\]\n"
      "13 Gone.dsp\n";
  EXPECT_EQ(Dump(dsw), expected);
}

TEST(DswReader, ProjectPathOfALine) {
  struct Case {
    const char* line;
    bool found;
    const char* path;
  };
  const Case cases[] = {
      {"Project: \"Demo\"=.\\Demo.dsp - Package Owner=<4>", true, "Demo.dsp"},
      {"Project: \"Demo\"=\".\\sub dir\\Demo.dsp\" - Package Owner=<4>", true, "sub dir\\Demo.dsp"},
      {"Project: \"A-B\"=.\\a-b.dsp - Package Owner=<4>", true, "a-b.dsp"},
      {"Project: \"Lib\"=..\\lib\\Lib.dsp - Package Owner=<4>", true, "..\\lib\\Lib.dsp"},
      {"Project: \"Lib\"=\"..\\my lib\\Lib.dsp\" - Package Owner=<4>", true, "..\\my lib\\Lib.dsp"},
      {"Project: \"Demo\"=Demo.dsp - Package Owner=<4>", false, ""},
      {"Project: \"Demo\"=.\\Demo.dsp", false, ""},
      {"Project: \"A-B\"=.\\Demo.dsp", true, ""},  // last "-" before the backslash
      {"-\\", true, ""},
      {"\\-", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string path = "stale";
    EXPECT_EQ(WorkspaceProjectPath(c.line, path), c.found);
    EXPECT_EQ(path, c.path);
  }
}

TEST(MakReader, EverySourceLineIsATopLevelFile) {
  // No groups; a file listed twice gives two items; a "SOURCE=" beyond the
  // 255th character of a line is not seen.
  RvMsMakProjectObj mak;
  ASSERT_TRUE(mak.Open(kFixtures + "Demo/Demo.mak"));
  EXPECT_EQ(Dump(mak),
            "6 Demo.cpp\n"
            "6 MAINFRM.CPP\n"
            "6 Demo.cpp\n"
            "6 ..\\Shared\\y.h\n"
            "6 C:\\Shared\\y.h\n"
            "6 res\\Demo.rc2\n");
  RvMsMakProjectObj missing;
  EXPECT_FALSE(missing.Open(kFixtures + "Demo/missing.mak"));
  EXPECT_EQ(missing.m_strPath, "");
}

TEST(Readers, ReopenAndResetForgetEarlierItems) {
  RvMsDspProjectObj dsp;
  ASSERT_TRUE(dsp.Open(kFixtures + "Demo/Demo.dsp"));
  ASSERT_TRUE(dsp.Open(kFixtures + "Demo/sub dir/Tool.dsp"));
  EXPECT_EQ(Dump(dsp), "5 Source Files\n  2 tool.cpp\n");
  dsp.Reset();
  EXPECT_EQ(dsp.m_strPath, "");
  EXPECT_TRUE(dsp.m_listItems.empty());
}

TEST(Readers, ItemPath) {
  RvMsMakProjectObj project;
  project.m_strPath = "/p/App.dsp";
  struct Case {
    const char* folder;
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"", "res\\App.rc2", "/p/res\\App.rc2"},
      {"lib\\", "x.cpp", "/w/lib\\x.cpp"},
      {".\\", "..\\y.cpp", "/w/.\\..\\y.cpp"},
      {"lib\\", "C:\\Shared\\y.h", "C:\\Shared\\y.h"},
      {"", "C:", "C:"},
      {"", "x", "/p/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    project.m_strPath = c.folder[0] ? "/w/W.dsw" : "/p/App.dsp";
    RvProjectBaseObjItem item;
    item.m_strFolder = c.folder;
    item.m_strName = c.name;
    EXPECT_EQ(project.GetItemPath(item), c.path);
  }
  project.m_strPath = "App.dsp";
  RvProjectBaseObjItem item;
  item.m_strName = "x.cpp";
  EXPECT_EQ(project.GetItemPath(item), "x.cpp");
}

TEST(Readers, MalformedStructureStaysConsistent) {
  TempFolder tmp;
  // Unbalanced groups: more ends than begins, a group line too short for a
  // name, a workspace project whose file closes the workspace entry's group.
  WriteFile(tmp / "odd.dsp",
            "# begin project\r\n# End Group\r\n# End Group\r\n# Begin Group\r\n# Begin Group \"A\"\r\n"
            "# Begin Source File\r\nSOURCE=\r\nSOURCE=.\\\r\n# End Group\r\n# End Group\r\n# End Group\r\n"
            "# Begin Source File\r\nSOURCE=.\\b.cpp\r\n");
  RvMsDspProjectObj dsp;
  ASSERT_TRUE(dsp.Open(tmp / "odd.dsp"));
  EXPECT_EQ(Dump(dsp), "5 \n  1 A\n    2 \n    2 \n6 b.cpp\n");

  WriteFile(tmp / "w.dsw", "Project: \"odd\"=.\\odd.dsp - x\r\n");
  RvMsDswProjectObj dsw;
  ASSERT_TRUE(dsw.Open(tmp / "w.dsw"));
  // The project's unmatched "# End Group" closes the workspace entry too; what
  // follows is top level, and still reached exactly once.
  EXPECT_EQ(Dump(dsw), "13 odd.dsp\n5  [.\\]\n  1 A [.\\]\n    2  [.\\]\n    2  [.\\]\n6 b.cpp [.\\]\n");
}

TEST(Readers, WorkspaceNamingAFifoOrFolderDoesNotBlock) {
  TempFolder tmp;
  ASSERT_EQ(::mkfifo((tmp / "pipe.dsp").c_str(), 0600), 0);
  ::mkdir((tmp / "dir.dsp").c_str(), 0700);
  WriteFile(
      tmp / "w.dsw",
      "Project: \"p\"=.\\pipe.dsp - x\r\nProject: \"d\"=.\\dir.dsp - x\r\nProject: \"w\"=.\\w.dsw - x\r\n");
  RvMsDswProjectObj dsw;
  ASSERT_TRUE(dsw.Open(tmp / "w.dsw"));
  EXPECT_EQ(Dump(dsw), "13 pipe.dsp\n13 dir.dsp\n13 w.dsw\n");
  RvMsDspProjectObj dsp;
  EXPECT_FALSE(dsp.Open(tmp / "pipe.dsp"));
  RvMsMakProjectObj mak;
  EXPECT_FALSE(mak.Open(tmp / "pipe.dsp"));
}

}  // namespace
}  // namespace qs
