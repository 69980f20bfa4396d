/*
 * Tests the workspace's class list and the page names of class records. AddClass builds a
 * CFileObj, fills in its name and base, and appends it to the workspace's owning list. The lookup
 * test adds two records with one name to show that lookups use the first. The removal test also
 * enters a record in the ranked list, which holds plain pointers, and checks that RemoveAllClasses
 * empties both lists.
 */
#include "core/model/workspace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/records.h"

namespace qs {
namespace {

// The base-class list is filled only for a non-empty base, so a root class such as CRoot has an
// empty list as well as an empty base name.
CFileObj* AddClass(CWorkSpaceObj& ws, const std::string& name, const std::string& base) {
  auto record = std::make_unique<CFileObj>();
  record->m_strClassName = name;
  record->m_strBaseClassName = base;
  if (!base.empty()) record->m_listBaseClasses = RecStrList{base};
  ws.m_listClasses.push_back(std::move(record));
  // The pointer belongs to the unique_ptr now held by the list, so it is valid only while the list
  // keeps that record.
  return ws.m_listClasses.back().get();
}

TEST(ClassList, LookupsUseTheFirstRecordOfAName) {
  CWorkSpaceObj ws;
  CFileObj* first = AddClass(ws, "CShape", "CObject");
  AddClass(ws, "CShape", "CWnd");  // a second declaration of the same name
  AddClass(ws, "CCircle", "CShape");
  AddClass(ws, "CRoot", "");

  EXPECT_EQ(ws.FindClass("CShape"), first);
  EXPECT_EQ(ws.FindClass("cshape"), nullptr);  // names compare case-sensitively
  EXPECT_EQ(ws.FindClass("CObject"), nullptr);
  EXPECT_TRUE(ws.IsProjectClass("CCircle"));
  EXPECT_FALSE(ws.IsProjectClass("CCircle "));
  EXPECT_EQ(ws.GetBaseClassOf("CShape"), "CObject");
  EXPECT_EQ(ws.GetBaseClassOf("CCircle"), "CShape");
  EXPECT_EQ(ws.GetBaseClassOf("CRoot"), "");
  EXPECT_EQ(ws.GetBaseClassOf("CObject"), "");
}

TEST(ClassList, RemoveAllClassesEmptiesTheLists) {
  CWorkSpaceObj ws;
  CFileObj* record = AddClass(ws, "CShape", "");
  record->m_listFunctions.push_back(std::make_unique<CMemberFunctionObj>());
  record->m_listVariables.push_back(std::make_unique<CVariableObj>());
  ws.m_listClassesByRank.push_back(record);

  ws.RemoveAllClasses();
  EXPECT_TRUE(ws.m_listClasses.empty());
  // The ranked list must not keep pointers to deleted records.
  EXPECT_TRUE(ws.m_listClassesByRank.empty());
  EXPECT_FALSE(ws.IsProjectClass("CShape"));
}

TEST(ClassRecords, PageNamesAreUniquePerKind) {
  CFileObj record;
  auto addFunction = [&](const std::string& name) {
    auto f = std::make_unique<CMemberFunctionObj>();
    f->m_strName = name;
    f->m_strPageName = record.MakeFunctionPageName(name);
    record.m_listFunctions.push_back(std::move(f));
    return record.m_listFunctions.back()->m_strPageName;
  };
  EXPECT_EQ(addFunction("Add"), "Add");
  // A repeated name gets a suffix counted from 0: the second Add becomes Add(0), the third Add(1).
  // The comparison is case-sensitive, so add keeps its plain name.
  EXPECT_EQ(addFunction("Add"), "Add(0)");
  EXPECT_EQ(addFunction("Add"), "Add(1)");
  EXPECT_EQ(addFunction("add"), "add");
  EXPECT_EQ(addFunction("Remove"), "Remove");
  // Variables are compared only with variables.
  EXPECT_EQ(record.MakeVariablePageName("Add"), "Add");

  // A candidate already used as a name or page name is skipped.
  CFileObj other;
  for (const char* name : {"Get", "Get(0)"}) {
    auto v = std::make_unique<CVariableObj>();
    v->m_strName = name;
    v->m_strPageName = name;
    other.m_listVariables.push_back(std::move(v));
  }
  // Get is taken as a name and Get(0) as both a name and a page name, so the first free candidate
  // is Get(1).
  EXPECT_EQ(other.MakeVariablePageName("Get"), "Get(1)");
}

}  // namespace
}  // namespace qs
