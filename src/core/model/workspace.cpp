// Class list operations of the project object.
#include "core/model/workspace.h"

namespace qs {

void CWorkSpaceObj::RemoveAllClasses() {
  // The ranked list points into the records about to be deleted.
  m_listClassesByRank.clear();
  m_listClasses.clear();
  ClassListChanged();
  // No record is left to point into the arena.
  m_pClassArena->Reset();
}

CFileObj* CWorkSpaceObj::FindClass(std::string_view name) const {
  for (const auto& record : m_listClasses)
    if (record->m_strClassName == name) return record.get();
  return nullptr;
}

bool CWorkSpaceObj::IsProjectClass(std::string_view name) const { return FindClass(name) != nullptr; }

std::string CWorkSpaceObj::GetBaseClassOf(std::string_view name) const {
  const CFileObj* record = FindClass(name);
  return record ? record->m_strBaseClassName.str() : std::string();
}

void CWorkSpaceObj::ClassListChanged() { m_pHierarchy.reset(); }

}  // namespace qs
