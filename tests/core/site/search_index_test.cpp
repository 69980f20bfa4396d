// The search index script of the browser site.
#include "core/site/search_index.h"

#include <gtest/gtest.h>

namespace qs {
namespace {

TEST(SearchIndex, WordsOfEnglishAndChineseText) {
  const struct {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"Draws the Shape, twice: draws 2D.", {"draws", "the", "shape", "twice", "2d"}},
      {"a I x", {}},  // single letters find nothing worth finding
      // Chinese: every character and every pair of neighbours.
      {"绘制图形", {"绘", "制", "绘制", "图", "制图", "形", "图形"}},
      {"画 OK 线", {"画", "ok", "线"}},
      {"\xFF\xFE", {}},  // bytes that are no UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(SearchWords(c.text), c.words) << c.text;
}

TEST(SearchIndex, ScriptHoldsNamesKindsOwnersAndWordPostings) {
  SearchIndexBuilder index;
  // Classes are numbered first, members after them, whatever order they
  // come in.
  const int shape = index.AddClass("CShape", "classes/CShape.html", "A shape.");
  index.AddMember("Draw", true, shape, 1, "Draws the shape \"now\".", "Draw");
  index.AddMember("Draw", true, shape, 2, "", "Draw.2");
  const int odd = index.AddClass("a::b", "classes/a b.html", "");
  index.AddMember("m_n", false, odd, 1, "形状", "m_n");
  index.AddMember("宽", false, odd, 1, "", "-bf-ed");  // the anchor of the name as read (GBK)
  EXPECT_EQ(index.Script(),
            "qsSearchData({\"c\":[\"CShape\",\"a::b\"],\"p\":[\"\",\"classes/a b.html\"],"
            "\"m\":[\"Draw\",\"f0\",\"Draw\",\"f0.2\",\"m_n\",\"v1\",\"宽\",\"v1#-bf-ed\"],"
            "\"w\":{\"shape\":\"0,2\",\"draws\":\"2\",\"the\":\"2\",\"now\":\"2\","
            "\"形\":\"4\",\"状\":\"4\",\"形状\":\"4\"}});\n");
}

}  // namespace
}  // namespace qs
