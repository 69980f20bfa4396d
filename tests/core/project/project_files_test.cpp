// Which subfolder takes a file, which names are refused, and the copy that
// replaces a file only once the new contents are complete.
#include "core/project/project_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "project_test_support.h"

namespace qs {
namespace {

using test::ReadFile;
using test::ScratchFolder;
using test::Snapshot;
using test::WriteFile;

TEST(ProjectFiles, SubfolderByExtension) {
  const struct {
    const char* name;
    std::string_view folder;
  } cases[] = {
      {"X.CPP", kSourceFolder},
      {"a.c", kSourceFolder},
      {"a.cc", kSourceFolder},
      {"a.cxx", kSourceFolder},
      {"a.def", kSourceFolder},
      {"a.rc", kSourceFolder},
      {"a.Rc2", kSourceFolder},
      {"a.h", kHeaderFolder},
      {"a.HPP", kHeaderFolder},
      {"a.hxx", kHeaderFolder},
      {"a.inl", kHeaderFolder},
      {"a.hm", kHeaderFolder},
      {"a.txt", ""},
      {"h", ""},
      {"a.h.bak", ""},
      {"a.", ""},
  };
  // ExtensionOf takes the text after the last dot, so "a.h.bak" is judged by "bak".
  // SubfolderForExtension ignores case, as "X.CPP" and "a.Rc2" show. A name with no dot, or one
  // ending in a dot, maps to the empty folder name.
  for (const auto& c : cases) EXPECT_EQ(SubfolderForExtension(ExtensionOf(c.name)), c.folder) << c.name;
}

TEST(ProjectFiles, PlainNames) {
  // A plain name is a single path component. Leading dots, spaces and backslashes are allowed. An
  // empty name, "." and "..", any "/" and an embedded NUL byte are refused.
  for (const char* good : {"a.h", ".hidden.h", "...h", "a b.h", "a\\b.h"})
    EXPECT_TRUE(IsPlainFileName(good)) << good;
  for (const char* bad : {"", ".", "..", "../a.h", "a/b.h", "/a.h"})
    EXPECT_FALSE(IsPlainFileName(bad)) << bad;
  EXPECT_FALSE(IsPlainFileName(std::string("a\0b", 3)));
}

TEST(ProjectFiles, CopyMakesAndReplacesFiles) {
  ScratchFolder dir;
  // 30000 bytes is more than one read buffer, so the comparison below catches any chunk dropped or
  // repeated across reads.
  const std::string src = WriteFile(dir / "src/a.h", std::string(30000, 'x'));  // several buffers
  const std::string dst = dir / "dst/a.h";
  std::filesystem::create_directories(dir / "dst");
  ASSERT_TRUE(CopyFileReplacing(src, dst).Ok());
  EXPECT_EQ(ReadFile(dst), ReadFile(src));

  // Replacing keeps the permissions of the file replaced.
  WriteFile(src, "new");
  ::chmod(dst.c_str(), 0640);
  // This copy replaces an existing file. The mode checked afterwards, 0640, is the one set on the
  // replaced file, not the source's.
  ASSERT_TRUE(CopyFileReplacing(src, dst).Ok());
  EXPECT_EQ(ReadFile(dst), "new");
  struct stat st {};
  ASSERT_EQ(::stat(dst.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A file copied onto itself stays whole.
  ASSERT_TRUE(CopyFileReplacing(dst, dst).Ok());
  EXPECT_EQ(ReadFile(dst), "new");

  // A link in the project is replaced, never written through.
  const std::string outside = WriteFile(dir / "outside.h", "outside");
  std::filesystem::create_symlink(outside, dir / "dst/link.h");
  // The destination is a symbolic link to a file outside dst. The link itself is swapped for a
  // regular file, so outside.h still reads "outside".
  ASSERT_TRUE(CopyFileReplacing(src, dir / "dst/link.h").Ok());
  EXPECT_EQ(ReadFile(outside), "outside");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "dst/link.h"));
  // The two entries are a.h and link.h; a leftover temporary file would make three.
  EXPECT_EQ(Snapshot(dir / "dst").size(), 2u);  // no temporary file left
}

TEST(ProjectFiles, CopyRefusals) {
  ScratchFolder dir;
  std::filesystem::create_directories(dir / "dst/sub.h");
  WriteFile(dir / "a.h", "a");
  // A missing source and a folder given as the source both count as unreadable, and neither
  // creates dst/x.h.
  EXPECT_EQ(CopyFileReplacing(dir / "missing.h", dir / "dst/x.h").status, CopyStatus::SourceUnreadable);
  EXPECT_EQ(CopyFileReplacing(dir / "dst", dir / "dst/x.h").status, CopyStatus::SourceUnreadable);
  CopyResult r = CopyFileReplacing(dir / "a.h", dir / "dst/sub.h");  // a folder in the way
  EXPECT_EQ(r.status, CopyStatus::Failed);
  EXPECT_FALSE(r.error.empty());
  // A destination folder that does not exist is not created, and the copy reports Failed.
  EXPECT_EQ(CopyFileReplacing(dir / "a.h", dir / "nofolder/x.h").status, CopyStatus::Failed);
  EXPECT_FALSE(PathExists(dir / "dst/x.h"));
}

TEST(ProjectFiles, FailedCopyLeavesTheOldFile) {
  ScratchFolder dir;
  const std::string src = WriteFile(dir / "big.h", std::string(50000, 'n'));
  const std::string dst = WriteFile(dir / "dst/big.h", "old contents");
  // A file-size limit stands in for a full disk.
  struct rlimit saved {};
  // Lowering the soft RLIMIT_FSIZE to 20000 bytes makes writes past that size fail. SIGXFSZ is
  // ignored so that the process gets a write error instead of being killed. The 50000-byte source
  // therefore fails partway through.
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 20000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  CopyResult r = CopyFileReplacing(src, dst);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // The limit and the handler are restored before any EXPECT, so a failed check cannot leave them
  // in place for later tests.
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(r.status, CopyStatus::Failed);
  EXPECT_EQ(ReadFile(dst), "old contents");
  // The only entry is big.h itself, so the partly written temporary file was removed.
  EXPECT_EQ(Snapshot(dir / "dst").size(), 1u);
}

TEST(ProjectFiles, ReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ScratchFolder dir;
  const std::string src = WriteFile(dir / "a.h", "new");
  const std::string dst = WriteFile(dir / "dst/a.h", "old");
  ::chmod(dst.c_str(), 0444);
  // A destination with mode 0444 is reported as DestinationReadOnly rather than Failed, and its
  // contents stay "old".
  EXPECT_EQ(CopyFileReplacing(src, dst).status, CopyStatus::DestinationReadOnly);
  EXPECT_EQ(ReadFile(dst), "old");
}

}  // namespace
}  // namespace qs
