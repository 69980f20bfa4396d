// The output layer: a file reaches its path whole or not at all, links at the
// path or below the output root never lead the bytes elsewhere, and the
// modes (never replace, keep equal bytes) do what they promise.
#include "core/platform/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "../file_size_limit.h"
#include "temp_folder.h"

namespace qs {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Names in a folder, hidden ones included: no temporary file may stay.
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

TEST(OutputFile, WritesWholeFilesAndReplacesOldOnesKeepingTheirRights) {
  TempFolder dir;
  const std::string path = dir / "page.htm";
  // Small pieces and one larger than the buffer arrive in order.
  std::string expected;
  OutputFile out;
  ASSERT_TRUE(out.Open(path));
  for (int i = 0; i < 1000; ++i) {
    const std::string piece = "line " + std::to_string(i) + "\r\n";
    out.Write(piece);
    expected += piece;
  }
  const std::string big(200 * 1024, 'x');
  out.Write(big);
  expected += big;
  EXPECT_FALSE(fs::exists(path));  // nothing reaches the path before the commit
  ASSERT_TRUE(out.Commit());
  EXPECT_EQ(out.Result(), OutputResult::Written);
  EXPECT_EQ(ReadFile(path), expected);

  ::chmod(path.c_str(), 0640);
  EXPECT_EQ(WriteOutputFile(path, "new", DurableOutput()), OutputResult::Written);
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"page.htm"});
}

TEST(OutputFile, AbandonedOrFailedWriteLeavesTheOldFile) {
  TempFolder dir;
  const std::string path = dir / "page.htm";
  WriteFile(path, "old page");
  {
    OutputFile out;
    ASSERT_TRUE(out.Open(path));
    out.Write("half a pa");
  }  // dropped without a commit
  EXPECT_EQ(ReadFile(path), "old page");

  // The disk fills up during the write.
  OutputFile out;
  ASSERT_TRUE(out.Open(path));
  bool committed;
  {
    test::FileSizeLimit full(1000);
    out.Write(std::string(300 * 1024, 'p'));
    committed = out.Commit();
  }
  EXPECT_FALSE(committed);
  EXPECT_EQ(out.Result(), OutputResult::Failed);
  EXPECT_EQ(out.Error(), EFBIG);
  EXPECT_EQ(ReadFile(path), "old page");
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"page.htm"});
}

TEST(OutputFile, TargetsThatCannotBeWritten) {
  TempFolder dir;
  fs::create_directory(dir / "folder.htm");
  const struct {
    const char* name;
    std::string path;
    OutputResult result;
    int error;
  } cases[] = {
      {"a folder in the way", dir / "folder.htm", OutputResult::Failed, EISDIR},
      {"a device is never replaced", "/dev/full", OutputResult::Failed, EEXIST},
      {"missing folder", dir / "none/page.htm", OutputResult::Failed, ENOENT},
      {"no file name", dir / "sub/", OutputResult::Failed, EISDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OutputFile out;
    EXPECT_FALSE(out.Open(c.path));
    EXPECT_EQ(out.Result(), c.result);
    EXPECT_EQ(out.Error(), c.error);
  }
  std::set<std::string> left{"folder.htm"};
  if (::geteuid() != 0) {  // root may write anything
    WriteFile(dir / "ro.htm", "kept");
    ::chmod((dir / "ro.htm").c_str(), 0444);
    EXPECT_EQ(WriteOutputFile(dir / "ro.htm", "new"), OutputResult::ReadOnly);
    EXPECT_EQ(ReadFile(dir / "ro.htm"), "kept");
    left.insert("ro.htm");
  }
  EXPECT_EQ(Names(dir.path()), left);
}

TEST(OutputFile, LinksNeverLeadTheBytesOutside) {
  TempFolder dir;
  const std::string outside = dir / "outside.txt";
  WriteFile(outside, "precious");
  fs::create_directories(dir / "project/Htmls/CFoo");
  fs::create_directories(dir / "elsewhere");
  OutputOptions below;
  const std::string root = dir / "project/";
  below.root = root;

  // A link at the target itself is replaced by the new file.
  fs::create_symlink(outside, dir / "project/Htmls/Index.htm");
  EXPECT_EQ(WriteOutputFile(dir / "project/Htmls/Index.htm", "page", below), OutputResult::Written);
  EXPECT_FALSE(fs::is_symlink(dir / "project/Htmls/Index.htm"));
  EXPECT_EQ(ReadFile(dir / "project/Htmls/Index.htm"), "page");

  // A folder below the root that is a link is not entered.
  fs::create_symlink(dir / "elsewhere", dir / "project/Htmls/CBar");
  OutputFile out;
  EXPECT_FALSE(out.Open(dir / "project/Htmls/CBar/CBar.htm", below));
  EXPECT_EQ(out.Result(), OutputResult::Failed);
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
  EXPECT_FALSE(out.Open(dir / "project/Htmls/../../outside.txt", below));
  EXPECT_EQ(ReadFile(outside), "precious");

  // The root itself may be reached through a link.
  fs::create_directory_symlink(dir / "project", dir / "linked");
  const std::string linkedRoot = dir / "linked/";
  below.root = linkedRoot;
  EXPECT_EQ(WriteOutputFile(dir / "linked/Htmls/CFoo/CFoo.htm", "class", below), OutputResult::Written);
  EXPECT_EQ(ReadFile(dir / "project/Htmls/CFoo/CFoo.htm"), "class");
  EXPECT_EQ(Names(dir / "project/Htmls/CFoo"), std::set<std::string>{"CFoo.htm"});
}

TEST(OutputFile, ConcurrentWritersOfOnePathBothSucceed) {
  TempFolder dir;
  const std::string path = dir / "chart.bmp";
  OutputFile first, second;
  ASSERT_TRUE(first.Open(path));
  ASSERT_TRUE(second.Open(path));
  first.Write("first");
  second.Write("second");
  EXPECT_TRUE(first.Commit());
  EXPECT_TRUE(second.Commit());
  EXPECT_EQ(ReadFile(path), "second");
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"chart.bmp"});
}

TEST(OutputFile, NeverReplaceAndKeepEqualModes) {
  TempFolder dir;
  const std::string path = dir / "a.h";
  OutputOptions keep;
  keep.replace = false;
  EXPECT_EQ(WriteOutputFile(path, "copied", keep), OutputResult::Written);
  EXPECT_EQ(WriteOutputFile(path, "other", keep), OutputResult::Exists);
  EXPECT_EQ(ReadFile(path), "copied");

  // Equal bytes leave the file alone, time stamp included.
  const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(path, earlier);
  OutputOptions same;
  same.keepEqual = true;
  EXPECT_EQ(WriteOutputFile(path, "copied", same), OutputResult::Unchanged);
  EXPECT_EQ(fs::last_write_time(path), earlier);
  EXPECT_EQ(WriteOutputFile(path, "copieD", same), OutputResult::Written);
  EXPECT_EQ(ReadFile(path), "copieD");
  EXPECT_EQ(WriteOutputFile(path, "copieD and more", same), OutputResult::Written);
  EXPECT_EQ(ReadFile(path), "copieD and more");
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"a.h"});
}

// A run's tally: what was written (and of that what was new), what was kept.
TEST(OutputFile, TallyCountsWrittenNewAndUnchangedFiles) {
  TempFolder dir;
  const std::string big(600 * 1024, 'x');  // more than one buffer
  std::string bigChangedLate = big;
  bigChangedLate[590 * 1024] = 'y';
  OutputTally tally;
  OutputOptions options;
  options.keepEqual = true;
  options.tally = &tally;
  EXPECT_EQ(WriteOutputFile(dir / "new.htm", "fresh", options), OutputResult::Written);
  WriteFile(dir / "big.bmp", big);
  EXPECT_EQ(WriteOutputFile(dir / "big.bmp", big, options), OutputResult::Unchanged);
  EXPECT_EQ(WriteOutputFile(dir / "big.bmp", bigChangedLate, options), OutputResult::Written);
  EXPECT_EQ(ReadFile(dir / "big.bmp"), bigChangedLate);
  EXPECT_EQ(WriteOutputFile(dir / "new.htm", "fres", options), OutputResult::Written);  // shorter
  EXPECT_EQ(WriteOutputFile(dir / "missing/x.htm", "x", options), OutputResult::Failed);
  EXPECT_EQ(tally.written, 3);
  EXPECT_EQ(tally.created, 1);
  EXPECT_EQ(tally.unchanged, 1);
}

}  // namespace
}  // namespace qs
