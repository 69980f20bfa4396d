#include "core/model/archive.h"

#include <gtest/gtest.h>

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
