/*
 * Makes page names for new members. MakePageName returns the name itself when no record in the
 * list has it as its name; otherwise it tries name(0), name(1) and so on until one matches no
 * record's page name or name. For example, a record named Get with page name Get, plus a page name
 * Get(0), gives Get(1).
 */
#include "core/model/records.h"

namespace qs {

namespace {
template <class List>
std::string MakePageName(const List& list, std::string_view name) {
  auto taken = [&](std::string_view candidate) {
    for (const auto& r : list)
      if (r->m_strPageName == candidate || r->m_strName == candidate) return true;
    return false;
  };
  bool used = false;
  for (const auto& r : list)
    if (r->m_strName == name) {
      used = true;
      break;
    }
  if (!used) return std::string(name);
  for (unsigned n = 0;; ++n) {
    std::string candidate = std::string(name) + "(" + std::to_string(n) + ")";
    if (!taken(candidate)) return candidate;
  }
}
}  // namespace

std::string CFileObj::MakeFunctionPageName(std::string_view name) const {
  return MakePageName(m_listFunctions, name);
}

std::string CFileObj::MakeVariablePageName(std::string_view name) const {
  return MakePageName(m_listVariables, name);
}

}  // namespace qs
