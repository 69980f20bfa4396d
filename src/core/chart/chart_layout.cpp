#include "core/chart/chart_layout.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/chart/ancestor_walk.h"
#include "core/chart/glyphs.h"

namespace qs {

namespace {

constexpr COLORREF kBlack = 0;
constexpr int64_t kTitleHeight = 40;

int ClampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, 0, std::numeric_limits<int>::max()));
}

// Appends primitives to a drawing, stopping it (tooLarge) when a coordinate
// leaves the 32-bit range or the box count passes the limit, and keeping the
// right and bottom edges of every box placed.
class PrimWriter {
 public:
  explicit PrimWriter(ChartDrawing& drawing) : m_d(drawing) {}

  bool Stopped() const { return m_d.tooLarge; }
  int64_t Right() const { return m_right; }
  int64_t Bottom() const { return m_bottom; }

  void Box(int64_t left, int64_t top, int64_t right, int64_t bottom, COLORREF color, std::string_view text) {
    if (m_d.tooLarge) return;
    if (++m_d.boxCount > kMaxChartBoxes) m_d.tooLarge = true;
    if (Add(ChartPrimKind::Box, color, left, top, right, bottom, text)) {
      m_right = std::max(m_right, right);
      m_bottom = std::max(m_bottom, bottom);
    }
  }
  void Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    Add(ChartPrimKind::Line, kBlack, x1, y1, x2, y2, {});
  }

 private:
  bool Add(ChartPrimKind kind, COLORREF color, int64_t a, int64_t b, int64_t c, int64_t d,
           std::string_view text) {
    if (m_d.tooLarge) return false;
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    for (int64_t v : {a, b, c, d})
      if (v < lo || v > hi) {
        m_d.tooLarge = true;
        return false;
      }
    m_d.prims.push_back({kind, color, static_cast<int32_t>(a), static_cast<int32_t>(b),
                         static_cast<int32_t>(c), static_cast<int32_t>(d), text});
    return true;
  }

  ChartDrawing& m_d;
  int64_t m_right = 0;
  int64_t m_bottom = 0;
};

void StartDrawing(const CWorkSpaceObj& ws, ChartDrawing& d) {
  d = ChartDrawing{};
  d.background = ws.m_clrChartBackground;
  d.shadow = ws.m_bShowShadow != 0;
  d.shadowSize = ws.m_nShadowSize;
  d.boxFont = ws.m_fontChart;
  d.titleFont = ws.m_fontChartTitle;
}

// Places the trees of the hierarchy chart. A new column of children starts
// right of everything placed so far in the current tree; a child's subtree
// pushes the next sibling of its column down below the subtree's lowest box.
class HierarchyPlacer {
 public:
  HierarchyPlacer(CWorkSpaceObj& ws, PrimWriter& out, int64_t boxWidth)
      : m_ws(ws), m_out(out), m_boxWidth(boxWidth) {}

  // A root's tree with its bar at (x, y); returns the right edge of the tree.
  int64_t PlaceTree(const std::string& name, int64_t x, int64_t y) {
    m_treeRight = x;
    PlaceSubtree(name, x, y, y + kChartBoxHeight);
    // The bar spans its tree; it is also made wide enough for its own name
    // (a root outside the project is not measured with the class names).
    const int64_t right = std::max({x + kChartMinBoxWidth, m_treeRight, x + ChartBoxWidthFor(name)});
    if (!name.empty()) m_out.Box(x, y, right, y + kChartBoxHeight, m_ws.m_clrBaseClass, name);
    return right;
  }

 private:
  // The children of one name being placed.
  struct Frame {
    const CFileObj* owner = nullptr;  // record whose children these are
    std::vector<CFileObj*> children;
    size_t next = 0;
    int64_t py = 0, ty = 0;
    int64_t columnX = 0;
    int inColumn = 0;
    int64_t nextY = 0;
    int64_t columnFirstMid = 0;
    int64_t bottom = 0;  // lowest box placed for these children so far
    // The child whose subtree is being placed, with its top.
    const CFileObj* pending = nullptr;
    int64_t pendingY = 0;
  };

  // Pushes the frame of a name's children; false when it has none.
  bool Open(std::vector<Frame>& stack, const CFileObj* owner, const std::string& name, int64_t px, int64_t py,
            int64_t ty) {
    Frame f;
    m_ws.GetDerivedClasses(f.children, name);
    if (f.children.empty()) return false;
    m_ws.SortClassesByDescendants(f.children);
    f.owner = owner;
    f.py = py;
    f.ty = ty;
    f.columnX = px + 20;
    f.nextY = py + 30;
    stack.push_back(std::move(f));
    return true;
  }

  // The child's box and its connector, once its subtree (lowest box at
  // subtreeBottom, 0 without one) is placed.
  void FinishChild(Frame& f, const CFileObj* child, int64_t y, int64_t subtreeBottom) {
    const int64_t mid = y + kChartBoxHeight / 2;
    m_out.Box(f.columnX, y, f.columnX + m_boxWidth, y + kChartBoxHeight, m_ws.m_clrDerivedClass,
              child->m_strClassName);
    m_out.Line(f.columnX - 10, mid, f.columnX, mid);
    m_treeRight = std::max(m_treeRight, f.columnX + m_boxWidth);
    f.bottom = std::max({f.bottom, y + kChartBoxHeight, subtreeBottom});
    f.nextY = subtreeBottom > 0 ? subtreeBottom + 30 : y + 30;
  }

  // Subtree of a name placed at (px, py), its trunk starting at ty. Walked
  // with an explicit stack (inheritance chains can be thousands deep); a
  // class already on the current path is drawn but not followed again, so a
  // cycle of base names ends.
  void PlaceSubtree(const std::string& name, int64_t px, int64_t py, int64_t ty) {
    std::vector<Frame> stack;
    std::unordered_set<const CFileObj*> onPath;
    Open(stack, nullptr, name, px, py, ty);
    while (!stack.empty() && !m_out.Stopped()) {
      Frame& f = stack.back();
      if (f.next == f.children.size()) {
        // This subtree is complete: its parent's pending child gets its box.
        const int64_t bottom = f.bottom;
        onPath.erase(f.owner);
        stack.pop_back();
        if (!stack.empty()) {
          Frame& parent = stack.back();
          FinishChild(parent, parent.pending, parent.pendingY, bottom);
          parent.pending = nullptr;
        }
        continue;
      }
      const CFileObj* child = f.children[f.next++];
      bool newColumn = false;
      if (f.inColumn == 7) {
        f.columnX = m_treeRight + 40;
        f.nextY = f.py + 30;
        f.inColumn = 0;
        newColumn = true;
      }
      const int64_t y = f.nextY;
      const int64_t mid = y + kChartBoxHeight / 2;
      const int64_t trunkX = f.columnX - 10;
      if (f.next == 1)
        m_out.Line(trunkX, f.ty, trunkX, mid);
      else if (newColumn)
        m_out.Line(trunkX, mid - 20, trunkX, mid);
      else
        m_out.Line(trunkX, f.columnFirstMid, trunkX, mid);
      if (f.inColumn++ == 0) f.columnFirstMid = mid;

      if (onPath.insert(child).second) {
        f.pending = child;
        f.pendingY = y;
        // Open may grow the stack, which moves f.
        if (Open(stack, child, child->m_strClassName, stack.back().columnX, y, y + kChartBoxHeight)) continue;
        stack.back().pending = nullptr;
        onPath.erase(child);
      }
      FinishChild(stack.back(), child, y, 0);
    }
  }

  CWorkSpaceObj& m_ws;
  PrimWriter& m_out;
  int64_t m_boxWidth;
  int64_t m_treeRight = 0;
};

// Roots with at least this many direct derived classes form the first group.
constexpr size_t kWideRoot = 7;

// In a row of group 2 or 3 the first row holds four roots, every later row
// five: roots 5, 10, 15 ... (counting from 1) start a new row.
bool StartsNewRow(size_t index) { return index % 5 == 4; }

}  // namespace

int64_t ChartBoxWidthFor(const std::string& name) {
  return std::max<int64_t>(kChartMinBoxWidth, ChartTextWidth(name) + 20);
}

void LayoutClassChart(const CWorkSpaceObj& ws, const CFileObj& cls, ChartDrawing& d) {
  StartDrawing(ws, d);
  d.width = cls.m_nImageWidth;
  d.height = cls.m_nImageHeight;
  PrimWriter out(d);
  int64_t i = 0;
  for (auto name = cls.m_listAncestors.begin(); name != cls.m_listAncestors.end() && !out.Stopped();
       ++name, ++i) {
    const int64_t x = 20 * i, y = 30 * i;
    if (i > 0) {
      out.Line(x - 10, y - 10, x - 10, y + 10);
      out.Line(x - 10, y + 10, x, y + 10);
    }
    out.Box(x, y, x + cls.m_nBoxWidth, y + cls.m_nBoxHeight,
            i == 0 ? ws.m_clrBaseClass : ws.m_clrDerivedClass, *name);
  }
}

void LayoutHierarchyChart(CWorkSpaceObj& ws, ChartDrawing& d) {
  StartDrawing(ws, d);
  int64_t boxWidth = kChartMinBoxWidth;
  for (const auto& cls : ws.m_listClasses)
    boxWidth = std::max(boxWidth, ChartBoxWidthFor(cls->m_strClassName));
  ws.m_nChartBoxWidth = ClampToInt(boxWidth);
  ws.m_nChartBoxHeight = kChartBoxHeight;

  // The title is painted first; its rectangle is known once the boxes are.
  d.prims.push_back(
      {ChartPrimKind::Title, kBlack, 10, 0, 10, static_cast<int32_t>(kTitleHeight), ws.m_strTitle});

  ws.BuildChartRoots();
  CStringList roots = ws.m_listChartRoots;
  ws.SortNamesByDescendants(roots);
  // Wide roots first, in this order; the others ordered once more.
  CStringList group1, group2, group3;
  std::vector<CFileObj*> derived;
  for (std::string& root : roots) {
    derived.clear();
    ws.GetDerivedClasses(derived, root);
    (derived.size() >= kWideRoot ? group1 : derived.empty() ? group3 : group2).push_back(std::move(root));
  }
  ws.SortNamesByDescendants(group2);
  ws.SortNamesByDescendants(group3);

  PrimWriter out(d);
  HierarchyPlacer placer(ws, out, boxWidth);
  // Boxes view their names, so the root names move into the
  // drawing (a deque keeps them in place).
  auto keep = [&d](std::string& name) -> const std::string& { return d.names.emplace_back(std::move(name)); };
  // Rows of groups 2 and 3 start 30 pixels below everything placed before;
  // with nothing placed yet that is y = 50, where group 1 starts.
  auto below = [&out] { return std::max<int64_t>(out.Bottom(), 20) + 30; };

  int64_t x = 40;
  for (std::string& root : group1) {
    if (out.Stopped()) break;
    x = placer.PlaceTree(keep(root), x, 50) + 40;
  }
  int64_t y = below();
  x = 20;
  for (size_t i = 0; i < group2.size() && !out.Stopped(); ++i) {
    if (i > 0 && StartsNewRow(i)) {
      x = 20;
      y = below();
    }
    x = placer.PlaceTree(keep(group2[i]), x, y) + 40;
  }
  // Single roots are boxes of the common box width, so long names fit.
  y = below();
  x = 20;
  for (size_t i = 0; i < group3.size() && !out.Stopped(); ++i) {
    if (i > 0 && StartsNewRow(i)) {
      x = 20;
      y += 30;
    }
    const std::string& name = keep(group3[i]);
    if (!name.empty()) out.Box(x, y, x + boxWidth, y + kChartBoxHeight, ws.m_clrBaseClass, name);
    x += boxWidth + 40;
  }

  const int64_t w = out.Right() + 60;
  const int64_t h = out.Bottom() + 60;
  d.width = std::max<int64_t>(w, 800);
  d.height = h + 20;
  // The title may use the whole width of the bitmap, not only the part that
  // the boxes take, so a long title of a small chart is not cut short.
  d.prims.front().right =
      static_cast<int32_t>(std::min<int64_t>(d.width, std::numeric_limits<int32_t>::max()));
  ws.m_nChartWidth = ClampToInt(d.width);
  ws.m_nChartHeight = ClampToInt(d.height);
}

}  // namespace qs
