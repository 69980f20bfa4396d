// A class's ancestor list: its own name, then the names its walk up the base
// classes reaches (filled by the chart layout before each run, read by the
// chain bitmaps and the pages through their sizes).
//
// The lists of one project share their names: every name is held once in a
// set of links from a name to its base's name, and a list is its class's
// name followed by a run of a given length along those links. A class's list
// is thus its own name and (most of) its base's list, and a chain of n
// classes takes memory in n, not in n * n, while reading a list gives the
// same names in the same order as a list of its own would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qs {

// The names of a walk: link i holds a name and the index of the link that
// follows it (kEnd for none).
struct AncestorLinks {
  static constexpr uint32_t kEnd = UINT32_MAX;
  std::vector<std::string> names;
  std::vector<uint32_t> next;
};

class AncestorList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;

    const_iterator() = default;
    reference operator*() const { return m_index == 0 ? m_list->m_head : m_list->m_links->names[m_link]; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
      m_link = m_index == 0 ? m_list->m_start : m_list->m_links->next[m_link];
      ++m_index;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

   private:
    friend class AncestorList;
    const_iterator(const AncestorList* list, size_t index) : m_list(list), m_index(index) {}
    const AncestorList* m_list = nullptr;
    size_t m_index = 0;  // 0: the class's own name; i: the i-th link of the run
    uint32_t m_link = AncestorLinks::kEnd;
  };
  using iterator = const_iterator;
  using value_type = std::string;
  using size_type = size_t;

  AncestorList() = default;
  // A list that holds its names itself (the first is the class's name).
  AncestorList(std::initializer_list<std::string> names);
  explicit AncestorList(const std::vector<std::string>& names);
  // The class's name, then count names of the shared links from start on.
  AncestorList(std::string head, std::shared_ptr<const AncestorLinks> links, uint32_t start, size_t count);

  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, m_size}; }
  void clear() { *this = AncestorList(); }

  friend bool operator==(const AncestorList& list, const std::vector<std::string>& names);
  friend bool operator==(const AncestorList& a, const AncestorList& b);

 private:
  std::string m_head;
  std::shared_ptr<const AncestorLinks> m_links;
  uint32_t m_start = AncestorLinks::kEnd;
  size_t m_size = 0;  // names in all, the head included
};

std::ostream& operator<<(std::ostream& out, const AncestorList& list);

}  // namespace qs
