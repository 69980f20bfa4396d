// Index of the inheritance tree of a class list: base name to the records
// that derive from it, and the descendant count of every base name. The
// project object builds it on first use and drops it whenever the class list
// changes, so the hierarchy queries cost near-linear time instead of walking
// the whole list at every level.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/records.h"

namespace qs {

// A set of names numbered in order of insertion. The names are kept in one
// buffer with an open-addressing table over them: no allocation per name, and
// a look-up touches only compact memory.
class NameTable {
 public:
  // Makes room for n names without growing the table.
  void Reserve(size_t n);
  // Number of the name, adding it when new.
  uint32_t Insert(std::string_view name);
  // Number of the name, or -1.
  int64_t Find(std::string_view name) const;
  std::string_view Name(uint32_t id) const {
    return {m_text.data() + m_start[id], m_start[id + 1] - m_start[id]};
  }
  size_t Size() const { return m_hash.size(); }
  void Clear();

 private:
  size_t Slot(std::string_view name, size_t hash) const;
  void Grow(size_t slots);

  std::string m_text;
  std::vector<size_t> m_start{0};  // name i is m_text[m_start[i], m_start[i + 1])
  std::vector<size_t> m_hash;
  std::vector<uint32_t> m_slots;  // 0 when free, else number + 1
};

class HierarchyIndex {
 public:
  explicit HierarchyIndex(const std::vector<std::unique_ptr<CFileObj>>& classes);

  // Records whose base list holds the name and whose own name differs from
  // it, in class-list order, each record once.
  std::span<CFileObj* const> Derived(std::string_view name) const;

  // Descendant count of a name: every derived record counts 1 plus its own
  // descendants, so a class reached by two paths counts once per path.
  // Saturates at INT64_MAX on diamond lattices.
  int64_t Descendants(std::string_view name) const;

  // Follows a reordering of the class list the index was built from: entry i
  // of the new list is entry order[i] of the old one. Names and counts do not
  // depend on the order, so only the derived rows are rearranged.
  void Reorder(std::span<const uint32_t> order);

  // True when a record of rank other than `record` is named `name`. The name
  // set is built for the list it is given and rebuilt when the list's storage
  // or size differ from the last call, or after RankChanged.
  bool OtherRecordNamed(const std::vector<CFileObj*>& rank, const CFileObj* record,
                        std::string_view name) const;
  void RankChanged() const { m_rankBuilt = false; }

 private:
  struct RankEntry {
    const CFileObj* first = nullptr;
    bool several = false;  // at least two distinct records carry the name
  };

  void CountAll(const std::vector<uint32_t>& byName);

  // Base names; per name, in compressed rows: the derived records in
  // class-list order, and the names of those records that are bases too.
  NameTable m_names;
  std::vector<uint32_t> m_derivedStart;
  std::vector<CFileObj*> m_derived;
  std::vector<uint32_t> m_derivedPos;  // class-list position of each derived record
  std::vector<uint32_t> m_childStart;
  std::vector<uint32_t> m_children;
  std::vector<int64_t> m_count;

  mutable NameTable m_rankNames;
  mutable std::vector<RankEntry> m_rankEntries;
  mutable const void* m_rankData = nullptr;
  mutable size_t m_rankSize = 0;
  mutable bool m_rankBuilt = false;
};

}  // namespace qs
