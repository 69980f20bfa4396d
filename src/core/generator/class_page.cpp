/*
 * Writes a class's HTML page: heading, chain bitmap, declaration, derivation sentence, header
 * file, member functions and data members. TextsFor picks the literal table of the run's text set;
 * every literal goes through ctx.lit, while text from the records goes through Html. The
 * Simplified Chinese and English sets list members in public, protected and private groups, each
 * with its own comment or a stock sentence from the summary rows. The Traditional Chinese set
 * writes one pass with fixed access sentences and no stock sentences. The workspace's show flags
 * decide which accesses are listed.
 */
#include "core/generator/class_page.h"

#include <algorithm>

#include "core/analysis/declarator.h"
#include "core/generator/member_tables.h"
#include "core/generator/summary_tables.h"
#include "core/model/workspace.h"

namespace qs {

namespace {

// Font tags shared by the tables: kF2 opens the English body text, and kF4c opens both the
// Simplified Chinese body text and its heading.
constexpr const char* kF2 = "<font face=\"verdana,arial,helvetica\" size=\"2\">";
constexpr const char* kF4c = "<font face=\"宋体\" size=\"4\">";

// Literal texts of one set's class page. The Simplified Chinese and English
// sets list members in access groups; the Traditional Chinese set lists them
// in one pass with texts of its own (WriteSinglePassFunctions and
// WriteSinglePassVariables).
struct ClassPageTexts {
  const char* font;       // body font ("" when the set writes no font tags)
  // fontClose is written as it is, not through lit, in the declaration line and the header-file
  // line.
  const char* fontClose;  // "</font>" or ""
  // Heading: headingOpen, [ "<a name=\"", C, "\"></a>" ], C, headingClose.
  const char* headingOpen;
  // False only for the Traditional Chinese set, whose headingOpen carries a fixed anchor of its
  // own rather than one named after the class.
  bool headingNameAnchor;
  const char* headingClose;
  // Derivation: "<p>", font, derivedBefore, C, derivedMiddle, B, derivedAfter;
  // or "<p>", font, standaloneBefore, C, standaloneAfter.
  const char* derivedBefore;
  const char* derivedMiddle;
  const char* derivedAfter;
  const char* standaloneBefore;
  const char* standaloneAfter;
  const char* definedIn;
  // Written once before the functions. The Simplified Chinese and English values join the
  // class-members heading and the member-functions heading.
  const char* sectionHeadings;
  const char* variablesHeading;
  // Written last on the page; it is empty in the Simplified Chinese set.
  const char* closingHeading;
  // Grouped layout only, indexed public, protected, private.
  const char* functionGroup[3];
  const char* variableGroup[3];
  const char* staticFunctionBefore;
  const char* staticFunctionAfter;
  const char* staticVariableBefore;
  const char* staticVariableAfter;
  // Stock function sentence: functionSummaryOpen, text, functionSummaryClose.
  const char* functionSummaryOpen;
  const char* functionSummaryClose;
  // Written in place of a stock sentence when no summary row matches.
  const char* functionSummaryNone;
  const char* variableSummaryNone;
};

// clang-format off
const ClassPageTexts kChsTexts = {
    kF4c, "</font>",
    kF4c, true, " 类成员</font> \n",
    "类", " 类的基类是", ".</font></p>\n",
    "为了用 ", " 对象, 调用构建函数.</font></p>\n",
    "定义于: ",
    "<p><font face=\"宋体\" size=\"4\"><B>类成员</B></font></p>\n"
    "<p><font face=\"宋体\" size=\"4\"><B>成员函数</B></font></p>\n",
    "<h1><font face=\"宋体\" size=\"4\">数据成员</font></h1>\n",
    "",
    {"<p><font face=\"宋体\" size=\"4\" color=\"#FF0000\"> public</font></p>\n",
     "<P><font face=\"宋体\" size=\"4\" color=\"#FF0000\"> protected</font></P>\n",
     "<p><font face=\"宋体\" size=\"4\" color=\"#FF0000\"> private</font></p>\n"},
    {"<p><font face=\"宋体\" size=\"4\" color=\"#FF0000\"> public</font></p>\n",
     "<p><font face=\"宋体\" size=\"4\" color=\"#FF0000\"> protected</font></p>\n",
     "<p><font face=\"宋体\" size=\"4\" color=\"#FF0000\"> private</font></p>\n"},
    "<p class=\"indent\"><font face=\"宋体\" size=\"4\">该函数是", "类的一个静态成员.</font></p> \n",
    "<p class=\"indent\"><font face=\"宋体\" size=\"4\">该函数也是类", "的一个静态成员.</font></p> \n",
    "<p><font face=\"宋体\" size=\"4\"> ", "</font></p>  \n",
    "<p><font face=\"宋体\" size=\"4\"> 没有描述.</font></p>  \n",
    "<P><font face=\"宋体\" size=\"4\">该成员指定一个值.</font></P>  \n",
};

// English texts: the stock function sentence opens with a bare <P> and ends with only a newline.
const ClassPageTexts kEngTexts = {
    kF2, "</font>",
    "<h1><font face=\"verdana,arial,helvetica\" size=\"4\">", true, " Class Members</font></h1> \n",
    "the ", " class derived from ", ".</font></p>\n",
    "To use a ", " object, just call the constructor.</font></p>\n",
    "Defined in: ",
    "<h1><font face=\"verdana,arial,helvetica\" size=\"4\">Class Members</font></h1>\n"
    "<h1><font face=\"verdana,arial,helvetica\" size=\"4\">Member Functions</font></h1>\n",
    "<h1><font face=\"verdana,arial,helvetica\" size=\"4\">Data Members</font></h1>\n",
    "<h4><font face=\"verdana,arial,helvetica\" size=\"2\">See Also</font></h4>  \n",
    {"<h4><font face=\"verdana,arial,helvetica\" size=\"2\" color=\"#FF0000\"> public</font></h4>\n",
     "<h4><font face=\"verdana,arial,helvetica\" size=\"2\" color=\"#FF0000\"> protected</font></h4>\n",
     "<h4><font face=\"verdana,arial,helvetica\" size=\"2\" color=\"#FF0000\"> private</font></h4>\n"},
    {"<h4><font face=\"verdana,arial,helvetica\" size=\"2\" color=\"#FF0000\"> public</font></h4>\n",
     "<h4><font face=\"verdana,arial,helvetica\" size=\"2\" color=\"#FF0000\"> protected</font></h4>\n",
     "<h4><font face=\"verdana,arial,helvetica\" size=\"2\" color=\"#FF0000\"> private</font></h4>\n"},
    "<p class=\"indent\"><font face=\"verdana,arial,helvetica\" size=\"2\">this function is also a static member of class ",
    ".</font></p> \n",
    "<p class=\"indent\"><font face=\"verdana,arial,helvetica\" size=\"2\">this variable is also a static member of class ",
    ".</font></p> \n",
    "<P> ", "\n",
    "<P> None Description.\n",
    "<p><font face=\"verdana,arial,helvetica\" size=\"2\">This member specify a value.</font></p>  \n",
};

// Traditional Chinese texts have no font tags. The group, static and summary fields stay empty
// because the single-pass writers and both summary writers never read them for this set.
const ClassPageTexts kChtTexts = {
    "", "",
    "<h1><a name=\"secbrowseeditbase\"></a>類別名:", false, "</h1> \n",
    "類別", "是從類別", "繼承下來的一個類別</p>\n",
    "類別", "是一個獨立的類別.</p>\n",
    "定義文件: ",
    "<h1>類別物件列表</h1>\n"
    "<h1>成員函數: </h1>\n",
    "<h1>成員變數:</h1>\n",
    "<h4>參見</h4>  \n",
    {"", "", ""}, {"", "", ""}, "", "", "", "", "", "", "", "",
};
// clang-format on

const ClassPageTexts& TextsFor(PageLanguage set) {
  // The Simplified Chinese case breaks to the return after the switch, and that return also serves
  // any value outside the three.
  switch (set) {
    case PageLanguage::Cht:
      return kChtTexts;
    case PageLanguage::Eng:
      return kEngTexts;
    case PageLanguage::Chs:
      break;
  }
  return kChsTexts;
}

// Access groups in the order the grouped layout lists them.
constexpr int kGroupAccess[3] = {ACCESS_PUBLIC, ACCESS_PROTECTED, ACCESS_PRIVATE};

// Whether members of an access are listed, given the three filters of their
// kind. Access codes outside the three groups are never listed.
bool AccessShown(int access, int32_t showPublic, int32_t showProtected, int32_t showPrivate) {
  // The filters are stored as integers, and any non-zero value means shown.
  switch (access) {
    case ACCESS_PUBLIC:
      return showPublic != 0;
    case ACCESS_PROTECTED:
      return showProtected != 0;
    case ACCESS_PRIVATE:
      return showPrivate != 0;
    default:
      return false;
  }
}

bool ShowFunctions(const CWorkSpaceObj& ws, int access) {
  return AccessShown(access, ws.m_bShowPublicFunctions, ws.m_bShowProtectedFunctions,
                     ws.m_bShowPrivateFunctions);
}

bool ShowVariables(const CWorkSpaceObj& ws, int access) {
  return AccessShown(access, ws.m_bShowPublicVariables, ws.m_bShowProtectedVariables,
                     ws.m_bShowPrivateVariables);
}

// Link target of a member entry: the member name (not its page name, so all
// overloads lead to the first one's page) as a file name.
std::string MemberLink(const std::string& name) { return LinkPath(FixPageFileName(PathName(name))); }

// Lets a group heading be skipped when the class has no member with that access, so no empty group
// is written.
template <class List>
bool HasAccess(const List& list, int access) {
  return std::any_of(list.begin(), list.end(), [access](const auto& m) { return m->m_nAccess == access; });
}

// The member list is walked once per group, so groups come out public, protected, private and
// members keep their list order within each group. Each entry is a declaration line linking to the
// member's page, then the static sentence, then the member's own comment or a stock sentence.
void WriteGroupedFunctions(PageStream& out, GenContext& ctx, const CFileObj& cls, const ClassPageTexts& t) {
  LiteralEncoder& lit = ctx.lit;
  for (int g = 0; g < 3; ++g) {
    int access = kGroupAccess[g];
    if (!ShowFunctions(ctx.ws, access) || !HasAccess(cls.m_listFunctions, access)) continue;
    out << lit(t.functionGroup[g]);
    for (const auto& fn : cls.m_listFunctions) {
      if (fn->m_nAccess != access) continue;
      out << "<p class=\"dt\"><b>" << lit(t.font);
      if (fn->m_bVirtual) out << "virtual ";
      out << Html(fn->m_strReturnType) << "</font></b> <a href=\"Member Functions/"
          << Html(MemberLink(fn->m_strName)) << ".htm\">" << Html(fn->m_strName) << "</a><b>\n"
          << "(" << Html(BuildParamText(fn->m_listParams)) << ")" << PureSuffix(*fn) << "</b></p> \n";
      if (fn->m_bStatic)
        out << lit(t.staticFunctionBefore) << Html(cls.m_strClassName) << lit(t.staticFunctionAfter);
      // A member's own comment takes the place of the stock sentence.
      if (!fn->m_strComment.empty())
        out << Html(fn->m_strComment) << "\n";
      else
        WriteFunctionSummary(out, ctx, cls, *fn);
    }
  }
}

// Follows the same walk as the functions, but the link goes under Member Vars and the name sits in
// a font tag of its own.
void WriteGroupedVariables(PageStream& out, GenContext& ctx, const CFileObj& cls, const ClassPageTexts& t) {
  LiteralEncoder& lit = ctx.lit;
  for (int g = 0; g < 3; ++g) {
    int access = kGroupAccess[g];
    if (!ShowVariables(ctx.ws, access) || !HasAccess(cls.m_listVariables, access)) continue;
    out << lit(t.variableGroup[g]);
    for (const auto& var : cls.m_listVariables) {
      if (var->m_nAccess != access) continue;
      const std::string& f = lit(t.font);
      out << "<p class=\"dt\"><b>" << f << Html(var->m_strType) << "</font></b> " << f
          << "<a href=\"Member Vars/" << Html(MemberLink(var->m_strName)) << ".htm\">" << Html(var->m_strName)
          << "</font></a></p> \n";
      if (var->m_bStatic)
        out << lit(t.staticVariableBefore) << Html(cls.m_strClassName) << lit(t.staticVariableAfter);
      // A private variable's comment is written after a single blank; comments of the other
      // accesses get none.
      if (!var->m_strComment.empty())
        out << (access == ACCESS_PRIVATE ? " " : "") << Html(var->m_strComment) << "\n";
      else
        WriteVariableSummary(out, ctx, *var);
    }
  }
}

// Traditional Chinese: every member in list order with a sentence on its
// access, and a "<b>" line after each, shown or not.
void WriteSinglePassFunctions(PageStream& out, GenContext& ctx, const CFileObj& cls) {
  LiteralEncoder& lit = ctx.lit;
  const std::string& c = cls.m_strClassName;
  for (const auto& fn : cls.m_listFunctions) {
    if (ShowFunctions(ctx.ws, fn->m_nAccess)) {
      out << "<p class=\"dt\"><b>" << Html(fn->m_strReturnType) << "</b> <a href=\"Member Functions/"
          << Html(MemberLink(fn->m_strName)) << ".htm\">" << Html(fn->m_strName) << "</a><b>\n"
          << "(" << Html(BuildParamText(fn->m_listParams)) << ")" << PureSuffix(*fn) << "</b></p> \n";
      out << lit("<p class=\"indent\">此函數是類別") << Html(c);
      // AccessShown has already let through only public, protected and private, so the last branch
      // serves protected members.
      if (fn->m_nAccess == ACCESS_PUBLIC)
        out << lit("的一個公有成員函數，您可以直接訪問此函數，</p> \n");
      else if (fn->m_nAccess == ACCESS_PRIVATE)
        out << lit("的一個私有成員函數，您不能直接訪問此函數，</p> \n");
      else
        out << lit("的一個保護成員函數，您可以在繼承類別或者友元類別中訪問此函數，</p> \n");
      // Virtual and static members each get one more fixed sentence after the access sentence.
      if (fn->m_bVirtual)
        out << lit("<p class=\"indent\">此函數是類別") << Html(c)
            << lit("的虛擬函數，您可以在必要時直接重載此函數來實現您自己的功能，</p> \n");
      if (fn->m_bStatic) out << lit("<p class=\"indent\">此函數是靜態成員函數.</p> \n");
    }
    out << "<b>\n";
  }
}

void WriteSinglePassVariables(PageStream& out, GenContext& ctx, const CFileObj& cls) {
  LiteralEncoder& lit = ctx.lit;
  for (const auto& var : cls.m_listVariables) {
    if (ShowVariables(ctx.ws, var->m_nAccess)) {
      // Unlike the grouped layout, no font tags, comment or stock sentence follow a variable here.
      out << "<p class=\"dt\"><b>" << Html(var->m_strType) << "</b> <a href=\"Member Vars/"
          << Html(MemberLink(var->m_strName)) << ".htm\">" << Html(var->m_strName) << "</a></p> \n";
      out << lit("<p class=\"indent\">此變數是類別") << Html(cls.m_strClassName);
      if (var->m_nAccess == ACCESS_PUBLIC)
        out << lit("的一個公有成員變數，您可以直接訪問此變數，</p> \n");
      else if (var->m_nAccess == ACCESS_PRIVATE)
        out << lit("的一個私有成員變數，您可以通過外部接口函數訪問此變數，</p> \n");
      else
        out << lit("的一個保護成員變數，您可以在繼承類別或者友元類別中訪問此變數，</p> \n");
    }
    out << "<b>\n";
  }
}

// The value a stock sentence takes between its two halves.
std::string SummaryValueText(SummaryValue value, const std::string& className,
                             const std::string& memberText) {
  // For example, a row whose value is ClassName writes the class's name between its halves, and
  // None writes nothing there. Pointee passes the member text through PointeeOf.
  switch (value) {
    case SummaryValue::ClassName:
      return className;
    case SummaryValue::FunctionName:
      return memberText;
    case SummaryValue::Pointee:
      return PointeeOf(memberText);
    case SummaryValue::None:
      break;
  }
  return {};
}

// Writes the set's half texts of a row around its value.
void WriteSummaryText(PageStream& out, LiteralEncoder& lit, const SummaryRow& row,
                      const std::string& className, const std::string& memberText) {
  // Any set other than English takes the Simplified Chinese halves. The Traditional Chinese set
  // never gets here, because both summary writers return first.
  const SummaryText& text = lit.Set() == PageLanguage::Eng ? row.eng : row.chs;
  out << lit(text.before) << Html(SummaryValueText(row.value, className, memberText)) << lit(text.after);
}

}  // namespace

// Joins the parameters with a bare comma: {"int a", "char* b"} gives "int a,char* b", and an empty
// list gives an empty string.
std::string BuildParamText(const RecStrList& params) {
  std::string text;
  for (size_t i = 0; i < params.size(); ++i) {
    if (i) text += ',';
    text += params[i];
  }
  return text;
}

// A non-empty specifier found in the declaration comes back with one leading blank, ready to
// follow the closing parenthesis; otherwise the result is empty.
std::string PureSuffix(const CMemberFunctionObj& fn) {
  std::string_view pure = analysis::PureSpecifier(fn.m_strDeclaration);
  return pure.empty() ? std::string() : " " + std::string(pure);
}

// The page parts are written in a fixed order. The functions heading and list always come before
// the data members heading and list, whichever layout the set uses.
void WriteClassPage(PageStream& out, GenContext& ctx, const CFileObj& cls) {
  LiteralEncoder& lit = ctx.lit;
  const ClassPageTexts& t = TextsFor(ctx.Set());
  const std::string& c = cls.m_strClassName;
  const std::string& b = cls.m_strBaseClassName;

  WritePageHead(out, lit, Html(c));

  out << lit(t.headingOpen);
  if (t.headingNameAnchor) out << "<a name=\"" << Html(c) << "\"></a>";
  out << Html(c) << lit(t.headingClose);

  // The chain bitmap is looked up in ../Image2 under the class's path name with the run's
  // extension. Its size is the record's image size, set by BuildAncestorLists: a box 100 wide with
  // an ancestor list of 2 gives 140 by 80.
  out << "<p><img border=\"0\" src=\"../Image2/" << Html(LinkPath(PathName(c)))
      << ImageExtension(ctx.imageFormat) << "\" width=\"" << cls.m_nImageWidth << "\" height=\""
      << cls.m_nImageHeight << "\"></p>\n";

  // Only m_strBaseClassName is written after "public", however many entries the base list holds. A
  // class without bases gets a plain declaration.
  if (!cls.m_listBaseClasses.empty())
    out << "<p><b>" << lit(t.font) << "class " << Html(c) << ": public " << Html(b) << t.fontClose
        << "</b></p> \n";
  else
    out << "<p><b>class " << Html(c) << "</b></p> \n";

  // The sentence follows the base class name, which may be set without a
  // base class list.
  out << "<p>" << lit(t.font);
  if (!b.empty())
    out << lit(t.derivedBefore) << Html(c) << lit(t.derivedMiddle) << Html(b) << lit(t.derivedAfter);
  else
    out << lit(t.standaloneBefore) << Html(c) << lit(t.standaloneAfter);

  // The header-file line is closed with fontClose, so the Traditional Chinese set writes no font
  // tags here.
  out << "<p>" << lit(t.font) << lit(t.definedIn) << Html(cls.m_strHeaderFile) << t.fontClose << "</p> \n";

  out << lit(t.sectionHeadings);
  // The layout depends only on the set: Traditional Chinese takes the single-pass writers, and
  // every other set takes the grouped ones.
  if (ctx.Set() == PageLanguage::Cht)
    WriteSinglePassFunctions(out, ctx, cls);
  else
    WriteGroupedFunctions(out, ctx, cls, t);

  out << lit(t.variablesHeading);
  if (ctx.Set() == PageLanguage::Cht)
    WriteSinglePassVariables(out, ctx, cls);
  else
    WriteGroupedVariables(out, ctx, cls, t);

  out << lit(t.closingHeading);
}

void WriteFunctionSummary(PageStream& out, GenContext& ctx, const CFileObj& cls,
                          const CMemberFunctionObj& fn) {
  if (ctx.Set() == PageLanguage::Cht) return;
  const ClassPageTexts& t = TextsFor(ctx.Set());
  // A function's row is matched by its name and the class's name. With no matching row, the set's
  // none text stands alone.
  const SummaryRow* row = MatchSummaryRow(FunctionSummaryRows(), fn.m_strName, cls.m_strClassName);
  if (!row) {
    out << ctx.lit(t.functionSummaryNone);
    return;
  }
  out << ctx.lit(t.functionSummaryOpen);
  WriteSummaryText(out, ctx.lit, *row, cls.m_strClassName, fn.m_strName);
  out << ctx.lit(t.functionSummaryClose);
}

void WriteVariableSummary(PageStream& out, GenContext& ctx, const CVariableObj& var) {
  if (ctx.Set() == PageLanguage::Cht) return;
  const ClassPageTexts& t = TextsFor(ctx.Set());
  // A variable's row is matched by its type alone, with no class name.
  const SummaryRow* row = MatchSummaryRow(VariableSummaryRows(), var.m_strType, {});
  if (!row) {
    out << ctx.lit(t.variableSummaryNone);
    return;
  }
  // The row's wrap chooses the case of the paragraph tag and the closing tags with their trailing
  // blanks. Upper opens with <P> and ends with "</font></P>" and two blanks, while LowerOneBlank
  // ends with one blank.
  out << (row->wrap == VariableWrap::Upper ? "<P>" : "<p>") << ctx.lit(t.font);
  // The variable record's own class name fills a ClassName value, and its type serves as the
  // member text for FunctionName and Pointee values.
  WriteSummaryText(out, ctx.lit, *row, var.m_strClassName, var.m_strType);
  switch (row->wrap) {
    case VariableWrap::Lower:
      out << "</font></p>  \n";
      break;
    case VariableWrap::LowerOneBlank:
      out << "</font></p> \n";
      break;
    case VariableWrap::Upper:
      out << "</font></P>  \n";
      break;
  }
}

}  // namespace qs
