#include "core/model/records.h"


namespace qs {

namespace {
template <class List>
std::string MakePageName(const List& list, const std::string& name) {
  auto taken = [&](const std::string& candidate) {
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
  if (!used) return name;
  for (unsigned n = 0;; ++n) {
    std::string candidate = name + "(" + std::to_string(n) + ")";
    if (!taken(candidate)) return candidate;
  }
}
}  // namespace

std::string CFileObj::MakeFunctionPageName(const std::string& name) const {
  return MakePageName(m_listFunctions, name);
}

std::string CFileObj::MakeVariablePageName(const std::string& name) const {
  return MakePageName(m_listVariables, name);
}

}  // namespace qs
