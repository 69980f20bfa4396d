// The byte-string operations, the byte order marks and the UTF-16 conversion,
// the text line reader, the opening of files to read and the listing order.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/platform/cstr.h"
#include "core/platform/dirlist.h"
#include "core/platform/error_text.h"
#include "core/platform/text_encoding.h"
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
  // Each case carries a label, the result turned into a string and the expected string, so that
  // numeric results such as positions and counts can share one table with the string cuts.
  struct Case {
    const char* what;
    std::string got;
    std::string want;
  };
  // This line holds no '(', so Find returns -1. The two continuation cases below show the result:
  // Left with -1 gives an empty head, and Mid from 0 keeps the whole line as the parameters.
  const std::string cont = ", bool ascending);";  // a parameter continuation line
  // All six blanks (space, tab, CR, LF, VT, FF) are taken from both ends, and the inner space
  // stays.
  std::string trimmed = " \t\r\n\v\fx y\f\v ";
  cs::Trim(trimmed);
  // Byte 0xA0 is not a blank to Trim, so both copies of it survive.
  std::string nbsp = "\xa0x\xa0";
  cs::Trim(nbsp);
  // Replace scans left to right and does not overlap matches: "aaa" has "aa" replaced once, which
  // gives "b" + "a" = "ba".
  std::string replaced = "aaa";
  cs::Replace(replaced, "aa", "b");
  // An empty search text changes nothing; nothing is inserted between the bytes.
  std::string unchanged = "abc";
  cs::Replace(unchanged, "", "x");

  // Together the cases fix the clamp rules: a negative start counts as 0, a start at or past the
  // end yields -1 or an empty string, and a count that runs past the end stops at the end.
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
    // The label is printed with a mismatch, so a failure names its case in this shared loop.
    EXPECT_EQ(c.got, c.want) << c.what;
  }
}

// ---------------------------------------------------------------- encodings

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The bytes of a UTF-16 text after its mark.
std::string Units(std::u16string_view text, bool bigEndian) {
  // Each 16-bit unit becomes two bytes, high = u >> 8 and low = u & 0xFF; for u'c' (0x0063)
  // little-endian gives "c\0" and big-endian gives "\0c".
  std::string bytes;
  for (char16_t u : text) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

std::string Utf16File(std::u16string_view text, bool bigEndian) {
  // The mark is FE FF for big-endian and FF FE for little-endian, matching the order Units used
  // for the units that follow.
  return (bigEndian ? "\xFE\xFF"s : "\xFF\xFE"s) + Units(text, bigEndian);
}

TEST(TextEncoding, MarkDecides) {
  // A case gives the first bytes of a file, the encoding expected, the length of its mark and the
  // encoding's display name.
  struct Case {
    std::string start;
    TextEncoding encoding;
    size_t mark;
    const char* name;
  };
  for (const Case& c : {
           Case{"", TextEncoding::Bytes, 0, "bytes"},
           Case{"class C", TextEncoding::Bytes, 0, "bytes"},
           Case{"\xB2\xE2\xCA\xD4", TextEncoding::Bytes, 0, "bytes"},  // GBK stays bytes
           Case{"\xEF\xBB", TextEncoding::Bytes, 0, "bytes"},          // a mark cut short
           Case{"\xFE\xFE", TextEncoding::Bytes, 0, "bytes"},
           Case{"\xEF\xBB\xBF", TextEncoding::Utf8Bom, 3, "UTF-8-BOM"},
           Case{"\xEF\xBB\xBF\xFF\xFE", TextEncoding::Utf8Bom, 3, "UTF-8-BOM"},
           Case{"\xFF\xFE", TextEncoding::Utf16Le, 2, "UTF-16LE"},
           Case{"\xFF\xFE\0\0"s, TextEncoding::Utf16Le, 2, "UTF-16LE"},
           Case{"\xFE\xFF\0c", TextEncoding::Utf16Be, 2, "UTF-16BE"},
       }) {
    // The mark is preset to 99 so that the test proves DetectTextEncoding also writes 0 when no
    // mark is found, instead of leaving the value as it was.
    size_t mark = 99;
    EXPECT_EQ(DetectTextEncoding(c.start, mark), c.encoding) << c.start;
    EXPECT_EQ(mark, c.mark) << c.start;
    EXPECT_STREQ(TextEncodingName(c.encoding), c.name);
  }
}

// Header text without a mark: UTF-8 when valid, else the project's code
// page when valid there, else Windows-1252; and the text as UTF-8.
TEST(TextEncoding, SourceEncodingChoiceAndDecoding) {
  // A case gives the bytes, the legacy code page passed in, the name expected to be chosen and the
  // UTF-8 that decoding with that name must give.
  struct Case {
    const char* what;
    std::string bytes;
    const char* legacy;
    const char* chosen;
    std::string utf8;
  };
  // The cases show the order of choice: valid UTF-8 wins; an overlong form or an encoded surrogate
  // is not valid UTF-8; then the legacy code page if the bytes are valid there, else WINDOWS-1252.
  // A trailing cut-short sequence also falls through to the fallback.
  for (const Case& c : {
           Case{"ASCII", "class C; // <a & b>", kDefaultSourceEncoding, "UTF-8", "class C; // <a & b>"},
           Case{"UTF-8", "// \xE7\xBB\x98\xE5\x9B\xBE", kDefaultSourceEncoding, "UTF-8",
                "// \xE7\xBB\x98\xE5\x9B\xBE"},
           Case{"GBK comment", "// \xBB\xE6\xCD\xBC", kDefaultSourceEncoding, "GB18030",
                "// \xE7\xBB\x98\xE5\x9B\xBE"},  // 绘图
           Case{"Big5 by name", "// \xC3\xB8\xB9\xCF", "BIG5", "BIG5", "// \xE7\xB9\xAA\xE5\x9C\x96"},
           Case{"Windows-1252 copyright", "// \xA9 2003", "BIG5", "WINDOWS-1252", "// \xC2\xA9 2003"},
           Case{"overlong UTF-8 is none", "\xC0\xAF", "BIG5", "BIG5", "\xE5\xB6\xB8"},
           Case{"surrogate in UTF-8 is none", "\xED\xA0\x80", "BIG5", "WINDOWS-1252",
                "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
           Case{"cut short", "ab\xE7", kDefaultSourceEncoding, "WINDOWS-1252", "ab\xC3\xA7"},
       }) {
    SCOPED_TRACE(c.what);
    const std::string chosen = ChooseSourceEncoding(c.bytes, c.legacy);
    EXPECT_EQ(chosen, c.chosen);
    // Decoding uses the chosen name, so each case also checks that the choice and the conversion
    // agree.
    EXPECT_EQ(DecodeToUtf8(c.bytes, chosen.c_str()), c.utf8);
  }
  // With an unknown legacy name and bytes that are not UTF-8, no encoding is chosen and the result
  // is empty.
  EXPECT_EQ(ChooseSourceEncoding("\xA9", "NO-SUCH-CODE-PAGE"), "");
  EXPECT_FALSE(IsKnownEncoding("NO-SUCH-CODE-PAGE"));
  EXPECT_TRUE(IsKnownEncoding("BIG5"));
  // A byte Windows-1252 leaves undefined becomes U+FFFD.
  EXPECT_EQ(DecodeToUtf8("a\x81", kFallbackSourceEncoding), "a\xEF\xBF\xBD");
}

TEST(TextEncoding, Utf16ToUtf8) {
  // in holds raw UTF-16 bytes; last says whether more input may follow, and used is how many input
  // bytes the call consumed.
  struct Case {
    const char* what;
    std::string in;  // little-endian units unless big
    bool big;
    bool last;
    std::string out;
    size_t used;
  };
  // These are the little-endian bytes of a high and a low surrogate, which together encode the
  // character in grin.
  const std::string high = "\x3D\xD8", low = "\x00\xDE"s;  // U+1F600 as a pair
  const std::string grin = "\xF0\x9F\x98\x80";
  // When last is false, an unfinished tail (half a unit, or a high surrogate with nothing after
  // it) is left unconsumed for the next call. When last is true, it becomes U+FFFD: "a\0b" gives
  // "a" and 2 bytes used, or "a" + U+FFFD and 3 bytes used.
  for (const Case& c : {
           Case{"ASCII", "c\0l\0"s, false, true, "cl", 4},
           Case{"big-endian", "\0c\0l"s, true, true, "cl", 4},
           Case{"two- and three-byte forms", "\xE9\0\x2D\x4E"s, false, true, "\xC3\xA9\xE4\xB8\xAD", 4},
           Case{"last of the plane", "\xFF\xFF", false, true, "\xEF\xBF\xBF", 2},
           Case{"NUL is kept for the line rules", "a\0\0\0"s, false, true, "a\0"s, 4},
           Case{"surrogate pair", high + low, false, true, grin, 4},
           Case{"surrogate pair big-endian", "\xD8\x3D\xDE\x00"s, true, true, grin, 4},
           Case{"lone low surrogate", low + "a\0"s, false, true, kReplacement + "a", 4},
           Case{"high surrogate before a plain unit", high + "a\0"s, false, true, kReplacement + "a", 4},
           Case{"two highs, then the low", high + high + low, false, true, kReplacement + grin, 6},
           Case{"high surrogate waits for more", "a\0"s + high, false, false, "a", 2},
           Case{"high surrogate and half a unit wait", "a\0"s + high + "\0"s, false, false, "a", 2},
           Case{"high surrogate at the end", "a\0"s + high, false, true, "a" + kReplacement, 4},
           Case{"half a unit waits", "a\0b"s, false, false, "a", 2},
           Case{"half a unit at the end", "a\0b"s, false, true, "a" + kReplacement, 3},
           Case{"nothing", "", false, true, "", 0},
       }) {
    // The output is prefilled so that every case also shows Utf16ToUtf8 appends rather than
    // replacing what is there.
    std::string out = "kept:";
    EXPECT_EQ(Utf16ToUtf8(c.in, c.big, c.last, out), c.used) << c.what;
    EXPECT_EQ(out, "kept:" + c.out) << c.what;
  }
}

// ---------------------------------------------------------------- lines

std::vector<std::string> ReadLines(const std::string& path, TextEncoding* encoding = nullptr) {
  TextFileReader reader;
  std::vector<std::string> lines;
  // An open failure returns a marker line, so the comparison with the expected lines fails visibly
  // instead of matching an empty file.
  if (!reader.Open(path)) return {"<cannot open>"};
  if (encoding) *encoding = reader.Encoding();
  std::string line;
  while (reader.ReadString(line)) lines.push_back(line);
  // Once ReadString returns false the line is empty, and a further call still returns false.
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
    // Cases without a mark expect TextEncoding::Bytes, the member's default.
    TextEncoding encoding = TextEncoding::Bytes;
  };
  // edge is one byte short of a block, so the CR is the last byte of the first block and the LF
  // the first byte of the next; the reader must still treat them as one line end.
  const size_t buf = 256 * 1024;  // the reader's block size
  const std::string longLine(buf + 1000, 'q');
  const std::string edge(buf - 1, 'e');  // "\r" last in a block, "\n" first in the next
  // The NUL cuts off the rest of its own line ("x" is lost), but the next line "last" is still
  // read.
  const std::u16string body = u"class CFoo\r\n{\n\tint m_n;\0x\r\nlast"s;
  const Lines bodyLines = {"class CFoo", "{", "\tint m_n;", "last"};
  // Past the reader's block of 256 KiB: a line over two blocks, and a
  // surrogate pair whose halves lie in different blocks.
  const std::u16string longUnits(131071, u'a');
  const std::string longText(131071, 'a');
  const TextEncoding kU8 = TextEncoding::Utf8Bom, kLe = TextEncoding::Utf16Le;
  // The cases show that only a CR right before the LF is removed ("x\r\r\n" gives "x\r"), that a
  // CR alone at the end of the file is removed, and that bytes after a UTF-8 mark are passed on
  // unchecked, a second mark included.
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
           Case{"UTF-8 mark is not text",
                "\xEF\xBB\xBF"
                "class CFoo\r\n{\n",
                {"class CFoo", "{"},
                kU8},
           Case{"UTF-8 mark alone", "\xEF\xBB\xBF", {}, kU8},
           Case{"UTF-8 after the mark as the bytes are",
                "\xEF\xBB\xBF\xB2\xE2\n\xEF\xBB\xBFx",
                {"\xB2\xE2", "\xEF\xBB\xBFx"},
                kU8},
           Case{"no mark", "\xFF\xFF\n", {"\xFF\xFF"}},
           Case{"UTF-16LE", Utf16File(body, false), bodyLines, kLe},
           Case{"UTF-16BE", Utf16File(body, true), bodyLines, TextEncoding::Utf16Be},
           Case{"UTF-16 mark alone", "\xFF\xFE", {}, kLe},
           Case{"UTF-16 names in UTF-8",
                Utf16File(u"class C\u540D\u5B57\n", false),
                {"class C\xE5\x90\x8D\xE5\xAD\x97"},
                kLe},
           Case{"UTF-16 damaged at the end",
                Utf16File(u"ab\n\xD83D", false) + "c",
                {"ab", kReplacement + kReplacement},
                kLe},
           Case{"UTF-16 over two blocks",
                Utf16File(longUnits + u"\U0001F600\nz", false),
                {longText + "\xF0\x9F\x98\x80", "z"},
                kLe},
       }) {
    // Every case rewrites the same file, so no file from an earlier case is read.
    const std::string path = tmp / "t.txt";
    WriteFile(path, c.bytes);
    TextEncoding encoding{};
    EXPECT_EQ(ReadLines(path, &encoding), c.lines) << c.what;
    EXPECT_EQ(encoding, c.encoding) << c.what;
  }

  TextFileReader reader;
  // A folder can be named by a path but is refused as a text file.
  EXPECT_FALSE(reader.Open(tmp.path())) << "a folder is no text file";
  EXPECT_FALSE(reader.Open(tmp / "missing"));
  std::string bytes;
  EXPECT_FALSE(ReadFileBytes(tmp / "missing", bytes));
  WriteFile(tmp / "bin", "a\0\r\n"s);
  EXPECT_TRUE(ReadFileBytes(tmp / "bin", bytes));
  // ReadFileBytes returns the bytes untouched, NUL and CR LF included, unlike the line reader.
  EXPECT_EQ(bytes, "a\0\r\n"s);
}

// Every reader of the program's files opens through OpenRegularFile: what is
// not a regular file is refused at once, a fifo without a writer included.
// Should an open wait on the fifo, a writer comes after a while to end the
// wait, and the test fails.
TEST(OpenRegularFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
  TempFolder tmp;
  WriteFile(tmp / "file", "bytes");
  const std::string fifo = tmp / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::mutex lock;
  std::condition_variable done;
  bool finished = false, rescued = false;
  // The rescuer waits up to 30 s for the main thread to finish; if it finishes in time, the thread
  // returns without touching the fifo.
  std::thread rescuer([&] {
    std::unique_lock hold(lock);
    if (done.wait_for(hold, std::chrono::seconds(30), [&] { return finished; })) return;
    // A reader waits in open: a writer lets it go on, each time.
    while (!finished) {
      // A nonblocking open of a fifo for writing fails while no reader has it open, so success
      // here means some open for reading is blocked, and the writer releases it.
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        rescued = true;
        ::close(fd);
      }
      // wait_for releases the lock while waiting, which lets the main thread take it to set
      // finished.
      done.wait_for(hold, std::chrono::milliseconds(10));
    }
  });

  const struct {
    const char* name;
    std::string path;
    // The expected errno of a failed open, or 0 when the open must succeed; kNotRegularFile covers
    // the fifo and the device.
    int error;  // 0: opened
  } cases[] = {
      {"regular file", tmp / "file", 0},    {"folder", tmp.path(), EISDIR},
      {"fifo", fifo, kNotRegularFile},      {"device", "/dev/null", kNotRegularFile},
      {"missing", tmp / "missing", ENOENT}, {"below a file", tmp / "file/x", ENOTDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // errno is cleared so that a value left over from an earlier call cannot satisfy the check.
    errno = 0;
    const int fd = OpenRegularFile(c.path);
    EXPECT_EQ(fd >= 0 ? 0 : errno, c.error);
    if (fd >= 0) ::close(fd);
    std::string bytes;
    // ReadFileBytes and TextFileReader::Open must accept and refuse the same paths as
    // OpenRegularFile, and ReadFileBytes must leave the same errno.
    EXPECT_EQ(ReadFileBytes(c.path, bytes), c.error == 0);
    if (c.error) {
      EXPECT_EQ(errno, c.error);
    }
    TextFileReader reader;
    EXPECT_EQ(reader.Open(c.path), c.error == 0);
  }
  {
    std::lock_guard hold(lock);
    // finished is set under the lock so that the rescuer's wait predicate sees it; notify_all then
    // wakes it from either wait.
    finished = true;
  }
  done.notify_all();
  rescuer.join();
  // rescued is only set when a reader was blocked in open on the fifo.
  EXPECT_FALSE(rescued) << "an open waited for a writer of the fifo";
  // kNotRegularFile has its own text, while system codes get the standard message.
  EXPECT_EQ(ErrorText(kNotRegularFile), "not a regular file");
  EXPECT_EQ(ErrorText(EROFS), "Read-only file system");
}

// ---------------------------------------------------------------- listing

TEST(Listing, OrderIsUpperCasedBytesThenRawBytes) {
  // ListingLess compares upper-cased bytes first and falls back to raw bytes: 'Z' (0x5A) sorts
  // before '_' (0x5F); "A.h" and "a.h" are equal upper-cased, so 'A' (0x41) before 'a' (0x61)
  // decides.
  struct Case {
    const char* a;
    const char* b;
    bool less;
  };
  // Bytes compare as unsigned and only ASCII letters are upper-cased, so "z" (upper 0x5A) sorts
  // before 0xE4.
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
  // ".hidden" begins with '.' (0x2E), which is below every letter, so it is listed first.
  for (const char* f : {"b.h", "_x.h", "Z.h", ".hidden", "a.h", "A.h"}) WriteFile(tmp / f, f);
  fs::create_directory(tmp / "sub");
  fs::create_symlink(tmp / "b.h", tmp / "link.h");
  fs::create_directory_symlink(tmp / "sub", tmp / "sublink");

  std::vector<DirEntry> entries;
  ASSERT_TRUE(ListDirectory(tmp.path(), entries));
  std::vector<std::string> got;
  // A link reports the kind of its target plus isLink, so link.h is a file link and sublink a
  // folder link.
  for (const DirEntry& e : entries)
    got.push_back(e.name + (e.isFile ? " file" : "") + (e.isFolder ? " folder" : "") +
                  (e.isHidden ? " hidden" : "") + (e.isLink ? " link" : ""));
  EXPECT_EQ(got, (std::vector<std::string>{".hidden file hidden", "A.h file", "a.h file", "b.h file",
                                           "link.h file link", "sub folder", "sublink folder link",
                                           "Z.h file", "_x.h file"}));

  // ListPlainFiles returns full paths of files only, in listing order; folders and the hidden file
  // are left out, a link to a file is kept, and the trailing '/' does not double.
  EXPECT_EQ(ListPlainFiles(tmp.path() + "/"),
            (std::vector<std::string>{tmp / "A.h", tmp / "a.h", tmp / "b.h", tmp / "link.h", tmp / "Z.h",
                                      tmp / "_x.h"}));
  EXPECT_FALSE(ListDirectory(tmp / "missing", entries));
  // A failed listing leaves the vector empty rather than holding the earlier entries.
  EXPECT_TRUE(entries.empty());

  // JoinFolder adds '/' only when the folder is not empty and does not already end in one.
  EXPECT_EQ(JoinFolder("", "a"), "a");
  EXPECT_EQ(JoinFolder("d/", "a"), "d/a");
  EXPECT_EQ(JoinFolder("d", "a"), "d/a");
}

}  // namespace
}  // namespace qs
