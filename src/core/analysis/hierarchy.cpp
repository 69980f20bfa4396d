#include "core/analysis/hierarchy.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <functional>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "core/analysis/component_registry.h"
#include "core/model/workspace.h"
#include "core/platform/cstr.h"
#include "core/platform/textfile.h"

namespace qs {

namespace {

int64_t SaturatingAdd(int64_t a, int64_t b) { return a > INT64_MAX - b ? INT64_MAX : a + b; }

size_t HashName(std::string_view name) { return std::hash<std::string_view>{}(name); }

// Turns per-row counts (in start[1..n]) into row offsets.
void CountsToOffsets(std::vector<uint32_t>& start) {
  for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
}

}  // namespace

// ---- name table ---------------------------------------------------------------

void NameTable::Clear() {
  m_text.clear();
  m_start.assign(1, 0);
  m_hash.clear();
  m_slots.clear();
}

void NameTable::Reserve(size_t n) {
  m_hash.reserve(n);
  m_start.reserve(n + 1);
  if (m_slots.size() < 2 * n) Grow(std::bit_ceil(std::max<size_t>(2 * n, 16)));
}

void NameTable::Grow(size_t slots) {
  m_slots.assign(slots, 0);
  const size_t mask = slots - 1;
  for (uint32_t id = 0; id < m_hash.size(); ++id) {
    size_t i = m_hash[id] & mask;
    while (m_slots[i]) i = (i + 1) & mask;
    m_slots[i] = id + 1;
  }
}

// The slot that holds the name, or the free slot where it belongs.
size_t NameTable::Slot(std::string_view name, size_t hash) const {
  const size_t mask = m_slots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    uint32_t v = m_slots[i];
    if (!v || (m_hash[v - 1] == hash && Name(v - 1) == name)) return i;
  }
}

int64_t NameTable::Find(std::string_view name) const {
  if (m_slots.empty()) return -1;
  uint32_t v = m_slots[Slot(name, HashName(name))];
  return v ? static_cast<int64_t>(v) - 1 : -1;
}

uint32_t NameTable::Insert(std::string_view name) {
  if (2 * (m_hash.size() + 1) > m_slots.size()) Grow(std::max<size_t>(16, 2 * m_slots.size()));
  const size_t hash = HashName(name);
  const size_t i = Slot(name, hash);
  if (m_slots[i]) return m_slots[i] - 1;
  const auto id = static_cast<uint32_t>(m_hash.size());
  m_text.append(name);
  m_start.push_back(m_text.size());
  m_hash.push_back(hash);
  m_slots[i] = id + 1;
  return id;
}

// ---- hierarchy index ------------------------------------------------------------

HierarchyIndex::HierarchyIndex(const std::vector<std::unique_ptr<CFileObj>>& classes) {
  // Every (record, base name) pair, record by record. A record names a base
  // once however often it repeats it, and never derives from its own name.
  constexpr uint32_t kNone = UINT32_MAX;
  std::vector<uint32_t> recStart(classes.size() + 1, 0);
  std::vector<uint32_t> baseNode;
  std::vector<uint32_t> seenBy;  // per name: the last record (+1) that named it
  baseNode.reserve(classes.size());
  m_names.Reserve(classes.size());
  for (size_t i = 0; i < classes.size(); ++i) {
    const CFileObj& record = *classes[i];
    for (const auto& base : record.m_listBaseClasses) {
      if (base == record.m_strClassName) continue;
      const uint32_t id = m_names.Insert(base);
      if (id == seenBy.size()) seenBy.push_back(0);
      if (seenBy[id] == i + 1) continue;
      seenBy[id] = static_cast<uint32_t>(i + 1);
      baseNode.push_back(id);
    }
    recStart[i + 1] = static_cast<uint32_t>(baseNode.size());
  }
  const size_t nodes = m_names.Size();
  std::vector<uint32_t> ownNode(classes.size(), kNone);
  for (size_t i = 0; i < classes.size(); ++i)
    if (int64_t id = m_names.Find(classes[i]->m_strClassName); id >= 0)
      ownNode[i] = static_cast<uint32_t>(id);

  m_derivedStart.assign(nodes + 1, 0);
  m_childStart.assign(nodes + 1, 0);
  for (size_t i = 0; i < classes.size(); ++i)
    for (uint32_t k = recStart[i]; k < recStart[i + 1]; ++k) {
      ++m_derivedStart[baseNode[k] + 1];
      if (ownNode[i] != kNone) ++m_childStart[baseNode[k] + 1];
    }
  CountsToOffsets(m_derivedStart);
  CountsToOffsets(m_childStart);
  m_derived.resize(m_derivedStart[nodes]);
  m_derivedPos.resize(m_derivedStart[nodes]);
  m_children.resize(m_childStart[nodes]);
  std::vector<uint32_t> derivedFill(m_derivedStart.begin(), m_derivedStart.end() - 1);
  std::vector<uint32_t> childFill(m_childStart.begin(), m_childStart.end() - 1);
  for (size_t i = 0; i < classes.size(); ++i)
    for (uint32_t k = recStart[i]; k < recStart[i + 1]; ++k) {
      m_derivedPos[derivedFill[baseNode[k]]] = static_cast<uint32_t>(i);
      m_derived[derivedFill[baseNode[k]]++] = classes[i].get();
      if (ownNode[i] != kNone) m_children[childFill[baseNode[k]]++] = ownNode[i];
    }

  // The counting walk visits names in byte order, roots and children alike,
  // so its result does not depend on the order of the class list.
  std::vector<uint32_t> byName(nodes);
  for (uint32_t id = 0; id < nodes; ++id) byName[id] = id;
  std::sort(byName.begin(), byName.end(),
            [&](uint32_t a, uint32_t b) { return m_names.Name(a) < m_names.Name(b); });
  std::vector<uint32_t> rank(nodes);
  for (uint32_t r = 0; r < nodes; ++r) rank[byName[r]] = r;
  for (size_t n = 0; n < nodes; ++n)
    std::sort(m_children.begin() + m_childStart[n], m_children.begin() + m_childStart[n + 1],
              [&](uint32_t a, uint32_t b) { return rank[a] < rank[b]; });
  CountAll(byName);
}

// Post-order walk with an explicit stack: inheritance chains of real
// libraries and generated ones can be far deeper than the call stack allows.
// A name already on the current path is not followed again, which cuts the
// cycles malformed headers can produce; acyclic models never meet that case.
void HierarchyIndex::CountAll(const std::vector<uint32_t>& byName) {
  enum : uint8_t { kNew, kOnPath, kDone };
  std::vector<uint8_t> state(byName.size(), kNew);
  m_count.assign(byName.size(), 0);
  struct Frame {
    uint32_t node;
    uint32_t next;  // next entry of m_children to visit
    int64_t sum;
  };
  std::vector<Frame> stack;
  auto enter = [&](uint32_t n) {
    state[n] = kOnPath;
    stack.push_back({n, m_childStart[n], static_cast<int64_t>(m_derivedStart[n + 1] - m_derivedStart[n])});
  };
  for (uint32_t root : byName) {
    if (state[root] != kNew) continue;
    enter(root);
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.next < m_childStart[top.node + 1]) {
        uint32_t child = m_children[top.next++];
        if (state[child] == kDone)
          top.sum = SaturatingAdd(top.sum, m_count[child]);
        else if (state[child] == kNew)
          enter(child);  // invalidates `top`
        continue;
      }
      m_count[top.node] = top.sum;
      state[top.node] = kDone;
      int64_t sum = top.sum;
      stack.pop_back();
      if (!stack.empty()) stack.back().sum = SaturatingAdd(stack.back().sum, sum);
    }
  }
}

void HierarchyIndex::Reorder(std::span<const uint32_t> order) {
  std::vector<uint32_t> newPos(order.size());
  for (uint32_t i = 0; i < order.size(); ++i) newPos[order[i]] = i;
  std::vector<std::pair<uint32_t, CFileObj*>> row;
  for (size_t n = 0; n + 1 < m_derivedStart.size(); ++n) {
    const uint32_t from = m_derivedStart[n], to = m_derivedStart[n + 1];
    row.clear();
    for (uint32_t k = from; k < to; ++k) row.emplace_back(newPos[m_derivedPos[k]], m_derived[k]);
    std::sort(row.begin(), row.end());
    for (uint32_t k = from; k < to; ++k) std::tie(m_derivedPos[k], m_derived[k]) = row[k - from];
  }
}

std::span<CFileObj* const> HierarchyIndex::Derived(std::string_view name) const {
  int64_t id = m_names.Find(name);
  if (id < 0) return {};
  return {m_derived.data() + m_derivedStart[id], m_derived.data() + m_derivedStart[id + 1]};
}

int64_t HierarchyIndex::Descendants(std::string_view name) const {
  int64_t id = m_names.Find(name);
  return id < 0 ? 0 : m_count[id];
}

bool HierarchyIndex::OtherRecordNamed(const std::vector<CFileObj*>& rank, const CFileObj* record,
                                      std::string_view name) const {
  if (!m_rankBuilt || m_rankData != rank.data() || m_rankSize != rank.size()) {
    m_rankNames.Clear();
    m_rankNames.Reserve(rank.size());
    m_rankEntries.clear();
    for (const CFileObj* r : rank) {
      uint32_t id = m_rankNames.Insert(r->m_strClassName);
      if (id == m_rankEntries.size())
        m_rankEntries.push_back({r, false});
      else if (m_rankEntries[id].first != r)
        m_rankEntries[id].several = true;
    }
    m_rankData = rank.data();
    m_rankSize = rank.size();
    m_rankBuilt = true;
  }
  int64_t id = m_rankNames.Find(name);
  return id >= 0 && (m_rankEntries[id].several || m_rankEntries[id].first != record);
}

// ---- project object ---------------------------------------------------------

namespace {

int ClampCount(int64_t n) { return n > INT_MAX ? INT_MAX : static_cast<int>(n); }

// Orders a list by descending descendant count; equal counts come out in
// reverse of their previous order (the last of a tie first). Gives the
// order: entry i of the new list is entry order[i] of the old one.
template <class List, class NameOf>
std::vector<uint32_t> OrderByDescendants(const HierarchyIndex& index, List& list, NameOf nameOf) {
  std::vector<std::pair<int64_t, uint32_t>> keys;  // (count, position)
  keys.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i)
    keys.emplace_back(index.Descendants(nameOf(list[i])), static_cast<uint32_t>(i));
  std::sort(keys.begin(), keys.end(), std::greater<>());
  List sorted;
  sorted.reserve(list.size());
  std::vector<uint32_t> order;
  order.reserve(list.size());
  for (const auto& [count, pos] : keys) {
    sorted.push_back(std::move(list[pos]));
    order.push_back(pos);
  }
  list = std::move(sorted);
  return order;
}

}  // namespace

const HierarchyIndex& CWorkSpaceObj::Hierarchy() const {
  if (!m_pHierarchy) m_pHierarchy = std::make_shared<HierarchyIndex>(m_listClasses);
  return *m_pHierarchy;
}

void CWorkSpaceObj::LoadComponentCatalogue(const ComponentRegistry& registry, const std::string& dataFolder) {
  m_listComponentClasses.clear();
  if (m_nComponentLibrary == 0) return;
  std::string file = registry.GetComponentFile(m_nComponentLibrary);
  if (file.empty()) return;
  TextFileReader reader;
  if (!reader.Open(dataFolder + "Component/" + file)) return;
  std::string line;
  while (reader.ReadString(line)) {
    cs::Trim(line);
    if (!line.empty()) m_listComponentClasses.push_back(line);
  }
}

bool CWorkSpaceObj::FindComponentClass(const std::string& name, std::string& result) const {
  for (const auto& entry : m_listComponentClasses)
    if (entry == name) {
      result = entry;
      return true;
    }
  return false;
}

void CWorkSpaceObj::GetDerivedClasses(std::vector<CFileObj*>& list, const std::string& name) const {
  auto derived = Hierarchy().Derived(name);
  list.insert(list.end(), derived.begin(), derived.end());
}

int CWorkSpaceObj::CountDescendants(const std::string& name) const {
  return ClampCount(Hierarchy().Descendants(name));
}

void CWorkSpaceObj::SortClassesByDescendants(std::vector<CFileObj*>& list) const {
  OrderByDescendants(Hierarchy(), list,
                     [](const CFileObj* r) -> std::string_view { return r->m_strClassName; });
}

void CWorkSpaceObj::SortClassesByDescendants(std::vector<std::unique_ptr<CFileObj>>& list) {
  std::vector<uint32_t> order = OrderByDescendants(
      Hierarchy(), list,
      [](const std::unique_ptr<CFileObj>& r) -> std::string_view { return r->m_strClassName; });
  if (&list != &m_listClasses) return;
  // The same records in another order: the index only needs its derived rows
  // rearranged to class-list order, which is cheaper than building it anew.
  std::shared_ptr<HierarchyIndex> index = m_pHierarchy;
  ClassListChanged();
  index->Reorder(order);
  m_pHierarchy = std::move(index);
}

void CWorkSpaceObj::SortNamesByDescendants(CStringList& list) const {
  OrderByDescendants(Hierarchy(), list, [](const std::string& s) -> const std::string& { return s; });
  // An empty name ends the ordering; it and everything after it are dropped.
  list.erase(std::find(list.begin(), list.end(), std::string()), list.end());
}

bool CWorkSpaceObj::IsTopProjectClass(const CFileObj* record) const {
  const HierarchyIndex& index = Hierarchy();
  for (const auto& base : record->m_listBaseClasses)
    if (index.OtherRecordNamed(m_listClassesByRank, record, base)) return false;
  return true;
}

void CWorkSpaceObj::BuildChartRoots() {
  m_listChartRoots.clear();
  m_listClassesByRank.clear();
  m_listClassesByRank.reserve(m_listClasses.size());
  for (const auto& r : m_listClasses) m_listClassesByRank.push_back(r.get());
  // Counts are taken over the whole model before the list is reordered.
  SortClassesByDescendants(m_listClasses);
  Hierarchy().RankChanged();

  std::unordered_set<std::string> present;
  for (const auto& r : m_listClasses) {
    if (r->m_listBaseClasses.empty()) {
      m_listChartRoots.push_back(r->m_strClassName);
      present.insert(r->m_strClassName);
    } else if (IsTopProjectClass(r.get())) {
      // A component class found in the catalogue is the very name looked
      // up, so the first base name is the root either way.
      const RecStr& base = r->m_listBaseClasses.front();
      if (present.insert(base).second) m_listChartRoots.push_back(base);
    }
  }
}

}  // namespace qs
