#include "core/model/archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace qs {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

TEST(Archive, DwordIsLittleEndian) {
  std::string out;
  ArchiveWriter(out).WriteDword(0x11223344);
  EXPECT_EQ(out, Bytes({0x44, 0x33, 0x22, 0x11}));
  uint32_t value = 0;
  ArchiveReader reader(out);
  ASSERT_TRUE(reader.ReadDword(value));
  EXPECT_EQ(value, 0x11223344u);
  EXPECT_EQ(reader.Remaining(), 0u);
}

// Each length is written with the shortest prefix that holds it and reads back.
TEST(Archive, StringLengthPrefixes) {
  struct Case {
    size_t length;
    std::string prefix;
  } cases[] = {
      {0, Bytes({0})},
      {254, Bytes({254})},
      {255, Bytes({0xFF, 0xFF, 0x00})},
      {65533, Bytes({0xFF, 0xFD, 0xFF})},
      {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string text(c.length, 'a');
    if (!text.empty()) text.back() = '\xB5';  // bytes are never converted
    std::string out;
    ArchiveWriter(out).WriteString(text);
    EXPECT_EQ(out, c.prefix + text);

    std::string read = "old";
    ArchiveReader reader(out);
    ASSERT_TRUE(reader.ReadString(read));
    EXPECT_EQ(read, text);
    EXPECT_EQ(reader.Remaining(), 0u);
  }
}

TEST(Archive, StringListCounts) {
  std::string out;
  ArchiveWriter(out).WriteStringList({});
  EXPECT_EQ(out, Bytes({0, 0}));

  out.clear();
  ArchiveWriter(out).WriteStringList({"ab", ""});
  EXPECT_EQ(out, Bytes({2, 0, 2, 'a', 'b', 0}));

  // 65535 strings need the escaped 4-byte count.
  out.clear();
  CStringList many(65535, "z");
  ArchiveWriter(out).WriteStringList(many);
  EXPECT_EQ(out.substr(0, 6), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
  CStringList read;
  ArchiveReader reader(out);
  ASSERT_TRUE(reader.ReadStringList(read));
  EXPECT_EQ(read, many);
}

TEST(Archive, StringListAppends) {
  std::string out;
  ArchiveWriter(out).WriteStringList({"b", "c"});
  CStringList list{"a"};
  ASSERT_TRUE(ArchiveReader(out).ReadStringList(list));
  EXPECT_EQ(list, (CStringList{"a", "b", "c"}));
}

// Malformed input fails at once; nothing is allocated for lengths or counts
// that the bytes left cannot hold.
TEST(Archive, RejectsMalformedInput) {
  struct Case {
    const char* what;
    std::string bytes;
  } strings[] = {
      {"empty", ""},
      {"one-byte length past the end", Bytes({5, 'a', 'b'})},
      {"two-byte length cut", Bytes({0xFF, 0x10})},
      {"two-byte length past the end", Bytes({0xFF, 0x00, 0x01, 'a'})},
      {"wide-character marker", Bytes({0xFF, 0xFE, 0xFF, 0, 0})},
      {"four-byte length cut", Bytes({0xFF, 0xFF, 0xFF, 0x01, 0x00})},
      {"huge four-byte length", Bytes({0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a'})},
  };
  for (const Case& c : strings) {
    SCOPED_TRACE(c.what);
    std::string text = "kept";
    ArchiveReader reader(c.bytes);
    EXPECT_FALSE(reader.ReadString(text));
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(text, "kept");
  }

  Case lists[] = {
      {"count cut", Bytes({1})},
      {"count larger than the bytes left", Bytes({3, 0, 0, 0})},
      {"huge escaped count", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0})},
      {"string cut inside the list", Bytes({2, 0, 1, 'a', 4, 'b'})},
  };
  for (const Case& c : lists) {
    SCOPED_TRACE(c.what);
    CStringList list;
    EXPECT_FALSE(ArchiveReader(c.bytes).ReadStringList(list));
    EXPECT_LE(list.size(), 1u);
  }
}

// A list of count strings of the given text, each with the length prefix
// given (the shortest one when empty), as a hostile or careless writer may
// store it.
std::string ListBytes(uint32_t count, const std::string& text, const std::string& prefix = "") {
  std::string out;
  ArchiveWriter writer(out);
  if (count < 0xFFFF) {
    writer.WriteWord(static_cast<uint16_t>(count));
  } else {
    writer.WriteWord(0xFFFF);
    writer.WriteDword(count);
  }
  std::string one;
  if (prefix.empty())
    ArchiveWriter(one).WriteString(text);
  else
    one = prefix + text;
  for (uint32_t i = 0; i < count; ++i) out += one;
  return out;
}

// The string objects a list makes may take at most eight times the list's
// own bytes (texts and one byte per string) beyond a 1 MiB allowance; the
// bound is checked before anything is allocated, and only the texts count,
// not how they are encoded, so a list that loads writes back to one that
// loads.
TEST(Archive, ListMemoryStaysProportionalToTheList) {
  static_assert(sizeof(std::string) == 32, "the limits below assume 32-byte strings");
  const std::string kWidePrefix = Bytes({0xFF, 0x00, 0x00});  // an empty string's 1-byte length, padded
  struct Case {
    const char* what;
    std::string bytes;
    size_t loaded;  // strings appended; 0 when the list is refused
  } cases[] = {
      {"empty titles within the allowance", ListBytes(43690, ""), 43690},
      {"one empty title more", ListBytes(43691, ""), 0},
      {"three-byte titles, however many", ListBytes(200000, "a.h"), 200000},
      {"two-byte titles past the allowance", ListBytes(200000, "ab"), 0},
      {"empty titles in padded prefixes", ListBytes(50000, "", kWidePrefix), 0},
      {"empty titles followed by other bytes", ListBytes(50000, "") + std::string(1 << 20, 'x'), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CStringList list;
    ArchiveReader reader(c.bytes);
    EXPECT_EQ(reader.ReadStringList(list), c.loaded > 0);
    EXPECT_EQ(list.size(), c.loaded);
    if (c.loaded == 0) {
      EXPECT_TRUE(reader.Failed());
      EXPECT_EQ(list.capacity(), 0u);  // refused before any room was made
    }
    // Checking a list without keeping it gives the same answer.
    EXPECT_EQ(ArchiveReader(c.bytes).SkipStringList(), c.loaded > 0);
  }
}

// The allowance is for all the lists of one archive together.
TEST(Archive, ListsOfOneArchiveShareTheBound) {
  const std::string one = ListBytes(30000, "");
  const std::string two = one + one;
  {
    CStringList list;
    ArchiveReader reader(two);
    EXPECT_TRUE(reader.ReadStringList(list));
    EXPECT_FALSE(reader.ReadStringList(list));
    EXPECT_EQ(list.size(), 30000u);
  }
  ArchiveReader reader(two);
  EXPECT_TRUE(reader.SkipStringList());
  EXPECT_FALSE(reader.SkipStringList());
}

// A list cut short or holding a bad string appends nothing, and a count of
// 2^31 in a few bytes is refused before the 64 GiB it claims are asked for.
TEST(Archive, DamagedListAppendsNothing) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"count of 2^31", Bytes({0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 1, 'a', 0, 0})},
      {"last string cut", Bytes({3, 0, 1, 'a', 1, 'b', 2, 'c'})},
      {"wide string inside", Bytes({2, 0, 1, 'a', 0xFF, 0xFE, 0xFF, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CStringList list{"kept"};
    ArchiveReader reader(c.bytes);
    EXPECT_FALSE(reader.ReadStringList(list));
    EXPECT_EQ(list, CStringList{"kept"});
    EXPECT_EQ(list.capacity(), 1u);
    EXPECT_FALSE(ArchiveReader(c.bytes).SkipStringList());
  }
}

TEST(Archive, FailureIsSticky) {
  std::string bytes = Bytes({9, 1, 2, 3, 4});
  ArchiveReader reader(bytes);
  std::string text;
  EXPECT_FALSE(reader.ReadString(text));
  uint32_t value = 7;
  EXPECT_FALSE(reader.ReadDword(value));  // four bytes are left, but the read failed before
  EXPECT_EQ(value, 7u);
}

}  // namespace
}  // namespace qs
