// Component registry, catalogue loading and the hierarchy queries, including
// a cross-check of the indexed queries against a direct, unindexed version of
// the same rules on many small random models.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "analysis_test_util.h"
#include "core/analysis/component_registry.h"
#include "core/model/workspace.h"

namespace qs {
namespace {

struct ClassSpec {
  std::string name;
  CStringList bases;
};

// Clears the workspace, then adds one record per spec, with the first base copied into
// m_strBaseClassName. ClassListChanged comes last, after the list is complete; the
// ClassListChangedRefreshesAnswers test shows that the queries pick up an added record only after
// this call.
void Fill(CWorkSpaceObj& ws, const std::vector<ClassSpec>& specs) {
  ws.RemoveAllClasses();
  for (const auto& spec : specs) {
    auto r = std::make_unique<CFileObj>();
    r->m_strClassName = spec.name;
    r->m_listBaseClasses = spec.bases;
    if (!spec.bases.empty()) r->m_strBaseClassName = spec.bases.front();
    ws.m_listClasses.push_back(std::move(r));
  }
  ws.ClassListChanged();
}

std::vector<std::string> Names(const std::vector<CFileObj*>& list) {
  std::vector<std::string> names;
  for (const CFileObj* r : list) names.push_back(r->m_strClassName);
  return names;
}

std::vector<std::string> Names(const std::vector<std::unique_ptr<CFileObj>>& list) {
  std::vector<std::string> names;
  for (const auto& r : list) names.push_back(r->m_strClassName);
  return names;
}

using analysis::test::TempFolder;

// ---- registry and catalogue -------------------------------------------------

TEST(ComponentRegistry, ParsesLinesSplitsAtLastHashAndNumbersGoodLines) {
  TempFolder dir;
  dir.Write("Component.dat",
            "Grid Controls#GridLib.txt\n"
            "\n"
            "   \t\n"
            "NoHashHere\n"
            "A#B#File.txt\r\n"
            "#OnlyFile.txt\n"
            "OnlyName#\n"
            "  Dock Panels#Dock.txt  ");
  ComponentRegistry reg;
  reg.Load(dir.Path());
  struct Want {
    const char* name;
    const char* file;
    int id;
  };
  const Want want[] = {
      {"Grid Controls", "GridLib.txt", 1000}, {"A#B", "File.txt", 1001}, {"Dock Panels", "Dock.txt", 1002}};
  ASSERT_EQ(reg.m_entries.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(reg.m_entries[i].m_strName, want[i].name);
    EXPECT_EQ(reg.m_entries[i].m_strFile, want[i].file);
    EXPECT_EQ(reg.m_entries[i].m_nID, want[i].id);
  }
  EXPECT_EQ(reg.GetComponentFile(1001), "File.txt");
  // Ids below 1000, and 0, are not in the registry, so the lookup gives an empty file name.
  EXPECT_EQ(reg.GetComponentFile(999), "");
  EXPECT_EQ(reg.GetComponentFile(0), "");

  // A missing registry file gives no entries, even after an earlier load.
  TempFolder empty;
  reg.Load(empty.Path());
  EXPECT_TRUE(reg.m_entries.empty());
}

TEST(ComponentRegistry, LoadsChosenCatalogueOrNothing) {
  TempFolder dir;
  dir.Write("Component.dat", "Grid#Grid.txt\nCharts#Missing.txt\n");
  // The catalogue is read from the Component subfolder under the name the registry gives. This one
  // has padded, blank and repeated class lines.
  dir.Write("Component/Grid.txt", "  CGridWnd \r\n\nCGridCell\nCGridWnd\n\t\n");
  ComponentRegistry reg;
  reg.Load(dir.Path());

  struct Case {
    int id;
    CStringList want;
  } cases[] = {
      {1000, {"CGridWnd", "CGridCell", "CGridWnd"}},  // trimmed, blanks skipped, duplicates kept
      {0, {}},                                        // no library chosen
      {1001, {}},                                     // catalogue file missing
      {4242, {}},                                     // id not in the registry
  };
  for (const auto& c : cases) {
    CWorkSpaceObj ws;
    // The stale entry shows that loading replaces the list, even in the cases that load nothing.
    ws.m_listComponentClasses = {"stale"};
    ws.m_nComponentLibrary = c.id;
    ws.LoadComponentCatalogue(reg, dir.Path());
    EXPECT_EQ(ws.m_listComponentClasses, c.want) << "id " << c.id;
  }

  CWorkSpaceObj ws;
  ws.m_nComponentLibrary = 1000;
  ws.LoadComponentCatalogue(reg, dir.Path());
  std::string found = "x";
  // The lookup is exact and case-sensitive, an empty name never matches, and on success found
  // receives the catalogue's spelling.
  EXPECT_TRUE(ws.FindComponentClass("CGridCell", found));
  EXPECT_EQ(found, "CGridCell");
  EXPECT_FALSE(ws.FindComponentClass("cgridcell", found));
  EXPECT_FALSE(ws.FindComponentClass("", found));
}

// Every library in the shipped registry must have a catalogue file with at least one class.
TEST(ComponentRegistry, ShippedSampleLoads) {
  const std::string data = std::string(QS_SOURCE_RESOURCES) + "/";
  ComponentRegistry reg;
  reg.Load(data);
  ASSERT_FALSE(reg.m_entries.empty());
  for (const auto& entry : reg.m_entries) {
    CWorkSpaceObj ws;
    ws.m_nComponentLibrary = entry.m_nID;
    ws.LoadComponentCatalogue(reg, data);
    EXPECT_FALSE(ws.m_listComponentClasses.empty()) << entry.m_strFile;
  }
}

// ---- hierarchy queries ------------------------------------------------------

const std::vector<ClassSpec> kFour = {{"CA", {"CWnd"}}, {"CB", {"CA"}}, {"CC", {"CA"}}, {"CD", {"CB"}}};

TEST(Hierarchy, CountsOrderingAndRootsOfSmallTree) {
  CWorkSpaceObj ws;
  Fill(ws, kFour);
  // CA counts CB, CC and CD; CWnd is named only as a base, yet it counts all four; an unknown name
  // counts 0.
  const std::pair<const char*, int> counts[] = {{"CA", 3}, {"CB", 1},   {"CC", 0},
                                                {"CD", 0}, {"CWnd", 4}, {"Nobody", 0}};
  for (const auto& [name, n] : counts) EXPECT_EQ(ws.CountDescendants(name), n) << name;

  std::vector<CFileObj*> list;
  for (const auto& r : ws.m_listClasses) list.push_back(r.get());
  // The list is sorted by count, highest first. CC and CD tie at 0, and the later one in the list
  // (CD) is placed first.
  ws.SortClassesByDescendants(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"CA", "CB", "CD", "CC"}));

  ws.BuildChartRoots();
  EXPECT_EQ(ws.m_listChartRoots, CStringList{"CWnd"});
  EXPECT_EQ(Names(ws.m_listClasses), (std::vector<std::string>{"CA", "CB", "CD", "CC"}));
  // m_listClassesByRank keeps the order the class list had before BuildChartRoots reordered it.
  EXPECT_EQ(Names(ws.m_listClassesByRank), (std::vector<std::string>{"CA", "CB", "CC", "CD"}));

  // The reordered list stays consistent with the queries. A second call gives
  // the same roots; the two classes without descendants swap again.
  std::vector<CFileObj*> derived;
  ws.GetDerivedClasses(derived, "CA");
  EXPECT_EQ(Names(derived), (std::vector<std::string>{"CB", "CC"}));
  ws.BuildChartRoots();
  EXPECT_EQ(ws.m_listChartRoots, CStringList{"CWnd"});
  EXPECT_EQ(Names(ws.m_listClasses), (std::vector<std::string>{"CA", "CB", "CC", "CD"}));
}

// A class without bases adds its own name. A top class, one that names no other project class as a
// base, adds only its first base, and only once. Each case is built twice to show that a repeated
// call gives the same roots.
TEST(Hierarchy, ChartRoots) {
  struct Case {
    const char* what;
    std::vector<ClassSpec> model;
    CStringList catalogue;
    CStringList roots;
  } cases[] = {
      {"class without base is a root",
       {kFour[0], kFour[1], kFour[2], kFour[3], {"CE", {}}},
       {},
       {"CWnd", "CE"}},
      {"two outside bases add the first only", {{"CX", {"CWnd", "CObject"}}}, {}, {"CWnd"}},
      {"outside name once", {{"CX", {"CWnd"}}, {"CY", {"CWnd"}}}, {}, {"CWnd"}},
      {"catalogue does not change roots", {{"CX", {"CGridWnd"}}}, {"CGridWnd"}, {"CGridWnd"}},
      {"base-less records not deduplicated", {{"CE", {}}, {"CE", {}}}, {}, {"CE", "CE"}},
      {"empty-named class", {{"", {}}, {"CX", {""}}}, {}, {""}},
      {"project base later in list", {{"CX", {"CWnd", "CY"}}, {"CY", {"CObject"}}}, {}, {"CObject"}},
      {"self-named base with a twin", {{"CS", {"CS"}}, {"CS", {"CView"}}}, {}, {"CView"}},
      {"self-named base alone", {{"CS", {"CS"}}}, {}, {"CS"}},
      {"empty model", {}, {}, {}},
  };
  for (const auto& c : cases) {
    CWorkSpaceObj ws;
    Fill(ws, c.model);
    ws.m_listComponentClasses = c.catalogue;
    ws.BuildChartRoots();
    EXPECT_EQ(ws.m_listChartRoots, c.roots) << c.what;
    ws.BuildChartRoots();
    EXPECT_EQ(ws.m_listChartRoots, c.roots) << c.what << " (second call)";
  }
}

TEST(Hierarchy, DerivedClassesInListOrderOncePerRecord) {
  CWorkSpaceObj ws;
  // CX names CBase twice but is listed once. CBase names itself and is not its own derived class.
  // CY has CBase as its second base, which still counts.
  Fill(ws, {{"CX", {"CBase", "CBase"}}, {"CBase", {"CBase"}}, {"CY", {"COther", "CBase"}}, {"CZ", {"CY"}}});
  std::vector<CFileObj*> list;
  ws.GetDerivedClasses(list, "CBase");
  EXPECT_EQ(Names(list), (std::vector<std::string>{"CX", "CY"}));
  ws.GetDerivedClasses(list, "CY");  // appends, does not empty
  EXPECT_EQ(Names(list), (std::vector<std::string>{"CX", "CY", "CZ"}));
  ws.GetDerivedClasses(list, "Nobody");
  EXPECT_EQ(list.size(), 3u);
  // The count is 3: CX and CY directly, and CZ through CY.
  EXPECT_EQ(ws.CountDescendants("CBase"), 3);
}

TEST(Hierarchy, NamesOrderingStopsAtEmptyName) {
  CWorkSpaceObj ws;
  Fill(ws, kFour);
  struct Case {
    CStringList in, out;
  } cases[] = {
      {{"CA", "", "CB", "CC"}, {"CA", "CB", "CC"}},  // "" ties with CC and comes after it
      {{"CC", "", "CD"}, {"CD"}},                    // "" picked before CC
      {{"", "CWnd"}, {"CWnd"}},
      {{""}, {}},
      {{"CD", "CC", "CD"}, {"CD", "CC", "CD"}},
      {{}, {}},
  };
  for (auto& c : cases) {
    CStringList list = c.in;
    // Selection runs by count, the later of a tie first. Once the empty name is selected, it and
    // every name left are dropped; duplicates are kept.
    ws.SortNamesByDescendants(list);
    EXPECT_EQ(list, c.out);
  }
}

TEST(Hierarchy, DiamondCountsOncePerPath) {
  CWorkSpaceObj ws;
  // D derives from both B and C, so D and E are reached along two paths from A and counted on each
  // path.
  Fill(ws, {{"A", {"CObject"}}, {"B", {"A"}}, {"C", {"A"}}, {"D", {"B", "C"}}, {"E", {"D"}}});
  EXPECT_EQ(ws.CountDescendants("A"), 6);  // B, C, D twice, E twice
  EXPECT_EQ(ws.CountDescendants("CObject"), 7);
  EXPECT_EQ(ws.CountDescendants("D"), 1);
}

TEST(Hierarchy, DiamondLatticeSaturates) {
  // 70 stacked diamonds: the number of paths from the bottom name is 2^70.
  std::vector<ClassSpec> model;
  for (int i = 0; i < 70; ++i) {
    std::string top = "T" + std::to_string(i), next = "T" + std::to_string(i + 1);
    model.push_back({"L" + std::to_string(i), {top}});
    model.push_back({"R" + std::to_string(i), {top}});
    model.push_back({next, {"L" + std::to_string(i), "R" + std::to_string(i)}});
  }
  CWorkSpaceObj ws;
  Fill(ws, model);
  EXPECT_EQ(ws.CountDescendants("T0"), INT_MAX);
  // Counts double at each diamond. Tracing up from T70 (0): L69 and R69 count 1, T69 counts
  // 2+1+1=4, L68 counts 5, and T68 counts 2+5+5=12. Near the top the true value exceeds int range
  // and the count is held at INT_MAX.
  EXPECT_EQ(ws.CountDescendants("T68"), 12);
  std::vector<CFileObj*> list;
  for (const auto& r : ws.m_listClasses) list.push_back(r.get());
  ws.SortClassesByDescendants(list);  // no overflow; the top of the lattice leads
  // Several names at the top may tie at INT_MAX, so only the leader's count is checked. T70 is the
  // only class with no descendants.
  EXPECT_EQ(ws.CountDescendants(list.front()->m_strClassName), INT_MAX);
  EXPECT_EQ(list.back()->m_strClassName, "T70");
}

TEST(Hierarchy, CyclesTerminate) {
  struct Case {
    const char* what;
    std::vector<ClassSpec> model;
    CStringList inCycle;
  } cases[] = {
      {"two names", {{"A", {"B"}}, {"B", {"A"}}}, {"A", "B"}},
      {"three names and a tail",
       {{"A", {"C"}}, {"B", {"A"}}, {"C", {"B"}}, {"D", {"C"}}, {"E", {"D"}}},
       {"A", "B", "C"}},
      {"cycle under a framework base", {{"A", {"CWnd", "B"}}, {"B", {"A"}}, {"C", {"A", "B"}}}, {"A", "B"}},
  };
  for (const auto& c : cases) {
    CWorkSpaceObj ws;
    Fill(ws, c.model);
    // Inside a cycle the exact count is not fixed here; it only has to come back, be at least 1
    // and stay small.
    for (const auto& name : c.inCycle) {
      int n = ws.CountDescendants(name);
      EXPECT_GE(n, 1) << c.what;
      EXPECT_LE(n, 64) << c.what;
    }
    ws.BuildChartRoots();
    EXPECT_EQ(ws.m_listClasses.size(), c.model.size()) << c.what;
    auto counts = [&] {
      std::vector<int> n;
      for (const auto& r : ws.m_listClasses) n.push_back(ws.CountDescendants(r->m_strClassName));
      return n;
    };
    CStringList roots = ws.m_listChartRoots;
    std::vector<int> before = counts();
    // After BuildChartRoots the class list runs in non-increasing count order.
    EXPECT_TRUE(std::is_sorted(before.rbegin(), before.rend())) << c.what;
    // Counts do not depend on the list order, so a second call agrees.
    ws.BuildChartRoots();
    EXPECT_EQ(counts(), before) << c.what;
    EXPECT_EQ(ws.m_listChartRoots, roots) << c.what;
  }
}

TEST(Hierarchy, DeepChainNeedsNoDeepStack) {
  constexpr int kDepth = 100000;
  std::vector<ClassSpec> model;
  model.reserve(kDepth);
  // Records are added from C99999 down to C0, so the chain is 100000 levels deep and appears in
  // reverse list order.
  for (int i = kDepth - 1; i >= 0; --i)
    model.push_back({"C" + std::to_string(i), {i ? "C" + std::to_string(i - 1) : "CObject"}});
  CWorkSpaceObj ws;
  Fill(ws, model);
  EXPECT_EQ(ws.CountDescendants("CObject"), kDepth);
  EXPECT_EQ(ws.CountDescendants("C0"), kDepth - 1);
  ws.BuildChartRoots();
  EXPECT_EQ(ws.m_listChartRoots, CStringList{"CObject"});
  // C0 has the most descendants (99999) and moves to the front; C99999 has none and ends last.
  EXPECT_EQ(ws.m_listClasses.front()->m_strClassName, "C0");
  EXPECT_EQ(ws.m_listClasses.back()->m_strClassName, "C" + std::to_string(kDepth - 1));
}

TEST(Hierarchy, ClassListChangedRefreshesAnswers) {
  CWorkSpaceObj ws;
  Fill(ws, kFour);
  EXPECT_EQ(ws.CountDescendants("CWnd"), 4);
  auto r = std::make_unique<CFileObj>();
  r->m_strClassName = "CF";
  r->m_listBaseClasses = {"CD"};
  ws.m_listClasses.push_back(std::move(r));
  ws.ClassListChanged();
  EXPECT_EQ(ws.CountDescendants("CWnd"), 5);
  std::vector<CFileObj*> list;
  ws.GetDerivedClasses(list, "CD");
  EXPECT_EQ(Names(list), std::vector<std::string>{"CF"});
}

// ---- cross-check against the direct rules -------------------------------------

// The queries as plain definitions: every call walks the whole class list.
struct Direct {
  const std::vector<std::unique_ptr<CFileObj>>& classes;
  const std::vector<CFileObj*>& byRank;
  const CStringList& catalogue;

  static bool HasBase(const CFileObj& r, const std::string& name) {
    return std::find(r.m_listBaseClasses.begin(), r.m_listBaseClasses.end(), name) !=
           r.m_listBaseClasses.end();
  }
  void Derived(std::vector<CFileObj*>& list, const std::string& name) const {
    for (const auto& r : classes)
      if (r->m_strClassName != name && HasBase(*r, name)) list.push_back(r.get());
  }
  // Counts along every path by recursion, without any cycle guard. It is used only on models whose
  // names form no cycle except self-naming, which Derived excludes.
  int Count(const std::string& name) const {
    std::vector<CFileObj*> found;
    Derived(found, name);
    int n = static_cast<int>(found.size());
    for (const CFileObj* r : found) n += Count(r->m_strClassName);
    return n;
  }
  // Repeated selection: highest count wins, the last of a tie wins.
  template <class T, class NameOf>
  std::vector<T> Select(std::vector<T> copy, NameOf nameOf, bool stopAtEmpty) const {
    std::vector<T> out;
    while (!copy.empty()) {
      size_t best = 0;
      int bestCount = -1;
      for (size_t i = 0; i < copy.size(); ++i) {
        int n = Count(nameOf(copy[i]));
        // Using >= lets a later equal count replace the current best, so the last element of a tie
        // is selected.
        if (n >= bestCount) bestCount = n, best = i;
      }
      // For name lists, selecting the empty name ends the output, as SortNamesByDescendants does.
      if (stopAtEmpty && nameOf(copy[best]).empty()) break;
      out.push_back(copy[best]);
      copy.erase(copy.begin() + static_cast<long>(best));
    }
    return out;
  }
  // A record is top when no other record in byRank has a name that appears among its bases. A twin
  // with the same name counts as another record.
  bool IsTop(const CFileObj* record) const {
    for (const CFileObj* r : byRank)
      if (r != record && HasBase(*record, r->m_strClassName)) return false;
    return true;
  }
  // Roots over a list already in ranked order.
  CStringList Roots(const std::vector<CFileObj*>& ranked) const {
    CStringList roots;
    auto has = [&](const std::string& s) { return std::find(roots.begin(), roots.end(), s) != roots.end(); };
    for (const CFileObj* r : ranked) {
      // Base-less records add their name without a duplicate check. Only the first bases of top
      // classes are deduplicated.
      if (r->m_listBaseClasses.empty()) {
        roots.push_back(r->m_strClassName);
      } else if (IsTop(r)) {
        const std::string& base = r->m_listBaseClasses.front();
        auto it = std::find(catalogue.begin(), catalogue.end(), base);
        const std::string& add = it != catalogue.end() ? *it : base;
        if (!has(add)) roots.push_back(add);
      }
    }
    return roots;
  }
};

TEST(Hierarchy, MatchesDirectRulesOnRandomAcyclicModels) {
  // A fixed seed makes every round the same on each run, so a failing round number can be
  // reproduced.
  std::mt19937 rng(20240611);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  const CStringList pool = {"", "CObject", "CWnd", "CView", "A", "B", "C", "D", "E", "F", "G"};

  for (int round = 0; round < 1500; ++round) {
    // A random rank of the names: a record only names bases of lower or
    // equal rank, so the name graph has no cycle other than self-naming,
    // which the queries ignore.
    CStringList ranked = pool;
    std::shuffle(ranked.begin(), ranked.end(), rng);
    // Each round has 0 to 13 classes. The same name may be drawn twice, which gives several
    // records with one name.
    std::vector<ClassSpec> model(pick(14));
    for (auto& spec : model) {
      size_t at = pick(ranked.size());
      spec.name = ranked[at];
      size_t nBases = pick(4);
      // Bases are drawn from ranked[0..at], which includes the class's own name. Self-naming is
      // therefore possible, but no longer cycle can form.
      for (size_t b = 0; b < nBases; ++b) spec.bases.push_back(ranked[pick(at + 1)]);
    }
    CWorkSpaceObj ws;
    Fill(ws, model);
    // The two lowest-ranked names form the catalogue, so catalogue names can also appear as
    // project classes or as bases.
    ws.m_listComponentClasses = {ranked[0], ranked[1]};
    const CStringList catalogue = ws.m_listComponentClasses;
    std::vector<CFileObj*> noRank;
    Direct direct{ws.m_listClasses, noRank, catalogue};
    auto recName = [](const CFileObj* r) -> std::string { return r->m_strClassName; };
    auto same = [](const std::string& s) -> const std::string& { return s; };
    std::string where = "round " + std::to_string(round);

    for (const auto& name : pool) {
      ASSERT_EQ(ws.CountDescendants(name), direct.Count(name)) << where << " name '" << name << "'";
      // Both lists start with a null entry to check that the query appends instead of replacing.
      std::vector<CFileObj*> fast = {nullptr}, slow = {nullptr};
      ws.GetDerivedClasses(fast, name);
      direct.Derived(slow, name);
      ASSERT_EQ(fast, slow) << where;
    }

    // Record lists with repeats, and name lists with repeats and empty names.
    std::vector<CFileObj*> records;
    // The empty check guards pick, whose modulo would divide by zero on an empty class list.
    for (size_t i = 0, n = pick(10); i < n && !ws.m_listClasses.empty(); ++i)
      records.push_back(ws.m_listClasses[pick(ws.m_listClasses.size())].get());
    std::vector<CFileObj*> sorted = records;
    ws.SortClassesByDescendants(sorted);
    ASSERT_EQ(sorted, direct.Select(records, recName, false)) << where;

    CStringList names;
    for (size_t i = 0, n = pick(10); i < n; ++i) names.push_back(pool[pick(pool.size())]);
    CStringList sortedNames = names;
    ws.SortNamesByDescendants(sortedNames);
    ASSERT_EQ(sortedNames, direct.Select(names, same, true)) << where;

    // Chart roots: the class list ends ordered by counts over the whole
    // model, and the roots follow that order.
    std::vector<CFileObj*> before;
    for (const auto& r : ws.m_listClasses) before.push_back(r.get());
    // The expected order is computed over the whole model before BuildChartRoots reorders
    // m_listClasses.
    std::vector<CFileObj*> wantOrder = direct.Select(before, recName, false);
    ws.BuildChartRoots();
    std::vector<CFileObj*> after;
    for (const auto& r : ws.m_listClasses) after.push_back(r.get());
    ASSERT_EQ(after, wantOrder) << where;
    ASSERT_EQ(ws.m_listClassesByRank, before) << where;
    // A second reference is built with the rank list that BuildChartRoots kept, because IsTop
    // needs it.
    Direct ranked_direct{ws.m_listClasses, ws.m_listClassesByRank, catalogue};
    for (const CFileObj* r : after) ASSERT_EQ(ws.IsTopProjectClass(r), ranked_direct.IsTop(r)) << where;
    // Roots are compared in the order of the reordered class list.
    ASSERT_EQ(ws.m_listChartRoots, ranked_direct.Roots(after)) << where;

    // Reordering m_listClasses must not leave stale derived lists behind.
    for (const auto& name : pool) {
      std::vector<CFileObj*> fast, slow;
      ws.GetDerivedClasses(fast, name);
      ranked_direct.Derived(slow, name);
      ASSERT_EQ(fast, slow) << where;
    }
  }
}

}  // namespace
}  // namespace qs
