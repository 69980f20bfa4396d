// Texts of the class model: the RecStr handle reads like a string, the arena
// keeps every text intact across blocks, shared texts are stored once, and
// scopes decide which arena new texts go to.
#include "core/model/rec_str.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace qs {
namespace {

TEST(RecStr, ReadsLikeAString) {
  const RecStr empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_STREQ(empty.c_str(), "");
  EXPECT_EQ(empty, "");
  EXPECT_TRUE(RecStr("").empty());  // "" is the null handle too
  EXPECT_TRUE(RecStr(std::string()).empty());

  const RecStr name = "CShape";
  EXPECT_EQ(name.size(), 6u);
  EXPECT_EQ(name.length(), 6u);
  EXPECT_STREQ(name.c_str(), "CShape");  // NUL after the bytes
  EXPECT_EQ(name.front(), 'C');
  EXPECT_EQ(name.back(), 'e');
  EXPECT_EQ(name[1], 'S');
  EXPECT_EQ(std::string(name.begin(), name.end()), "CShape");
  EXPECT_EQ(name.find("ha"), 2u);
  EXPECT_EQ(name.substr(1, 3), "Sha");

  // Bytes are kept as given, NULs and high bytes included.
  const std::string bytes("a\0\xB0\xA1z", 5);
  const RecStr held = bytes;
  EXPECT_EQ(held.size(), 5u);
  EXPECT_EQ(std::string(held), bytes);
}

TEST(RecStr, ComparesWithEveryStringType) {
  const RecStr b = "b";
  const std::string s = "b";
  const std::string_view v = "b";
  EXPECT_TRUE(b == "b" && "b" == b && b == s && s == b && b == v && v == b && b == RecStr("b"));
  EXPECT_TRUE(b != "a" && s != RecStr("c"));
  EXPECT_TRUE(b < "c" && "a" < b && b > s.substr(0, 0) && RecStr("a") < b);
  EXPECT_LT(RecStr(), b);
  EXPECT_EQ(std::hash<RecStr>{}(b), std::hash<std::string_view>{}(v));
  std::unordered_set<RecStr> set{b, RecStr("b"), RecStr("c")};
  EXPECT_EQ(set.size(), 2u);
}

TEST(RecStr, ConvertsAndConcatenatesToStdString) {
  const RecStr name = "Draw";
  const std::string copy = name;
  std::string assigned;
  assigned = name;
  assigned += name;
  EXPECT_EQ(copy, "Draw");
  EXPECT_EQ(assigned, "DrawDraw");
  EXPECT_EQ(name + "(0)", "Draw(0)");
  EXPECT_EQ("~" + name, "~Draw");
  EXPECT_EQ(std::string("C") + name + ' ' + name, "CDraw Draw");
  EXPECT_EQ(name + name, "DrawDraw");
  EXPECT_EQ('x' + name + 'y', "xDrawy");
  std::ostringstream out;
  out << name << '|' << RecStr();
  EXPECT_EQ(out.str(), "Draw|");
}

TEST(RecStr, CopiesShareBytesAndAssignmentCopiesText) {
  std::string source = "CWnd";
  RecStr a = source;
  source[0] = 'X';  // the handle holds its own copy
  EXPECT_EQ(a, "CWnd");
  RecStr b = a;
  EXPECT_EQ(b.data(), a.data());
  b = "CView";  // rebinding one handle leaves the other alone
  EXPECT_EQ(a, "CWnd");
  EXPECT_EQ(b, "CView");
}

TEST(StringArena, KeepsTextsAcrossBlocksAndBigTexts) {
  StringArena arena;
  ArenaScope scope(arena);
  std::vector<std::pair<RecStr, std::string>> kept;
  // Enough texts to fill several blocks, with big ones (own blocks) between.
  for (int i = 0; i < 60000; ++i) {
    std::string text = std::to_string(i) + std::string(static_cast<size_t>(i % 97), 'x');
    if (i % 10000 == 5) text.assign(300000 + static_cast<size_t>(i), static_cast<char>('a' + i % 26));
    kept.emplace_back(RecStr(text), text);
  }
  for (const auto& [r, text] : kept) ASSERT_EQ(r, text);
  EXPECT_GT(arena.BytesReserved(), size_t{1} << 21);
  EXPECT_GE(arena.BytesReserved(), arena.BytesUsed());
  arena.Reset();
  EXPECT_EQ(arena.BytesUsed(), 0u);
  EXPECT_EQ(arena.BytesReserved(), 0u);
  // The arena is usable again after a reset.
  RecStr again = "again";
  EXPECT_EQ(again, "again");
}

TEST(StringArena, SharedTextsAreStoredOnce) {
  StringArena arena;
  ArenaScope scope(arena);
  std::vector<RecStr> first;
  for (int i = 0; i < 5000; ++i) first.push_back(RecStr::Shared("int n" + std::to_string(i)));
  const size_t used = arena.BytesUsed();
  // Equal texts give the same bytes, also after the set has grown.
  for (int i = 0; i < 5000; ++i) {
    RecStr again = RecStr::Shared("int n" + std::to_string(i));
    ASSERT_EQ(again.data(), first[static_cast<size_t>(i)].data()) << i;
  }
  EXPECT_EQ(arena.BytesUsed(), used);
  EXPECT_NE(RecStr::Shared("void").data(), RecStr::Shared("void ").data());
  EXPECT_TRUE(RecStr::Shared("").empty());
  // A plain text is not entered in the set.
  RecStr plain = "BOOL";
  EXPECT_NE(RecStr::Shared("BOOL").data(), plain.data());
  // After a reset nothing of the old set is handed out.
  arena.Reset();
  RecStr fresh = RecStr::Shared("int n7");
  EXPECT_EQ(fresh, "int n7");
  EXPECT_EQ(arena.BytesUsed(), sizeof(uint32_t) + 7);
}

TEST(ArenaScope, ChoosesTheArenaOfNewTexts) {
  StringArena outer, inner;
  const RecStr unscoped = "process";  // no scope: the process-wide arena
  {
    ArenaScope a(outer);
    const RecStr x = "outer";
    EXPECT_EQ(outer.BytesUsed(), sizeof(uint32_t) + 6);
    {
      ArenaScope b(inner);
      const RecStr y = "inner!";
      const RecStrList list{"a", "b"};
      EXPECT_EQ(outer.BytesUsed(), sizeof(uint32_t) + 6);
      EXPECT_GT(inner.BytesUsed(), sizeof(uint32_t) + 7);
      EXPECT_EQ(y + list[0] + list[1], "inner!ab");
    }
    const RecStr z = "z";  // back to the outer arena
    EXPECT_EQ(outer.BytesUsed(), 2 * sizeof(uint32_t) + 8);
    const RecStr copy = unscoped;  // copying stores nothing
    EXPECT_EQ(outer.BytesUsed(), 2 * sizeof(uint32_t) + 8);
    EXPECT_EQ(x + z + copy, "outerzprocess");
  }
}

TEST(ArenaScope, ThreadsWithoutScopeShareTheProcessArena) {
  std::vector<std::thread> threads;
  std::vector<std::vector<RecStr>> made(4);
  for (size_t t = 0; t < made.size(); ++t)
    threads.emplace_back([&made, t] {
      for (int i = 0; i < 2000; ++i) made[t].push_back(RecStr::Shared("t" + std::to_string(i % 300)));
    });
  for (auto& th : threads) th.join();
  for (size_t t = 0; t < made.size(); ++t)
    for (int i = 0; i < 2000; ++i) {
      ASSERT_EQ(made[t][static_cast<size_t>(i)], "t" + std::to_string(i % 300));
      ASSERT_EQ(made[t][static_cast<size_t>(i)].data(), made[0][static_cast<size_t>(i)].data());
    }
}

TEST(RecStrList, ReadsLikeAConstVector) {
  const RecStrList empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(empty.begin(), empty.end());
  EXPECT_TRUE(RecStrList(std::vector<std::string>{}).empty());

  const std::vector<std::string> texts{"CDC* pDC", "", "int nMode"};
  RecStrList list(texts);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], "CDC* pDC");
  EXPECT_TRUE(list[1].empty());
  EXPECT_EQ(list.back(), "int nMode");
  EXPECT_EQ(list, texts);
  EXPECT_EQ(list, (RecStrList{"CDC* pDC", "", "int nMode"}));
  EXPECT_FALSE(list == (RecStrList{"CDC* pDC", ""}));
  EXPECT_FALSE(list == std::vector<std::string>{"CDC* pDC"});

  const RecStrList copy = list;  // shares the handles
  EXPECT_EQ(copy.data(), list.data());
  list = {"x"};
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(copy.size(), 3u);
  list = std::vector<std::string>{"p", "q"};
  std::string joined;
  for (const RecStr& p : list) joined += p;
  EXPECT_EQ(joined, "pq");
}

}  // namespace
}  // namespace qs
