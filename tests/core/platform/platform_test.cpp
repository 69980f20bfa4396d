// The byte-string operations, the text line reader and the listing order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/platform/cstr.h"
#include "core/platform/dirlist.h"
#include "core/platform/textfile.h"
#include "temp_folder.h"

namespace qs {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WriteFile;
using namespace std::string_literals;

// ---------------------------------------------------------------- strings

TEST(CString, EdgeCasesOfSearchesCutsAndTrims) {
  struct Case {
    const char* what;
    std::string got;
    std::string want;
  };
  const std::string cont = ", bool ascending);";  // a parameter continuation line
  std::string trimmed = " \t\r\n\v\fx y\f\v ";
  cs::Trim(trimmed);
  std::string nbsp = "\xa0x\xa0";
  cs::Trim(nbsp);
  std::string replaced = "aaa";
  cs::Replace(replaced, "aa", "b");
  std::string unchanged = "abc";
  cs::Replace(unchanged, "", "x");

  for (const Case& c : {
           Case{"Find text", std::to_string(cs::Find("a::b::c", "::")), "1"},
           Case{"Find from", std::to_string(cs::Find("a::b::c", "::", 2)), "4"},
           Case{"Find missing", std::to_string(cs::Find("abc", "x")), "-1"},
           Case{"Find start past end", std::to_string(cs::Find("abc", "b", 5)), "-1"},
           Case{"Find char negative start", std::to_string(cs::Find("abc", 'a', -3)), "0"},
           Case{"Find char at end", std::to_string(cs::Find("abc", 'c', 3)), "-1"},
           Case{"ReverseFind char", std::to_string(cs::ReverseFind("a/b/c", '/')), "3"},
           Case{"ReverseFind none", std::to_string(cs::ReverseFind("abc", '/')), "-1"},
           Case{"ReverseFind text", std::to_string(cs::ReverseFind("ab ab", "ab")), "3"},
           Case{"Left negative", cs::Left("abc", -1), ""},
           Case{"Left past end", cs::Left("abc", 10), "abc"},
           Case{"Left", cs::Left("abc", 2), "ab"},
           Case{"Mid negative", cs::Mid("abc", -2), "abc"},
           Case{"Mid past end", cs::Mid("abc", 5), ""},
           Case{"Mid count past end", cs::Mid("abc", 1, 10), "bc"},
           Case{"Mid negative start, count", cs::Mid("abc", -1, 2), "ab"},
           Case{"Mid zero count", cs::Mid("abc", 1, 0), ""},
           Case{"Right negative", cs::Right("abc", -1), ""},
           Case{"Right past end", cs::Right("abc", 5), "abc"},
           Case{"Right", cs::Right("abc", 2), "bc"},
           Case{"head of a continuation", cs::Left(cont, cs::Find(cont, '(')), ""},
           Case{"params of a continuation", cs::Mid(cont, cs::Find(cont, '(') + 1), cont},
           Case{"Trim six blanks", trimmed, "x y"},
           Case{"Trim leaves other bytes", nbsp, "\xa0x\xa0"},
           Case{"Trimmed", cs::Trimmed("\f a \v"), "a"},
           Case{"Replace left to right", replaced, "ba"},
           Case{"Replace empty text", unchanged, "abc"},
           Case{"MakeUpper ASCII only", cs::MakeUpper("a\xb0z\xe4"), "A\xb0Z\xe4"},
           Case{"MakeLower ASCII only", cs::MakeLower("A\xc4Z"), "a\xc4z"},
           Case{"Count bytes", std::to_string(cs::Count("\xb0\xa1\xb0", '\xb0')), "2"},
           Case{"Contains char in empty", std::to_string(cs::Contains("", 'a')), "0"},
       }) {
    EXPECT_EQ(c.got, c.want) << c.what;
  }
}

// ---------------------------------------------------------------- lines

std::vector<std::string> ReadLines(const std::string& path) {
  TextFileReader reader;
  std::vector<std::string> lines;
  if (!reader.Open(path)) return {"<cannot open>"};
  std::string line;
  while (reader.ReadString(line)) lines.push_back(line);
  EXPECT_TRUE(line.empty()) << "the line is emptied at the end";
  EXPECT_FALSE(reader.ReadString(line)) << "the end stays the end";
  return lines;
}

TEST(TextFileReader, LineRules) {
  TempFolder tmp;
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  };
  const size_t buf = 256 * 1024;  // the reader's block size
  const std::string longLine(buf + 1000, 'q');
  const std::string edge(buf - 1, 'e');  // "\r" last in a block, "\n" first in the next
  for (const Case& c : {
           Case{"CR LF and LF", "a\r\nb\n\nc\n", {"a", "b", "", "c"}},
           Case{"last line without LF", "a\nlast", {"a", "last"}},
           Case{"empty file", "", {}},
           Case{"only LF", "\n", {""}},
           Case{"one CR removed", "x\r\r\n", {"x\r"}},
           Case{"lone CR stays inside", "a\rb\n", {"a\rb"}},
           Case{"CR at the very end", "a\r", {"a"}},
           Case{"NUL ends the text", "ab\0cd\r\nnext"s, {"ab", "next"}},
           Case{"line longer than the buffer", longLine + "\nend", {longLine, "end"}},
           Case{"CR LF across blocks", edge + "\r\nz", {edge, "z"}},
       }) {
    const std::string path = tmp / "t.txt";
    WriteFile(path, c.bytes);
    EXPECT_EQ(ReadLines(path), c.lines) << c.what;
  }

  TextFileReader reader;
  EXPECT_FALSE(reader.Open(tmp.path())) << "a folder is no text file";
  EXPECT_FALSE(reader.Open(tmp / "missing"));
  std::string bytes;
  EXPECT_FALSE(ReadFileBytes(tmp / "missing", bytes));
  WriteFile(tmp / "bin", "a\0\r\n"s);
  EXPECT_TRUE(ReadFileBytes(tmp / "bin", bytes));
  EXPECT_EQ(bytes, "a\0\r\n"s);
}

// ---------------------------------------------------------------- listing

TEST(Listing, OrderIsUpperCasedBytesThenRawBytes) {
  struct Case {
    const char* a;
    const char* b;
    bool less;
  };
  for (const Case& c : {
           Case{"Z.h", "_x.h", true},
           Case{"_x.h", "Z.h", false},
           Case{"a.h", "B.h", true},
           Case{"A.h", "a.h", true},  // equal upper-cased: raw bytes decide
           Case{"a.h", "A.h", false},
           Case{"ab", "abc", true},
           Case{"a", "a", false},
           Case{"a.h", "a_h", true},
           Case{"z", "\xe4", true},
           Case{"\xb0\xa1", "\xb0\xa2", true},
       }) {
    EXPECT_EQ(ListingLess(c.a, c.b), c.less) << c.a << " < " << c.b;
  }
}

TEST(Listing, EntriesInOrderWithTheirKinds) {
  TempFolder tmp;
  for (const char* f : {"b.h", "_x.h", "Z.h", ".hidden", "a.h", "A.h"}) WriteFile(tmp / f, f);
  fs::create_directory(tmp / "sub");
  fs::create_symlink(tmp / "b.h", tmp / "link.h");
  fs::create_directory_symlink(tmp / "sub", tmp / "sublink");

  std::vector<DirEntry> entries;
  ASSERT_TRUE(ListDirectory(tmp.path(), entries));
  std::vector<std::string> got;
  for (const DirEntry& e : entries)
    got.push_back(e.name + (e.isFile ? " file" : "") + (e.isFolder ? " folder" : "") +
                  (e.isHidden ? " hidden" : "") + (e.isLink ? " link" : ""));
  EXPECT_EQ(got, (std::vector<std::string>{".hidden file hidden", "A.h file", "a.h file", "b.h file",
                                           "link.h file link", "sub folder", "sublink folder link",
                                           "Z.h file", "_x.h file"}));

  EXPECT_EQ(ListPlainFiles(tmp.path() + "/"),
            (std::vector<std::string>{tmp / "A.h", tmp / "a.h", tmp / "b.h", tmp / "link.h", tmp / "Z.h",
                                      tmp / "_x.h"}));
  EXPECT_FALSE(ListDirectory(tmp / "missing", entries));
  EXPECT_TRUE(entries.empty());

  EXPECT_EQ(JoinFolder("", "a"), "a");
  EXPECT_EQ(JoinFolder("d/", "a"), "d/a");
  EXPECT_EQ(JoinFolder("d", "a"), "d/a");
}

}  // namespace
}  // namespace qs
