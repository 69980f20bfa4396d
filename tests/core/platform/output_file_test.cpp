// The output layer: files written aside and renamed, equal files left alone
// with their modification time, the tally of a run.
#include "core/platform/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace qs {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Sets the file's modification time far into the past, so that any rewrite
// shows.
void MakeOld(const std::string& path) {
  const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

bool IsOld(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && st.st_mtim.tv_sec == 1000000000;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

TEST(OutputFile, KeepsEqualFilesAndReplacesChangedOnes) {
  const std::string big(600 * 1024, 'x');  // more than one compared piece
  std::string bigChangedLate = big;
  bigChangedLate[590 * 1024] = 'y';
  struct Case {
    const char* name;
    std::string old;  // "" with oldExists false: no file
    bool oldExists;
    std::string bytes;
    bool keepEqual;
    OutputOutcome outcome;
  };
  const Case cases[] = {
      {"equal", "same bytes", true, "same bytes", true, OutputOutcome::Unchanged},
      {"equal, empty", "", true, "", true, OutputOutcome::Unchanged},
      {"equal, large", big, true, big, true, OutputOutcome::Unchanged},
      {"equal but keep-equal off", "same", true, "same", false, OutputOutcome::Written},
      {"new is shorter", "abcdef", true, "abc", true, OutputOutcome::Written},
      {"new is longer", "abc", true, "abcdef", true, OutputOutcome::Written},
      {"differs late in a large file", big, true, bigChangedLate, true, OutputOutcome::Written},
      {"no old file", "", false, "fresh", true, OutputOutcome::Written},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::string path = dir / "page.htm";
    if (c.oldExists) {
      Write(path, c.old);
      MakeOld(path);
    }
    OutputTally tally;
    OutputFile file;
    ASSERT_TRUE(file.Open(path, {c.keepEqual, &tally}));
    // Written in uneven pieces, as the page and bitmap writers do.
    for (size_t pos = 0; pos < c.bytes.size(); pos += 1000) file.Write(c.bytes.substr(pos, 1000));
    EXPECT_EQ(file.Commit(), c.outcome);
    EXPECT_EQ(Read(path), c.bytes);
    EXPECT_EQ(IsOld(path), c.outcome == OutputOutcome::Unchanged);
    EXPECT_EQ(tally.written, c.outcome == OutputOutcome::Written ? 1 : 0);
    EXPECT_EQ(tally.unchanged, c.outcome == OutputOutcome::Unchanged ? 1 : 0);
    EXPECT_EQ(tally.created, c.oldExists ? 0 : 1);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"page.htm"});  // no temporary file left
  }
}

TEST(OutputFile, AnAbandonedOrFailedWriteLeavesTheOldFile) {
  TempFolder dir;
  const std::string path = dir / "page.htm";
  Write(path, "old page");
  {
    OutputFile file;
    ASSERT_TRUE(file.Open(path));
    file.Write(std::string("a new page that differs"));
  }  // never committed
  EXPECT_EQ(Read(path), "old page");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"page.htm"});

  // A folder in the file's place, or no folder for it: nothing can be made.
  fs::create_directory(dir / "folder.htm");
  OutputFile file;
  EXPECT_FALSE(file.Open(dir / "folder.htm"));
  EXPECT_FALSE(file.Open(dir / "missing/page.htm"));
  EXPECT_EQ(WriteOutputFile(dir / "missing/page.htm", "x"), OutputOutcome::Failed);
}

TEST(OutputFile, ALinkKeepsPointingAtTheReplacedFile) {
  TempFolder dir;
  const std::string target = dir / "target.htm";
  const std::string link = dir / "link.htm";
  Write(target, "old");
  fs::create_symlink(target, link);
  EXPECT_EQ(WriteOutputFile(link, "new"), OutputOutcome::Written);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(target), "new");
}

}  // namespace
}  // namespace qs
