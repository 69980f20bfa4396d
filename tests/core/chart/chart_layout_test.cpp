// Placement of chain bitmaps and of the hierarchy chart.
#include "core/chart/chart_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>

#include "chart_test_util.h"
#include "core/generator/chart_files.h"

namespace qs {
namespace {

using charttest::AddClass;
using charttest::BoxAt;
using charttest::BoxesNamed;
using charttest::BuildLists;

TEST(AncestorLists, ChainsSizesAndStatus) {
  CWorkSpaceObj ws;
  AddClass(ws, "C1");
  AddClass(ws, "C2", {"C1"});
  AddClass(ws, "C3", {"C2", "CMixin"});
  AddClass(ws, "CView", {"CWnd"});
  const std::string longName(30, 'L');  // 240 px + 20 widens the box
  AddClass(ws, longName, {"C3"});
  charttest::StatusRecorder status;
  BuildLists(ws, &status);

  struct Case {
    size_t index;
    CStringList chain;
    int boxWidth, imageWidth, imageHeight;
  };
  const Case cases[] = {
      {0, {"C1"}, 180, 200, 50},  // one box: max(180, w + 20) + 20 by 50
      {1, {"C2", "C1"}, 180, 220, 80},
      {2, {"C3", "C2", "C1"}, 180, 240, 110},  // only first bases are followed
      {3, {"CView", "CWnd"}, 180, 220, 80},    // an outside base ends the walk
      {4, {longName, "C3", "C2", "C1"}, 260, 340, 140},
  };
  for (const Case& c : cases) {
    const CFileObj& cls = *ws.m_listClasses[c.index];
    SCOPED_TRACE(cls.m_strClassName);
    EXPECT_EQ(cls.m_listAncestors, c.chain);
    EXPECT_EQ(cls.m_nBoxWidth, c.boxWidth);
    EXPECT_EQ(cls.m_nBoxHeight, 20);
    EXPECT_EQ(cls.m_nImageWidth, c.imageWidth);
    EXPECT_EQ(cls.m_nImageHeight, c.imageHeight);
  }
  EXPECT_EQ(status.texts, (std::vector<std::string>{"Loading - C2", "Loading - C3", "Loading - CView",
                                                    "Loading - " + longName}));

  // A second run after clearing gives the same lists, not longer ones.
  BuildLists(ws);
  EXPECT_EQ(ws.m_listClasses[2]->m_listAncestors.size(), 3u);
}

TEST(AncestorLists, CycleOfBaseNamesEnds) {
  CWorkSpaceObj ws;
  AddClass(ws, "CA", {"CB"});
  AddClass(ws, "CB", {"CC"});
  AddClass(ws, "CC", {"CA"});
  AddClass(ws, "CSelf", {"CSelf"});
  BuildLists(ws);
  EXPECT_EQ(ws.m_listClasses[0]->m_listAncestors, (CStringList{"CA", "CB", "CC"}));
  EXPECT_EQ(ws.m_listClasses[3]->m_listAncestors, (CStringList{"CSelf", "CSelf"}));
}

// The walk as it reads plainly: the class, its base, then base after base of
// the first record of each name, up to a name already in the list.
CStringList PlainWalk(const CWorkSpaceObj& ws, const CFileObj& cls) {
  CStringList list{cls.m_strClassName};
  if (cls.m_listBaseClasses.empty()) return list;
  list.push_back(cls.m_strBaseClassName);
  for (;;) {
    const auto first = std::find_if(ws.m_listClasses.begin(), ws.m_listClasses.end(),
                                    [&](const auto& r) { return r->m_strClassName == list.back(); });
    if (first == ws.m_listClasses.end()) return list;
    const std::string base = (*first)->m_strBaseClassName;
    if (base.empty() || std::find(list.begin(), list.end(), base) != list.end()) return list;
    list.push_back(base);
  }
}

// Lists share their names along the chains; what each list reads must be
// what its plain walk gives, also with cycles, repeated class names, a base
// class name without base list and empty names.
TEST(AncestorLists, SharedListsReadAsPlainWalks) {
  struct Record {
    const char* name;
    CStringList bases;  // owned: an initializer_list member would dangle
  };
  const struct {
    const char* what;
    std::vector<Record> records;
  } cases[] = {
      {"tail into a cycle", {{"CT", {"CA"}}, {"CA", {"CB"}}, {"CB", {"CC"}}, {"CC", {"CA"}}}},
      {"second record of a name reaches its name",
       {{"CA", {"CWnd"}}, {"CB", {"CA"}}, {"CA", {"CB"}}, {"CD", {"CA"}}}},
      {"a record based on its own name", {{"CA", {"CWnd"}}, {"CA", {"CA"}}, {"CSelf", {"CSelf"}}}},
      {"empty names", {{"", {"CA"}}, {"CA", {""}}, {"CB", {"", "CX"}}}},
      {"long and short names",
       {{"CA", {"CLongLongLongLongLongName"}}, {"CLongLongLongLongLongName", {"CZ"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CWorkSpaceObj ws;
    for (const Record& r : c.records) {
      CFileObj& cls = AddClass(ws, r.name);
      cls.m_listBaseClasses = r.bases;
      if (!r.bases.empty()) cls.m_strBaseClassName = r.bases.front();
    }
    BuildLists(ws);
    for (const auto& cls : ws.m_listClasses) EXPECT_EQ(cls->m_listAncestors, PlainWalk(ws, *cls));
  }

  // Random projects of few names, so that chains, cycles and repeated names
  // are common; the box widths follow the widest name of each list.
  std::mt19937 random(16);
  for (int project = 0; project < 300; ++project) {
    CWorkSpaceObj ws;
    const int classes = 1 + static_cast<int>(random() % 12);
    auto name = [&] { return "C" + std::string(random() % 3 * 9, 'x') + std::to_string(random() % 8); };
    for (int i = 0; i < classes; ++i) {
      if (random() % 4 == 0)
        AddClass(ws, name());
      else
        AddClass(ws, name(), {name()});
    }
    BuildLists(ws);
    for (const auto& cls : ws.m_listClasses) {
      const CStringList plain = PlainWalk(ws, *cls);
      ASSERT_EQ(cls->m_listAncestors, plain) << "project " << project;
      int64_t width = 0;
      for (const std::string& n : plain) width = std::max(width, ChartBoxWidthFor(n));
      EXPECT_EQ(cls->m_nBoxWidth, width);
      EXPECT_EQ(cls->m_nImageHeight, 20 + 30 * static_cast<int>(plain.size()));
    }
  }
}

// The lists are built before any page; a stop asked for then leaves them.
TEST(AncestorLists, CancelStopsTheWalk) {
  CWorkSpaceObj ws;
  AddClass(ws, "C1");
  AddClass(ws, "C2", {"C1"});
  std::atomic<bool> cancel{true};
  GenContext ctx(ws, PageLanguage::Eng);
  ctx.cancel = &cancel;
  BuildAncestorLists(ctx);
  EXPECT_TRUE(ws.m_listClasses[1]->m_listAncestors.empty());
}

TEST(ClassChartLayout, StaircaseOfBoxesWithConnectors) {
  CWorkSpaceObj ws;
  AddClass(ws, "C1");
  AddClass(ws, "C2", {"C1"});
  CFileObj& c3 = AddClass(ws, "C3", {"C2"});
  BuildLists(ws);
  ChartDrawing d;
  LayoutClassChart(ws, c3, d);
  EXPECT_EQ(d.width, 240);
  EXPECT_EQ(d.height, 110);
  ASSERT_EQ(d.prims.size(), 7u);
  auto expect = [&](size_t i, ChartPrimKind kind, int l, int t, int r, int b) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.prims[i].kind, kind);
    EXPECT_EQ((std::vector<int>{d.prims[i].left, d.prims[i].top, d.prims[i].right, d.prims[i].bottom}),
              (std::vector<int>{l, t, r, b}));
  };
  expect(0, ChartPrimKind::Box, 0, 0, 180, 20);
  expect(1, ChartPrimKind::Line, 10, 20, 10, 40);
  expect(2, ChartPrimKind::Line, 10, 40, 20, 40);
  expect(3, ChartPrimKind::Box, 20, 30, 200, 50);
  expect(6, ChartPrimKind::Box, 40, 60, 220, 80);
  EXPECT_EQ(d.prims[0].color, ws.m_clrBaseClass);
  EXPECT_EQ(d.prims[3].color, ws.m_clrDerivedClass);
  EXPECT_EQ(d.prims[6].text, "C1");
}

// The project of the hierarchy queries' example: CA (base CWnd), CB and CC
// (base CA), CD (base CB).
void AddExampleModel(CWorkSpaceObj& ws) {
  AddClass(ws, "CA", {"CWnd"});
  AddClass(ws, "CB", {"CA"});
  AddClass(ws, "CC", {"CA"});
  AddClass(ws, "CD", {"CB"});
}

TEST(HierarchyLayout, ExampleModelSubtreePushesSiblingDown) {
  CWorkSpaceObj ws;
  AddExampleModel(ws);
  ChartDrawing d;
  LayoutHierarchyChart(ws, d);
  // CWnd has one derived class: a group-2 root at (20, 50).
  EXPECT_EQ(BoxAt(d, "CA"), std::make_pair(40, 80));
  EXPECT_EQ(BoxAt(d, "CB"), std::make_pair(60, 110));
  EXPECT_EQ(BoxAt(d, "CD"), std::make_pair(80, 140));
  // CB's subtree ends at 160: CC lies 30 below it instead of at 140.
  EXPECT_EQ(BoxAt(d, "CC"), std::make_pair(60, 190));
  auto bar = BoxesNamed(d, "CWnd");
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ((std::vector<int>{bar[0].left, bar[0].top, bar[0].right, bar[0].bottom}),
            (std::vector<int>{20, 50, 260, 70}));  // spans the tree
  EXPECT_EQ(d.width, 800);
  EXPECT_EQ(d.height, 210 + 60 + 20);
  EXPECT_EQ(ws.m_nChartWidth, 800);
  EXPECT_EQ(ws.m_nChartHeight, 290);
  EXPECT_EQ(ws.m_nChartBoxWidth, 180);
  EXPECT_EQ(ws.m_nChartBoxHeight, 20);

  // CC's trunk runs from the first child's middle down past CB's subtree.
  bool trunk = false;
  for (const ChartPrim& p : d.prims)
    trunk |=
        p.kind == ChartPrimKind::Line && p.left == 50 && p.top == 120 && p.right == 50 && p.bottom == 200;
  EXPECT_TRUE(trunk);
  // The title comes first and may use the bitmap's whole width.
  EXPECT_EQ(d.prims[0].kind, ChartPrimKind::Title);
  EXPECT_EQ(d.prims[0].right, 800);
}

TEST(HierarchyLayout, WideRootStartsSecondColumnRightOfEverything) {
  CWorkSpaceObj ws;
  for (int i = 1; i <= 8; ++i) AddClass(ws, "C" + std::to_string(i), {"CWnd"});
  ChartDrawing d;
  LayoutHierarchyChart(ws, d);
  // Seven children in the first column, the eighth at the top of a second
  // column right of everything drawn so far.
  std::vector<std::pair<int, int>> at;
  for (int i = 1; i <= 8; ++i) at.push_back(BoxAt(d, "C" + std::to_string(i)));
  std::sort(at.begin(), at.end());
  const std::vector<std::pair<int, int>> expected = {{60, 80},  {60, 110}, {60, 140}, {60, 170},
                                                     {60, 200}, {60, 230}, {60, 260}, {280, 80}};
  EXPECT_EQ(at, expected);
  auto bar = BoxesNamed(d, "CWnd");
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(bar[0].left, 40);  // group 1 starts at x = 40
  EXPECT_EQ(bar[0].top, 50);
  EXPECT_EQ(bar[0].right, 280 + 180);
  EXPECT_EQ(d.height, 50 + 7 * 30 + 20 + 60 + 20);
}

TEST(HierarchyLayout, SubtreePushesOnlyItsOwnColumnDown) {
  // Nine children with one child each: the first column reaches y = 610,
  // the second column's second child still sits right below its sibling's
  // subtree.
  CWorkSpaceObj ws;
  for (int i = 1; i <= 9; ++i) {
    AddClass(ws, "C" + std::to_string(i), {"CWnd"});
    AddClass(ws, "C" + std::to_string(i) + "x", {"C" + std::to_string(i)});
  }
  ChartDrawing d;
  LayoutHierarchyChart(ws, d);
  std::vector<int> firstColumn, secondColumn;
  for (const ChartPrim& p : d.prims) {
    if (p.kind != ChartPrimKind::Box) continue;
    if (p.left == 60) firstColumn.push_back(p.top);
    if (p.left == 60 + 20 + 180 + 40) secondColumn.push_back(p.top);
  }
  std::sort(firstColumn.begin(), firstColumn.end());
  std::sort(secondColumn.begin(), secondColumn.end());
  EXPECT_EQ(firstColumn, (std::vector<int>{80, 160, 240, 320, 400, 480, 560}));
  EXPECT_EQ(secondColumn, (std::vector<int>{80, 160}));
}

TEST(HierarchyLayout, RowsOfFourThenFiveAndGroupOrder) {
  CWorkSpaceObj ws;
  // A group-1 root, six group-2 roots with one child each, six single roots.
  for (int i = 1; i <= 7; ++i) AddClass(ws, "W" + std::to_string(i), {"CWide"});
  for (int i = 1; i <= 6; ++i) AddClass(ws, "N" + std::to_string(i) + "c", {"N" + std::to_string(i)});
  for (int i = 1; i <= 6; ++i) AddClass(ws, "S" + std::to_string(i));
  ChartDrawing d;
  LayoutHierarchyChart(ws, d);

  // Group 1 ends at the bottom of its seventh child: 50 + 7 * 30 + 20 = 280.
  std::vector<std::pair<int, int>> narrowRoots, singles;
  for (int i = 1; i <= 6; ++i) {
    narrowRoots.push_back(BoxAt(d, "N" + std::to_string(i)));
    singles.push_back(BoxAt(d, "S" + std::to_string(i)));
  }
  std::sort(narrowRoots.begin(), narrowRoots.end(),
            [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
  std::sort(singles.begin(), singles.end(),
            [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
  // Each group-2 tree is 200 wide, so the next starts 240 further right.
  const std::vector<std::pair<int, int>> narrowExpected = {{20, 310},  {260, 310}, {500, 310},
                                                           {740, 310}, {20, 390},  {260, 390}};
  EXPECT_EQ(narrowRoots, narrowExpected);
  // Single roots: 220 apart, rows 30 apart, below everything of group 2.
  const std::vector<std::pair<int, int>> singleExpected = {{20, 470},  {240, 470}, {460, 470},
                                                           {680, 470}, {20, 500},  {240, 500}};
  EXPECT_EQ(singles, singleExpected);
}

TEST(HierarchyLayout, SingleRootsLieBelowGroupOneWhenGroupTwoIsEmpty) {
  CWorkSpaceObj ws;
  for (int i = 1; i <= 7; ++i) AddClass(ws, "W" + std::to_string(i), {"CWide"});
  AddClass(ws, "S1");
  ChartDrawing d;
  LayoutHierarchyChart(ws, d);
  EXPECT_EQ(BoxAt(d, "S1"), std::make_pair(20, 280 + 30));
}

TEST(HierarchyLayout, LongNamesWidenEveryBox) {
  CWorkSpaceObj ws;
  const std::string longName(25, 'X');  // 200 px + 20
  AddClass(ws, "CA", {"CWnd"});
  AddClass(ws, longName, {"CA"});
  AddClass(ws, "CSingle");
  ChartDrawing d;
  LayoutHierarchyChart(ws, d);
  EXPECT_EQ(ws.m_nChartBoxWidth, 220);
  for (const ChartPrim& p : d.prims) {
    if (p.kind == ChartPrimKind::Box && p.text != "CWnd") {
      EXPECT_EQ(p.right - p.left, 220) << p.text;
    }
  }
}

TEST(HierarchyLayout, EmptyProjectAndLongRootName) {
  CWorkSpaceObj ws;
  ChartDrawing d;
  LayoutHierarchyChart(ws, d);
  EXPECT_EQ(d.width, 800);
  EXPECT_EQ(d.height, 80);
  EXPECT_EQ(d.prims.size(), 1u);  // the title only

  // An outside root whose name is wider than its tree gets a bar that fits.
  CWorkSpaceObj ws2;
  const std::string outside(40, 'O');
  AddClass(ws2, "CA", {outside});
  LayoutHierarchyChart(ws2, d);
  auto bar = BoxesNamed(d, outside);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(bar[0].right - bar[0].left, 40 * 8 + 20);
}

TEST(HierarchyLayout, CycleReachableFromRootEnds) {
  CWorkSpaceObj ws;
  AddClass(ws, "CRoot");
  AddClass(ws, "CA", {"CRoot", "CB"});
  AddClass(ws, "CB", {"CA"});
  ChartDrawing d;
  LayoutHierarchyChart(ws, d);
  EXPECT_FALSE(d.tooLarge);
  EXPECT_EQ(BoxesNamed(d, "CRoot").size(), 1u);
  // CA under CRoot, CB under CA, CA once more under CB but not followed.
  EXPECT_EQ(BoxesNamed(d, "CA").size(), 2u);
  EXPECT_EQ(BoxesNamed(d, "CB").size(), 1u);
}

TEST(HierarchyLayout, MultiplyingPathsStopAtTheBoxLimit) {
  // Every class of a layer derives from both classes of the layer above, so
  // the number of paths doubles with each layer.
  CWorkSpaceObj ws;
  AddClass(ws, "L0a");
  AddClass(ws, "L0b");
  for (int layer = 1; layer < 22; ++layer) {
    const std::string up = "L" + std::to_string(layer - 1);
    for (const char* side : {"a", "b"})
      AddClass(ws, "L" + std::to_string(layer) + side, {up + "a", up + "b"});
  }
  ChartDrawing d;
  LayoutHierarchyChart(ws, d);
  EXPECT_TRUE(d.tooLarge);
  EXPECT_LE(d.boxCount, kMaxChartBoxes + 1);
}

TEST(HierarchyLayout, SameModelSameDrawing) {
  auto layout = [] {
    CWorkSpaceObj ws;
    AddExampleModel(ws);
    AddClass(ws, "CE");
    ChartDrawing d;
    LayoutHierarchyChart(ws, d);
    std::vector<std::string> out;
    for (const ChartPrim& p : d.prims)
      out.push_back(std::to_string(p.left) + "," + std::to_string(p.top) + "," + std::to_string(p.right) +
                    "," + std::to_string(p.bottom) + std::string(p.text));
    return out;
  };
  EXPECT_EQ(layout(), layout());
}

}  // namespace
}  // namespace qs
