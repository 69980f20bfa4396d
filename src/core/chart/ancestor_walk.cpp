#include "core/chart/ancestor_walk.h"

#include <algorithm>
#include <bit>
#include <string>
#include <unordered_map>

namespace qs {

namespace {

constexpr uint32_t kNone = AncestorLinks::kEnd;
constexpr uint64_t kFar = UINT64_MAX;

// Every name a walk can reach is a node; a node links to the base class name
// of the first record of its name (none for an outside class or a class
// without base). Each node has one link, so a walk from a node runs down a
// path into either a node without link (its end) or a cycle of base names.
struct NameGraph {
  std::vector<std::string> names;
  std::vector<uint32_t> next;
  std::unordered_map<std::string_view, uint32_t> ids;  // views of the records' names

  uint32_t Node(std::string_view name) {
    auto [it, added] = ids.try_emplace(name, static_cast<uint32_t>(names.size()));
    if (added) {
      names.emplace_back(name);
      next.push_back(kNone);
    }
    return it->second;
  }
};

NameGraph BuildGraph(const std::vector<std::unique_ptr<CFileObj>>& classes) {
  NameGraph g;
  g.ids.reserve(classes.size() * 2);
  std::vector<bool> named;  // the node's first record has been seen
  for (const auto& cls : classes) {
    const uint32_t self = g.Node(cls->m_strClassName);
    if (!cls->m_listBaseClasses.empty()) g.Node(cls->m_strBaseClassName);
    named.resize(g.names.size());
    if (named[self]) continue;
    named[self] = true;
    if (!cls->m_strBaseClassName.empty()) g.next[self] = g.Node(cls->m_strBaseClassName);
  }
  return g;
}

// Where each node's walk goes: the steps to its root (the node where the walk
// ends, or where it enters its cycle) and the cycle, if any. Nodes on a cycle
// are their own roots.
struct WalkShape {
  std::vector<uint32_t> depth, root;
  std::vector<uint32_t> cycle;     // cycle number of a cycle node, kNone for others
  std::vector<uint32_t> cyclePos;  // position along its cycle, in walk order
  std::vector<uint32_t> cycleLen;  // by cycle number

  // The number of different names the walk from x reaches.
  uint64_t Reach(uint32_t x) const {
    const uint32_t c = cycle[root[x]];
    return uint64_t{depth[x]} + (c == kNone ? 1 : cycleLen[c]);
  }
};

WalkShape ShapeWalks(const NameGraph& g) {
  const size_t n = g.names.size();
  WalkShape s;
  s.depth.assign(n, 0);
  s.root.assign(n, kNone);
  s.cycle.assign(n, kNone);
  s.cyclePos.assign(n, 0);
  enum : uint8_t { kNew, kOnPath, kDone };
  std::vector<uint8_t> state(n, kNew);
  std::vector<uint32_t> pathIndex(n, 0);
  std::vector<uint32_t> path;
  for (uint32_t start = 0; start < n; ++start) {
    if (state[start] != kNew) continue;
    path.clear();
    uint32_t x = start;
    while (x != kNone && state[x] == kNew) {
      state[x] = kOnPath;
      pathIndex[x] = static_cast<uint32_t>(path.size());
      path.push_back(x);
      x = g.next[x];
    }
    if (x != kNone && state[x] == kOnPath) {
      // The walk came back to a node of this path: the rest of it is a cycle.
      const uint32_t first = pathIndex[x];
      const auto number = static_cast<uint32_t>(s.cycleLen.size());
      s.cycleLen.push_back(static_cast<uint32_t>(path.size() - first));
      for (size_t j = first; j < path.size(); ++j) {
        const uint32_t node = path[j];
        s.cycle[node] = number;
        s.cyclePos[node] = static_cast<uint32_t>(j - first);
        s.root[node] = node;
        state[node] = kDone;
      }
      path.resize(first);
    }
    for (size_t j = path.size(); j-- > 0;) {
      const uint32_t node = path[j], up = g.next[node];
      if (up == kNone) {
        s.root[node] = node;
      } else {
        s.depth[node] = s.depth[up] + 1;
        s.root[node] = s.root[up];
      }
      state[node] = kDone;
    }
  }
  return s;
}

// Entry and exit times of the nodes in the forest that the links form outside
// the cycles (a node's parent is the node it links to), so that "x lies on
// the walk from b" is one comparison for a node x off the cycles.
struct TreeTimes {
  std::vector<uint32_t> in, out;
  bool Contains(uint32_t x, uint32_t b) const { return in[x] <= in[b] && in[b] < out[x]; }
};

TreeTimes TimeTrees(const NameGraph& g, const WalkShape& s) {
  const size_t n = g.names.size();
  auto isRoot = [&](uint32_t x) { return g.next[x] == kNone || s.cycle[x] != kNone; };
  std::vector<uint32_t> childStart(n + 1, 0), children(n);
  for (uint32_t x = 0; x < n; ++x)
    if (!isRoot(x)) ++childStart[g.next[x] + 1];
  for (size_t i = 1; i <= n; ++i) childStart[i] += childStart[i - 1];
  std::vector<uint32_t> fill(childStart.begin(), childStart.end() - 1);
  for (uint32_t x = 0; x < n; ++x)
    if (!isRoot(x)) children[fill[g.next[x]]++] = x;

  TreeTimes t;
  t.in.assign(n, 0);
  t.out.assign(n, 0);
  uint32_t clock = 0;
  std::vector<std::pair<uint32_t, uint32_t>> stack;  // node, next child to visit
  for (uint32_t r = 0; r < n; ++r) {
    if (!isRoot(r)) continue;
    t.in[r] = clock++;
    stack.emplace_back(r, childStart[r]);
    while (!stack.empty()) {
      auto& [node, child] = stack.back();
      if (child < childStart[node + 1]) {
        const uint32_t c = children[child++];
        t.in[c] = clock++;
        stack.emplace_back(c, childStart[c]);
      } else {
        t.out[node] = clock;
        stack.pop_back();
      }
    }
  }
  return t;
}

// Steps from b to x along the links, or kFar when the walk from b never
// reaches x.
uint64_t Distance(const WalkShape& s, const TreeTimes& t, uint32_t b, uint32_t x) {
  if (s.cycle[x] == kNone) return t.Contains(x, b) ? s.depth[b] - s.depth[x] : kFar;
  const uint32_t entry = s.root[b];
  if (s.cycle[entry] != s.cycle[x]) return kFar;
  const uint32_t len = s.cycleLen[s.cycle[x]];
  return uint64_t{s.depth[b]} + (s.cyclePos[x] + len - s.cyclePos[entry]) % len;
}

// Largest box width among the first count names of a walk, by doubling:
// level k holds, for every node, the node 2^k links on and the widest of the
// 2^k names from it.
class WidestOnWalk {
 public:
  WidestOnWalk(const NameGraph& g, std::vector<int64_t> widths, uint64_t longest,
               const std::function<bool()>& cancelled) {
    m_jump.push_back(g.next);
    m_widest.push_back(std::move(widths));
    const size_t n = g.names.size();
    for (uint64_t k = 1; k < std::bit_width(longest) && !cancelled(); ++k) {
      const std::vector<uint32_t>& jump = m_jump.back();
      const std::vector<int64_t>& widest = m_widest.back();
      std::vector<uint32_t> nextJump(n, kNone);
      std::vector<int64_t> nextWidest(widest);
      for (uint32_t x = 0; x < n; ++x) {
        const uint32_t mid = jump[x];
        if (mid == kNone) continue;
        nextJump[x] = jump[mid];
        nextWidest[x] = std::max(widest[x], widest[mid]);
      }
      m_jump.push_back(std::move(nextJump));
      m_widest.push_back(std::move(nextWidest));
    }
  }

  int64_t Widest(uint32_t from, uint64_t count) const {
    int64_t w = 0;
    for (size_t k = 0; count != 0 && from != kNone; ++k, count >>= 1) {
      if ((count & 1) == 0) continue;
      w = std::max(w, m_widest[k][from]);
      from = m_jump[k][from];
    }
    return w;
  }

 private:
  std::vector<std::vector<uint32_t>> m_jump;
  std::vector<std::vector<int64_t>> m_widest;
};

}  // namespace

std::vector<AncestorWalk> WalkAncestors(const std::vector<std::unique_ptr<CFileObj>>& classes,
                                        const std::function<int64_t(const std::string&)>& boxWidthOf,
                                        const std::function<bool()>& cancelled) {
  NameGraph g = BuildGraph(classes);
  if (cancelled()) return {};
  const WalkShape shape = ShapeWalks(g);
  if (cancelled()) return {};
  const TreeTimes times = TimeTrees(g, shape);
  if (cancelled()) return {};

  // Each record's list: its name, then `count` names of the walk from its
  // base, which stops before its own name comes round again.
  struct Run {
    uint32_t self, start;
    uint64_t count;
  };
  std::vector<Run> runs;
  runs.reserve(classes.size());
  uint64_t longest = 0;
  for (const auto& cls : classes) {
    Run run{g.ids.at(cls->m_strClassName), kNone, 0};
    if (!cls->m_listBaseClasses.empty()) {
      run.start = g.ids.at(cls->m_strBaseClassName);
      run.count = shape.Reach(run.start);
      const uint64_t back = Distance(shape, times, run.start, run.self);
      if (back >= 1 && back < run.count) run.count = back;
    }
    longest = std::max(longest, run.count);
    runs.push_back(run);
  }
  if (cancelled()) return {};

  std::vector<int64_t> widths(g.names.size());
  for (size_t i = 0; i < widths.size(); ++i) widths[i] = boxWidthOf(g.names[i]);
  const WidestOnWalk widest(g, widths, longest, cancelled);
  if (cancelled()) return {};

  auto links = std::make_shared<AncestorLinks>();
  links->names = std::move(g.names);
  links->next = std::move(g.next);
  std::vector<AncestorWalk> walks;
  walks.reserve(classes.size());
  for (size_t i = 0; i < classes.size(); ++i) {
    const Run& run = runs[i];
    AncestorWalk& walk = walks.emplace_back();
    walk.list = AncestorList(links->names[run.self], links, run.start, run.count);
    walk.boxWidth = std::max(widths[run.self], widest.Widest(run.start, run.count));
  }
  return walks;
}

}  // namespace qs
