/*
 * Keeps the first name in m_head and the remaining names in a shared, read-only AncestorLinks:
 * parallel arrays of names and next indexes ending in kEnd. A list is that head plus a start index
 * into the links and a total size.
 */
#include "core/model/ancestor_list.h"

#include <algorithm>

namespace qs {

AncestorList::AncestorList(std::initializer_list<std::string> names)
    : AncestorList(std::vector<std::string>(names)) {}

AncestorList::AncestorList(const std::vector<std::string>& names) {
  if (names.empty()) return;
  auto links = std::make_shared<AncestorLinks>();
  // For {a, b, c}: the links hold b then c with next values 1 and kEnd, and the list starts at
  // index 0 with size 3. An empty vector leaves the default state.
  for (size_t i = 1; i < names.size(); ++i) {
    links->names.push_back(names[i]);
    links->next.push_back(i + 1 < names.size() ? static_cast<uint32_t>(i) : AncestorLinks::kEnd);
  }
  *this = AncestorList(names.front(), std::move(links), 0, names.size() - 1);
}

AncestorList::AncestorList(std::string head, std::shared_ptr<const AncestorLinks> links, uint32_t start,
                           size_t count)
    : m_head(std::move(head)), m_links(std::move(links)), m_start(start), m_size(count + 1) {}

bool operator==(const AncestorList& list, const std::vector<std::string>& names) {
  return list.size() == names.size() && std::equal(names.begin(), names.end(), list.begin());
}

bool operator==(const AncestorList& a, const AncestorList& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

std::ostream& operator<<(std::ostream& out, const AncestorList& list) {
  out << "{";
  const char* sep = " ";
  for (const std::string& name : list) {
    out << sep << '"' << name << '"';
    sep = ", ";
  }
  return out << " }";
}

}  // namespace qs
