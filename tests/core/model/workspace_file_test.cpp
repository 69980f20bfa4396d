#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/model/workspace.h"

namespace qs {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(QS_FIXTURES) + "/model/";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::string Stored(const CWorkSpaceObj& ws) {
  std::string bytes;
  ws.StoreTo(bytes);
  return bytes;
}

// A scratch folder removed after each test.
class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qs-model-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_dir, ec);
  }
  fs::path m_dir;
};

TEST(ProjectFile, NewObjectWritesDefaultFile) {
  CWorkSpaceObj ws;
  std::string bytes = Stored(ws);
  EXPECT_EQ(bytes, ReadAll(kFixtures + "new_project.qsp"));
  // Starts with "none", three empty strings, the empty title and 0, 0, 1 ...
  EXPECT_EQ(bytes.substr(0, 21), std::string("\x04none\0\0\0\0\0\0\0\0\0\0\0\0\x01\0\0\0", 21));
  // ... and ends with the four colours, the empty description and count 0.
  EXPECT_EQ(bytes.substr(bytes.size() - 19),
            std::string("\xFF\xFF\xFF\0\xC0\xC0\xC0\0\xFF\xFF\xFF\0\x99\xCC\xFF\0\0\0\0", 19));
}

TEST(ProjectFile, LoadsEveryFieldAndWritesItBackUnchanged) {
  const std::string original = ReadAll(kFixtures + "reserved_values.qsp");
  CWorkSpaceObj ws;
  ASSERT_TRUE(ws.LoadFrom(original));
  EXPECT_EQ(ws.m_strTitle, "\xCE\xC4\xB5\xB5 Title");
  EXPECT_EQ(ws.m_strHelpContentsFile, "contents.hhc");
  EXPECT_EQ(ws.m_strHelpCompiledFile, "help.chm");
  EXPECT_EQ(ws.m_strHelpDefaultTopic, "start.htm");
  EXPECT_EQ(ws.m_nComponentLibrary, 1001);
  EXPECT_EQ(ws.m_bShowShadow, 1);
  EXPECT_EQ(ws.m_nShadowSize, 7);
  EXPECT_EQ(ws.m_nLanguage, LanguageCode(PageLanguage::Cht));
  EXPECT_EQ(ws.m_strAuthor, "An Author");
  EXPECT_EQ(ws.m_strCopyright, "(c) 2024");
  EXPECT_EQ(ws.m_clrChartBackground, 0x010203u);
  EXPECT_EQ(ws.m_clrComponentClass, 0x0A0B0Cu);
  EXPECT_EQ(ws.m_strDescription, "line one\r\nline two");
  EXPECT_EQ(ws.m_listOpenWindows, (CStringList{"Shapes.h", "Shapes.cpp"}));
  EXPECT_EQ(ws.m_reserved.s4, std::string(254, 'r'));
  EXPECT_EQ(ws.m_reserved.d36, 0xFFFFFFFFu);
  EXPECT_EQ(ws.m_reserved.s49, std::string(300, 'y'));
  EXPECT_EQ(Stored(ws), original);
}

TEST(ProjectFile, SecondCompiledHelpFileWins) {
  CWorkSpaceObj writer;
  writer.m_strHelpCompiledFile = "AAAA.chm";
  std::string bytes = Stored(writer);
  size_t first = bytes.find("AAAA.chm");
  size_t second = bytes.find("AAAA.chm", first + 1);
  ASSERT_NE(second, std::string::npos);  // field 13 repeats field 11
  bytes.replace(second, 4, "BBBB");

  CWorkSpaceObj ws;
  ASSERT_TRUE(ws.LoadFrom(bytes));
  EXPECT_EQ(ws.m_strHelpCompiledFile, "BBBB.chm");
  std::string again = Stored(ws);
  EXPECT_EQ(again.find("AAAA"), std::string::npos);
  EXPECT_NE(again.find("BBBB.chm", again.find("BBBB.chm") + 1), std::string::npos);
}

TEST(ProjectFile, CorrectionsAfterLoading) {
  struct Case {
    int32_t language, shadow;
    int32_t wantLanguage, wantShadow;
  } cases[] = {
      {5, 599, 1000, 599},          // language below 1000; largest shadow kept
      {0, -1, 1000, -1},            // negative shadow kept
      {999, 600, 1000, 3},          // shadow of 600 reset
      {1000, 0x7FFFFFFF, 1000, 3},  // lowest language kept
      {1003, 20, 1003, 20},         // unknown language above 1002 kept
      {-1, 3, -1, 3},               // 0xFFFFFFFF is not below 1000 unsigned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << " " << c.shadow);
    CWorkSpaceObj writer;
    writer.m_nLanguage = c.language;
    writer.m_nShadowSize = c.shadow;
    CWorkSpaceObj ws;
    ASSERT_TRUE(ws.LoadFrom(Stored(writer)));
    EXPECT_EQ(ws.m_nLanguage, c.wantLanguage);
    EXPECT_EQ(ws.m_nShadowSize, c.wantShadow);
  }
}

// A damaged file leaves the object exactly as it was: no field read before
// the failure (title, colours, shadow size, window titles) is kept.
TEST(ProjectFile, FailedLoadChangesNothing) {
  const std::string full = ReadAll(kFixtures + "reserved_values.qsp");
  CWorkSpaceObj before;
  before.m_strTitle = "Kept";
  before.m_clrBaseClass = 0x00123456;
  before.m_nShadowSize = 5;
  before.m_listOpenWindows = {"open"};
  const std::string kept = Stored(before);
  for (size_t n = 0; n < full.size(); ++n) {
    CWorkSpaceObj ws;
    ws.m_strTitle = "Kept";
    ws.m_clrBaseClass = 0x00123456;
    ws.m_nShadowSize = 5;
    ws.m_listOpenWindows = {"open"};
    EXPECT_FALSE(ws.LoadFrom(full.substr(0, n))) << n;
    EXPECT_EQ(Stored(ws), kept) << n;
  }
  // The whole file still loads.
  CWorkSpaceObj ws;
  EXPECT_TRUE(ws.LoadFrom(full));
  EXPECT_EQ(ws.m_reserved.s1, "r1");
}

// Out-of-range values in a damaged file never reach the object.
TEST(ProjectFile, FailedLoadKeepsNoOutOfRangeValue) {
  CWorkSpaceObj writer;
  writer.m_nLanguage = 5;
  writer.m_nShadowSize = 1527610206;
  writer.m_clrChartBackground = 0x00FF00FF;
  const std::string bytes = Stored(writer);
  CWorkSpaceObj ws;
  EXPECT_FALSE(ws.LoadFrom(bytes.substr(0, bytes.size() - 1)));
  EXPECT_EQ(ws.m_nLanguage, LanguageCode(PageLanguage::Eng));
  EXPECT_EQ(ws.m_nShadowSize, 3);
  EXPECT_EQ(ws.m_clrChartBackground, 0xFFFFFFu);
}

TEST(ProjectFile, LengthPastTheEndFails) {
  CWorkSpaceObj writer;
  writer.m_strTitle = "Title";
  std::string bytes = Stored(writer);
  size_t title = bytes.find("Title");
  bytes[title - 1] = static_cast<char>(0xFF);  // becomes 0xFF + 2-byte length 0x6954
  CWorkSpaceObj ws;
  EXPECT_FALSE(ws.LoadFrom(bytes));
  EXPECT_EQ(ws.m_strTitle, "");
}

// The window-title list may not claim more than the file holds: a count the
// bytes left cannot hold, or titles whose string objects would take many
// times the file's size, make the file damaged, and it changes nothing. Long
// lists of real titles still load and write back byte for byte.
TEST_F(ProjectFileTest, TitleListBoundByTheFile) {
  const std::string fixed = ReadAll(kFixtures + "new_project.qsp");
  ASSERT_EQ(fixed.substr(fixed.size() - 2), std::string(2, '\0'));  // the list's count 0
  CWorkSpaceObj titles;
  titles.m_listOpenWindows = CStringList(100000, "a.h");
  CWorkSpaceObj empty;
  empty.m_listOpenWindows = CStringList(100000, "");  // no document window is untitled
  struct Case {
    const char* what;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"count of 2^31 before three bytes",
       fixed.substr(0, fixed.size() - 2) + std::string("\xFF\xFF\x00\x00\x00\x80\x01a\x00", 9), false},
      {"100000 empty titles", Stored(empty), false},
      {"100000 titles a.h", Stored(titles), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = m_dir / "p.qsp";
    WriteAll(file, c.bytes);
    CWorkSpaceObj ws;
    ws.m_strTitle = "kept";
    ws.m_listOpenWindows = {"open"};
    const std::string before = Stored(ws);
    EXPECT_EQ(ws.LoadFromFile(file.string()), c.loads);
    if (c.loads) {
      ws.m_listOpenWindows.erase(ws.m_listOpenWindows.begin());
      EXPECT_EQ(Stored(ws), c.bytes);
    } else {
      EXPECT_EQ(Stored(ws), before);
    }
  }
}

TEST_F(ProjectFileTest, SaveAndLoadRoundTrip) {
  CWorkSpaceObj writer;
  writer.m_strTitle = "Shapes";
  writer.m_strDescription = std::string(70000, 'd');
  writer.m_listOpenWindows = {"a.h", "b.cpp"};
  fs::path file = m_dir / "Shapes.qsp";
  ASSERT_TRUE(writer.SaveToFile(file.string()));
  EXPECT_EQ(ReadAll(file), Stored(writer));

  CWorkSpaceObj ws;
  ASSERT_TRUE(ws.LoadFromFile(file.string()));
  EXPECT_EQ(Stored(ws), Stored(writer));
  // Window titles are appended, so a second load lists them twice.
  ASSERT_TRUE(ws.LoadFromFile(file.string()));
  EXPECT_EQ(ws.m_listOpenWindows, (CStringList{"a.h", "b.cpp", "a.h", "b.cpp"}));
  EXPECT_EQ(Names(m_dir), std::set<std::string>{"Shapes.qsp"});
}

TEST_F(ProjectFileTest, ZeroLengthFileChangesNothing) {
  fs::path file = m_dir / "Empty.qsp";
  WriteAll(file, "");
  CWorkSpaceObj ws;
  ws.m_strTitle = "kept";
  ws.m_nLanguage = LanguageCode(PageLanguage::Chs);
  ws.m_listOpenWindows = {"w"};
  const std::string before = Stored(ws);
  EXPECT_TRUE(ws.LoadFromFile(file.string()));
  EXPECT_EQ(Stored(ws), before);
}

TEST_F(ProjectFileTest, LoadFailsWithoutAPlainFile) {
  CWorkSpaceObj ws;
  EXPECT_FALSE(ws.LoadFromFile((m_dir / "missing.qsp").string()));
  EXPECT_FALSE(ws.LoadFromFile(m_dir.string()));
  ASSERT_EQ(::mkfifo((m_dir / "pipe.qsp").c_str(), 0600), 0);
  EXPECT_FALSE(ws.LoadFromFile((m_dir / "pipe.qsp").string()));  // must not block
  EXPECT_EQ(Stored(ws), ReadAll(kFixtures + "new_project.qsp"));
}

TEST_F(ProjectFileTest, SaveKeepsPermissionsAndLinks) {
  fs::path file = m_dir / "p.qsp";
  WriteAll(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  CWorkSpaceObj ws;
  ASSERT_TRUE(ws.SaveToFile(file.string()));
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // Saving through a link replaces the file it names, not the link.
  fs::path link = m_dir / "link.qsp";
  fs::create_symlink(file, link);
  ws.m_strTitle = "through the link";
  ASSERT_TRUE(ws.SaveToFile(link.string()));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(file), Stored(ws));
  EXPECT_EQ(Names(m_dir), (std::set<std::string>{"link.qsp", "p.qsp"}));
}

// A failed save leaves the old file (or folder) as it was and no temporary
// file behind.
TEST_F(ProjectFileTest, FailedSaveLeavesOldFileUntouched) {
  CWorkSpaceObj ws;
  ws.m_strDescription = std::string(4096, 'x');

  // The target is a folder.
  fs::create_directory(m_dir / "folder.qsp");
  EXPECT_FALSE(ws.SaveToFile((m_dir / "folder.qsp").string()));
  EXPECT_TRUE(fs::is_directory(m_dir / "folder.qsp"));

  // The folder does not exist.
  EXPECT_FALSE(ws.SaveToFile((m_dir / "none" / "p.qsp").string()));

  // A write fails half-way: a file size limit makes the disk "full".
  fs::path file = m_dir / "p.qsp";
  WriteAll(file, "old contents");
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool saved_ok = ws.SaveToFile(file.string());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(ReadAll(file), "old contents");

  EXPECT_EQ(Names(m_dir), (std::set<std::string>{"folder.qsp", "p.qsp"}));
}

TEST_F(ProjectFileTest, FailedSaveWithoutWriteRights) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  CWorkSpaceObj ws;
  fs::path file = m_dir / "p.qsp";
  WriteAll(file, "old contents");

  // A read-only file is not replaced, although its folder is writable.
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_FALSE(ws.SaveToFile(file.string()));
  EXPECT_EQ(ReadAll(file), "old contents");

  // A read-only folder takes no temporary file.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(ws.SaveToFile(file.string()));
  fs::permissions(m_dir, fs::perms::owner_all);
  EXPECT_EQ(ReadAll(file), "old contents");
  EXPECT_EQ(Names(m_dir), std::set<std::string>{"p.qsp"});
}

}  // namespace
}  // namespace qs
