/*
 * Writes one HTML page for each shown member function and member variable of a class, and reports
 * the paths and file names those pages get. WriteFunctionPages and WriteVariablePages each hand a
 * body writer to the shared WriteMemberPages loop. That loop filters members by the project's
 * three access flags, skips superseded members, opens the page below "Member Functions/" or
 * "Member Vars/", and writes the head, the body and the member page end. Each body picks its
 * wording by the context's page set and indexes fixed sentence arrays by access. ForEachMemberPage
 * and ForEachMemberPageFile apply the same access filter and path rules without writing anything.
 */
#include "core/generator/member_pages.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "core/generator/class_page.h"
#include "core/generator/member_tables.h"
#include "core/model/workspace.h"

namespace qs {

namespace {

// Index of an access code in the per-access text arrays below, or -1 for a
// code that is none of the three.
enum AccessIndex { kPublic = 0, kPrivate = 1, kProtected = 2 };

// Maps the three access codes to array indices; any other code gives -1.
int AccessIndexOf(int access) {
  switch (access) {
    case ACCESS_PUBLIC:
      return kPublic;
    case ACCESS_PRIVATE:
      return kPrivate;
    case ACCESS_PROTECTED:
      return kProtected;
    default:
      return -1;
  }
}

// Whether the project's filter shows members of this access; the three
// filters are given in public, private, protected order.
bool AccessShown(int access, std::array<int32_t, 3> shown) {
  int index = AccessIndexOf(access);
  // Members that reach the body writers have passed this test, which is why the bodies can index
  // their sentence arrays with AccessIndexOf's result without checking for -1.
  return index >= 0 && shown[static_cast<size_t>(index)] != 0;
}

// outputFolder + the page file of a member below the class folder. Class and
// page names are made safe as path components before the page name cleaning.
void MemberPagePath(std::string& path, const std::string& outputFolder, std::string_view className,
                    std::string_view subFolder, std::string_view pageName) {
  // For class "CFoo", sub-folder "Member Functions/" and page "GetX", the relative path is
  // PathName("CFoo") + "/Member Functions/" + PathName("GetX") + ".htm", cleaned as a whole by
  // FixPageFileName. path is an output parameter, so a caller that loops reuses its buffer.
  std::string rel = PathName(className);
  rel += '/';
  rel += subFolder;
  rel += PathName(pageName);
  rel += ".htm";
  path = outputFolder;
  path += FixPageFileName(rel);
}

// The loop both page kinds share: filter, cancellation, page creation (a page
// that cannot be created ends the pages of this kind for the class), status
// line, page head, body and member page end. One stream serves all pages, so
// its buffer is allocated once.
template <class Member, class Body>
void WriteMemberPages(GenContext& ctx, const CFileObj& cls, const std::string& outputFolder,
                      std::string_view subFolder, const std::vector<std::unique_ptr<Member>>& members,
                      std::array<int32_t, 3> shown, const SupersededMembers* superseded, Body writeBody) {
  // The stream, path and status strings live outside the loop so that every page reuses their
  // buffers.
  PageStream out;
  std::string path;
  std::string status;
  for (const auto& member : members) {
    if (!AccessShown(member->m_nAccess, shown)) continue;
    // Cancellation is checked before Open, so a cancelled run leaves no half-written page from
    // this loop.
    if (ctx.Cancelled()) return;
    // A null superseded set means no member is skipped.
    if (superseded && superseded->contains(member.get())) continue;
    MemberPagePath(path, outputFolder, cls.m_strClassName, subFolder, member->m_strPageName);
    // A page that cannot be opened is recorded and ends this kind of page for the class; the other
    // kind is written by its own call.
    if (!out.Open(path, ctx.output)) {
      ctx.Fail(WriteFailure(path, out.Error()));
      return;
    }
    status = member->m_strPageName;
    status += ".htm";
    ctx.Status(status);
    WritePageHead(out, ctx.lit, Html(member->m_strPageName));
    writeBody(out, *member);
    WriteMemberPageEnd(out);
    // A failed close is recorded, but the loop goes on with the next member.
    if (!out.Close()) ctx.Fail(WriteFailure(path, out.Error()));
  }
}

// ---- function pages ----------------------------------------------------------

// Access sentence openings and tails, by AccessIndex.
constexpr std::string_view kFnOpenEng[] = {
    "<P>This function is a public member of class ",
    "<P>This function is a private member of class ",
    "<P>This function is a protected member of class ",
};
// Every per-access array here is in public, private, protected order, so that AccessIndex values
// index it directly.
constexpr std::string_view kFnTailEng[] = {
    ", you can visit it freely.</P>  \n",
    ",you can not visit directly.</P>  \n",
    ",</P>  \n",
};
constexpr std::string_view kFnTailChs[] = {
    "的公有成员,你可以自由访问.</font></p> \n",
    "类的私有成员,你不能直接访问.</font></p> \n",
    "类的一个保护成员,</font></p> \n",
};
constexpr std::string_view kFnTailCht[] = {
    "的一個公有成員函數，您可以直接訪問此函數，</P>  \n",
    "的一個私有成員函數，您不能直接訪問此函數，</P>  \n",
    "的一個保護成員函數，您可以在繼承類別或者友元類別中訪問此函數，</P>  \n",
};

// Writes the heading, declaration, access sentence, virtual and static notes, defined-in line,
// return value, parameters, remarks and navigation line, each in the wording of the current set.
void WriteFunctionBody(PageStream& out, GenContext& ctx, const CFileObj& cls, const CMemberFunctionObj& fn) {
  LiteralEncoder& lit = ctx.lit;
  const PageLanguage set = ctx.Set();
  // Header text, escaped wherever it is written.
  const HtmlText c = Html(cls.m_strClassName);
  const HtmlText n = Html(fn.m_strName);
  // The index is 0 to 2, because WriteMemberPages calls this only for members that pass
  // AccessShown.
  const size_t access = static_cast<size_t>(AccessIndexOf(fn.m_nAccess));

  // Heading.
  switch (set) {
    case PageLanguage::Chs:
      out << lit("<h1><font face=\"宋体\" size=\"4\"><a name=\"") << c << lit("__") << n << lit("\"></a>")
          << c << lit("::") << n << lit("</font></h1>\n");
      break;
    case PageLanguage::Eng:
      out << lit("<h1><font face=\"verdana,arial,helvetica\" size=\"4\"><a name=\"") << c << lit("__") << n
          << lit("\"></a>") << c << lit("::") << n << lit("</font></h1>\n");
      break;
    case PageLanguage::Cht:
      // The Traditional Chinese anchor is the bare function name, unquoted; the other sets use
      // class, "__" and name, so class CFoo and function Bar give "CFoo__Bar" there and "Bar"
      // here.
      out << lit("<P><A name=") << n << lit("></A><B>") << c << lit("::") << n << lit("</B></P>\n");
      break;
  }

  // Declaration.
  out << lit("<P><B>") << Html(fn.m_strReturnType) << lit("</B> <B>") << c << lit("::") << n << lit("(")
      << Html(BuildParamText(fn.m_listParams)) << lit("\n)") << PureSuffix(fn) << lit(" </B></P>\n");

  // Access, joined with the comment where the set uses it.
  const bool comment = !fn.m_strComment.empty();
  // A non-empty comment comes before the access sentence, followed by a comma, in the Simplified
  // Chinese and English sets; the Traditional Chinese set never writes the comment.
  switch (set) {
    case PageLanguage::Chs:
      out << lit("<p class=\"indent\"><font face=\"宋体\" size=\"4\">");
      if (comment) out << Html(fn.m_strComment) << lit(",");
      out << lit("该函数是") << c << lit(kFnTailChs[access]);
      break;
    case PageLanguage::Eng:
      if (comment) out << Html(fn.m_strComment) << lit(",");
      out << lit(kFnOpenEng[access]) << c << lit(kFnTailEng[access]);
      break;
    case PageLanguage::Cht:
      out << lit("<P>此函數是類別") << c << lit(kFnTailCht[access]);
      break;
  }

  if (fn.m_bVirtual) {
    switch (set) {
      case PageLanguage::Chs:
        out << lit(
            "<p class=\"indent\"><font face=\"宋体\" size=\"4\">该函数也是一个虚函数,如果需要你可以不考虑它,"
            "</font></P>  \n");
        break;
      case PageLanguage::Eng:
        out << lit(
            "<P>This member function is also a virtual function, you can Override it if you need,</P>  \n");
        break;
      case PageLanguage::Cht:
        out << lit("<P>此函數是類別") << c
            << lit("的虛擬函數，您可以在必要時直接重載此函數來實現您自己的功能，</P>  \n");
        break;
    }
  }

  if (fn.m_bStatic) {
    switch (set) {
      case PageLanguage::Chs:
        out << lit(
            "<p class=\"indent\"><font face=\"宋体\" size=\"4\">该成员函数是一个静态函数.</font></P>  \n");
        break;
      case PageLanguage::Eng:
        out << lit("<p>This member function is a static function.</p>  \n");
        break;
      case PageLanguage::Cht:
        out << lit("<p>此函數是靜態成員函數.</p>  \n");
        break;
    }
  }

  // Defined-in line, then the return value.
  switch (set) {
    case PageLanguage::Chs:
      out << lit("<p class=\"indent\"><font face=\"宋体\" size=\"4\">定义于: ") << Html(fn.m_strSourceFile)
          << lit("</P>\n") << lit("<p class=\"indent\"><font face=\"宋体\" size=\"4\"><B>返回值</B></P>\n");
      break;
    case PageLanguage::Eng:
      out << lit("<P>Defined in: ") << Html(fn.m_strSourceFile) << lit("</P>\n")
          << lit("<P><B>Return Value</B></P>\n");
      break;
    case PageLanguage::Cht:
      out << lit("<P>定義文件: ") << Html(fn.m_strSourceFile) << lit("</P>\n")
          << lit("<P><B>返回值</B></P>\n");
      break;
  }
  // The return-value sentence comes from the ReturnType table of this set, given the return type
  // and the class name.
  WriteMemberSentence(out, lit, MemberTable(MemberTableKind::ReturnType, set), fn.m_strReturnType,
                      cls.m_strClassName);

  // Parameters.
  if (set == PageLanguage::Eng) out << lit("<P><B>See Also</B></P>\n");
  if (set == PageLanguage::Cht) out << lit("<P><B>參數</B></P>\n");
  const MemberTextTable& params = MemberTable(MemberTableKind::Parameter, set);
  // The parameter opening is encoded once, before the loop, and used for every parameter; each
  // parameter gets an italic line and then a sentence from the Parameter table.
  const std::string& paramOpen = set == PageLanguage::Chs
                                     ? lit("<p class=\"indent\"><font face=\"宋体\" size=\"4\"><I>")
                                     : lit("<P><I>");
  for (const RecStr& p : fn.m_listParams) {
    out << paramOpen << Html(p) << lit("</I></P>\n");
    WriteMemberSentence(out, lit, params, p, cls.m_strClassName);
  }

  // Remarks, then the closing heading and the navigation line.
  switch (set) {
    case PageLanguage::Chs:
      out << lit("<p class=\"indent\"><font face=\"宋体\" size=\"4\"><B>备注</B></P>\n");
      WriteMemberSentence(out, lit, MemberTable(MemberTableKind::FunctionName, set), fn.m_strName,
                          cls.m_strClassName);
      out << lit("<P><B>参考:</B></P>\n");
      break;
    case PageLanguage::Eng:
      out << lit("<P><B>Remarks</B></P>\n");
      WriteMemberSentence(out, lit, MemberTable(MemberTableKind::FunctionName, set), fn.m_strName,
                          cls.m_strClassName);
      out << lit("<P><B>See Also</B></P>\n");
      break;
    case PageLanguage::Cht:
      out << lit("<P><B>注釋</B></P>\n");
      WriteMemberSentence(out, lit, MemberTable(MemberTableKind::FunctionName, set), fn.m_strName,
                          cls.m_strClassName);
      // Only the Traditional Chinese set adds a fixed sentence after the remarks.
      out << lit("您可以根據需要調用此函數.</P>\n") << lit("<P><B>參見</B></P>\n");
      break;
  }
  WriteMemberNavigation(out, lit, MemberKind::Function, cls.m_strClassName);
}

// ---- variable pages ----------------------------------------------------------

constexpr std::string_view kVarOpenEng[] = {
    "This variable is a public member of class ",
    "This variable is a private member of class ",
    "This variable is a protected member of class ",
};
constexpr std::string_view kVarTailEng[] = {
    ",you can visit it freely.</font></p> \n",
    ",you can not visit it directly </font></p> \n",
    "</font></p> \n",
};
constexpr std::string_view kVarTailCht[] = {
    "的一個公有成員變數，您可以直接訪問此變數，</p>  \n",
    "的一個私有成員變數，您可以通過外部接口函數訪問此變數，</p>  \n",
    "的一個保護成員變數，您可以在繼承類別或者友元類別中訪問此變數，</p>  \n",
};

// Simplified Chinese access sentence: the words before and after the class
// name, without and with a comment in front.
struct ChsVarAccess {
  std::string_view before, after;
};
// The first index is 0 without a comment and 1 with one; the second is the AccessIndex. A
// commented public variable, for example, writes the comment, ",", the class name, then the public
// tail of row 1.
constexpr ChsVarAccess kVarChs[2][3] = {
    {
        {"该变量是", "类的一个公有成员,你可以自由访问.</font></p> \n"},
        {"该变量是", "类的一个私有成员,你不能直接访问</font></p> \n"},
        {"该变量是类", "的一个保护成员</font></p> \n"},
    },
    {
        {",", "类的一个公有成员,你可以自由访问.</font></p> \n"},
        {",该变量是", "类的一个私有成员,你不能直接访问 </font></p> \n"},
        {",该变量是类", "的一个保护成员</font></p> \n"},
    },
};

void WriteVariableBody(PageStream& out, GenContext& ctx, const CFileObj& cls, const CVariableObj& var) {
  LiteralEncoder& lit = ctx.lit;
  const PageLanguage set = ctx.Set();
  // Header text, escaped wherever it is written.
  const HtmlText c = Html(cls.m_strClassName);
  const HtmlText n = Html(var.m_strName);
  const HtmlText t = Html(var.m_strType);
  const size_t access = static_cast<size_t>(AccessIndexOf(var.m_nAccess));
  // This is the class page's file name, escaped; the declaration links it as "../" + link +
  // ".htm", one folder up from "Member Vars/". That is the same file name the index page links to
  // inside the class folder.
  const std::string link = HtmlEscape(LinkPath(FixPageFileName(PathName(cls.m_strClassName))));
  const bool comment = !var.m_strComment.empty();

  // Heading, declaration with the link to the class page, access sentence.
  switch (set) {
    case PageLanguage::Chs: {
      const std::string& f = lit("<font face=\"宋体\" size=\"4\">");
      out << lit("<h1>") << f << c << lit("::") << n << lit("</font></h1>\n");
      out << lit("<p><b>") << f << t << lit("</font></b>  <a href=\"../") << link << lit(".htm\">") << f << c
          << lit("</font></a><b>") << f << lit("::") << n << lit("</font></b></p>  \n");
      out << lit("<p class=\"indent\">") << f;
      if (comment) out << Html(var.m_strComment);
      const ChsVarAccess& words = kVarChs[comment ? 1 : 0][access];
      out << lit(words.before) << c << lit(words.after);
      break;
    }
    case PageLanguage::Eng: {
      const std::string& f4 = lit("<font face=\"verdana,arial,helvetica\" size=\"4\">");
      const std::string& f = lit("<font face=\"verdana,arial,helvetica\" size=\"2\">");
      out << lit("<h1>") << f4 << c << lit("::") << n << lit("</font></h1>\n");
      out << lit("<p><b>") << f << t << lit("</font></b>  <a href=\"../") << link << lit(".htm\">") << f << c
          << lit("</font></a><b>") << f << lit("::") << n << lit("</font></b></p>  \n");
      out << lit("<p class=\"indent\">") << f;
      if (comment) out << Html(var.m_strComment) << lit(",");
      out << lit(kVarOpenEng[access]) << c << lit(kVarTailEng[access]);
      break;
    }
    case PageLanguage::Cht:
      out << lit("<h1>") << c << lit("::") << n << lit("</h1>\n");
      out << lit("<p><b>") << t << lit("</b>  <a href=\"../") << link << lit(".htm\">") << c
          << lit("</a><b>::") << n << lit("</b></p>  \n");
      // The Traditional Chinese set never writes the variable's comment.
      out << lit("<p>此變數是類別") << c << lit(kVarTailCht[access]);
      break;
  }

  // The type sentence comes from the VariableType table of this set, given the variable type and
  // the class name.
  WriteMemberSentence(out, lit, MemberTable(MemberTableKind::VariableType, set), var.m_strType,
                      cls.m_strClassName);

  // Static sentence, declared-in line, closing heading, navigation line.
  switch (set) {
    // Only the English set writes a "See Also" heading here, and the Traditional Chinese set
    // writes no defined-in line.
    case PageLanguage::Chs:
      if (var.m_bStatic)
        out << lit("<P><font face=\"宋体\" size=\"4\">该成员也是一个静态成员.</font></P>  \n");
      out << lit("<P><font face=\"宋体\" size=\"4\">定义于：") << Html(var.m_strHeaderFile)
          << lit("</font></P>\n");
      break;
    case PageLanguage::Eng:
      if (var.m_bStatic)
        out << lit(
            "<P><font face=\"verdana,arial,helvetica\" size=\"2\">This member is also a static member."
            "</font></P>  \n");
      out << lit("<P><font face=\"verdana,arial,helvetica\" size=\"2\">Defined in: ")
          << Html(var.m_strHeaderFile) << lit("</font></P>\n")
          << lit("<h4><font face=\"verdana,arial,helvetica\" size=\"2\">See Also</font></h4>  \n");
      break;
    case PageLanguage::Cht:
      if (var.m_bStatic) out << lit("<p>此變數是靜態成員變數.</p>  \n");
      out << lit("<h4>參見</h4>  \n");
      break;
  }
  WriteMemberNavigation(out, lit, MemberKind::Variable, cls.m_strClassName);
}

// Each set of flags is given in public, private, protected order, matching AccessIndex; a zero
// flag hides that access.
std::array<int32_t, 3> FunctionsShown(const CWorkSpaceObj& ws) {
  return {ws.m_bShowPublicFunctions, ws.m_bShowPrivateFunctions, ws.m_bShowProtectedFunctions};
}

std::array<int32_t, 3> VariablesShown(const CWorkSpaceObj& ws) {
  return {ws.m_bShowPublicVariables, ws.m_bShowPrivateVariables, ws.m_bShowProtectedVariables};
}

// Calls visit with every member whose page the filters show, in list order.
template <class Member, class Visit>
void ForEachShown(const std::vector<std::unique_ptr<Member>>& members, std::array<int32_t, 3> shown,
                  Visit visit) {
  for (const auto& member : members)
    if (AccessShown(member->m_nAccess, shown)) visit(*member);
}

// A page name as the file name the page path gives it, without ".htm":
// PathName, then FixPageFileName (which act on each path component alone).
// Most names are their own file name; others are made in scratch.
std::string_view PageFileName(std::string_view pageName, std::string& scratch) {
  // Names other than "." and "..", and free of "/", ":", ";" and "|", are returned as they are,
  // with no allocation. Any other name is run through PathName and then FixPageFileName into
  // scratch, so the returned view stays valid only until scratch is next written.
  if (pageName != "." && pageName != ".." && pageName.find_first_of("/:;|") == std::string_view::npos)
    return pageName;
  scratch = FixPageFileName(PathName(pageName));
  return scratch;
}

}  // namespace

void WriteFunctionPages(GenContext& ctx, const CFileObj& cls, const std::string& outputFolder,
                        const SupersededMembers* superseded) {
  // Function pages go below "Member Functions/"; the lambda binds ctx and cls for the body writer.
  WriteMemberPages(
      ctx, cls, outputFolder, "Member Functions/", cls.m_listFunctions, FunctionsShown(ctx.ws), superseded,
      [&](PageStream& out, const CMemberFunctionObj& fn) { WriteFunctionBody(out, ctx, cls, fn); });
}

void WriteVariablePages(GenContext& ctx, const CFileObj& cls, const std::string& outputFolder,
                        const SupersededMembers* superseded) {
  WriteMemberPages(ctx, cls, outputFolder, "Member Vars/", cls.m_listVariables, VariablesShown(ctx.ws),
                   superseded,
                   [&](PageStream& out, const CVariableObj& var) { WriteVariableBody(out, ctx, cls, var); });
}

// Visits the same path WriteMemberPages would open, variables first and then functions, but
// without the superseded check. The path string is reused, so a visitor that keeps it must copy
// it. member points to a CVariableObj or a CMemberFunctionObj, depending on which list is being
// visited.
void ForEachMemberPage(const CWorkSpaceObj& ws, const CFileObj& cls, const std::string& outputFolder,
                       const std::function<void(const std::string& path, const void* member)>& visit) {
  std::string path;
  auto visitAll = [&](std::string_view subFolder, const auto& members, std::array<int32_t, 3> shown) {
    ForEachShown(members, shown, [&](const auto& member) {
      MemberPagePath(path, outputFolder, cls.m_strClassName, subFolder, member.m_strPageName);
      visit(path, &member);
    });
  };
  visitAll("Member Vars/", cls.m_listVariables, VariablesShown(ws));
  visitAll("Member Functions/", cls.m_listFunctions, FunctionsShown(ws));
}

// The file view may point into scratch, so it is valid only during the call to visit; the folder
// tells the visitor which member type member points to.
void ForEachMemberPageFile(
    const CWorkSpaceObj& ws, const CFileObj& cls,
    const std::function<void(MemberFolder folder, std::string_view file, const void* member)>& visit) {
  std::string scratch;
  auto visitAll = [&](MemberFolder folder, const auto& members, std::array<int32_t, 3> shown) {
    ForEachShown(members, shown, [&](const auto& member) {
      visit(folder, PageFileName(member.m_strPageName, scratch), &member);
    });
  };
  visitAll(MemberFolder::Variables, cls.m_listVariables, VariablesShown(ws));
  visitAll(MemberFolder::Functions, cls.m_listFunctions, FunctionsShown(ws));
}

}  // namespace qs
