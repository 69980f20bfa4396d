// Class list operations of the project object.
#include "core/model/workspace.h"

namespace qs {

void CWorkSpaceObj::RemoveAllClasses() {
  // The ranked list points into the records about to be deleted.
  m_listClassesByRank.clear();
  m_listClasses.clear();
  ClassListChanged();
}

CFileObj* CWorkSpaceObj::FindClass(const std::string& name) const {
  for (const auto& record : m_listClasses)
    if (record->m_strClassName == name) return record.get();
  return nullptr;
}

bool CWorkSpaceObj::IsProjectClass(const std::string& name) const { return FindClass(name) != nullptr; }

std::string CWorkSpaceObj::GetBaseClassOf(const std::string& name) const {
  const CFileObj* record = FindClass(name);
  return record ? record->m_strBaseClassName : std::string();
}

void CWorkSpaceObj::ClassListChanged() { m_pHierarchy.reset(); }

}  // namespace qs
