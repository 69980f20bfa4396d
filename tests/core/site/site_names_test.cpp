// Page and anchor names of the browser site.
#include "core/site/site_names.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/model/records.h"

namespace qs {
namespace {

// Each character that is not kept becomes '-' plus two lowercase hex digits, so '=' gives -3d and
// a space -20. A leading '~' becomes dtor-, and the empty name gives a lone '-'.
TEST(SiteNames, AnchorsAreValidFragmentsAndOverloadsAreNumbered) {
  const struct {
    const char* name;
    const char* anchor;
  } cases[] = {
      {"GetValue", "GetValue"},
      {"~CWnd", "dtor-CWnd"},
      {"operator==", "operator-3d-3d"},
      {"operator new[]", "operator-20new-5b-5d"},
      {"wxPropertyGetter##property", "wxPropertyGetter-23-23property"},
      {"", "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(SiteAnchor(c.name), c.anchor) << c.name;

  CFileObj cls;
  for (const char* name : {"m_n", "Get"}) {
    cls.m_listVariables.push_back(std::make_unique<CVariableObj>());
    cls.m_listVariables.back()->m_strName = name;
  }
  for (const char* name : {"Get", "Set", "Get", "operator=", "Get"}) {
    cls.m_listFunctions.push_back(std::make_unique<CMemberFunctionObj>());
    cls.m_listFunctions.back()->m_strName = name;
  }
  // Variables and functions share one count per name. The variable Get takes the plain anchor, so
  // the three Get functions become Get.2, Get.3 and Get.4 in list order.
  EXPECT_EQ(MemberAnchors(cls),
            (std::vector<std::string>{"m_n", "Get", "Get.2", "Set", "Get.3", "operator-3d", "Get.4"}));
}

TEST(SiteNames, ClassPagesAndLinks) {
  EXPECT_EQ(SiteClassPage("CWnd"), "classes/CWnd.html");
  EXPECT_EQ(SiteClassPage("a::b"), "classes/a b.html");
  EXPECT_EQ(SiteClassPage("x/y"), "classes/x y.html");
  // Unlike anchors, hrefs use '%' with uppercase hex, and each byte of a non-ASCII name is encoded
  // on its own.
  EXPECT_EQ(HrefOf("classes/a b#1%?.html"), "classes/a%20b%231%25%3F.html");
  EXPECT_EQ(HrefOf("classes/\xE7\xB1\xBB.html"), "classes/%E7%B1%BB.html");
}

}  // namespace
}  // namespace qs
