/*
 * Writes the analysed class list into an OutputBuffer, either as a readable text tree or as a JSON
 * document. The helpers build each member line in three steps: first the indent, access mark and
 * modifiers, then the type and name, then the optional comment and the newline. WriteClassTree
 * adds up function and variable counts for its closing summary. Both writers append to the
 * buffer's pending text and offer it for flushing after each class, so a large model leaves in
 * chunks.
 */
#include "cli/class_listing.h"

#include <string>

#include "cli/json_writer.h"
#include "core/analysis/declarator.h"

namespace qs::cli {

namespace {

// Anything that is neither public nor protected, including a value outside the known constants, is
// marked '-'.
char AccessMark(int access) {
  switch (access) {
    case ACCESS_PUBLIC:
      return '+';
    case ACCESS_PROTECTED:
      return '#';
    default:
      return '-';
  }
}

// "  + " and the comment tail shared by function and variable lines.
void BeginMemberLine(std::string& s, int access, bool isStatic, bool isVirtual) {
  // Static is written before virtual, so a public static virtual member begins "  + static virtual
  // ".
  s += "  ";
  s += AccessMark(access);
  s += ' ';
  if (isStatic) s += "static ";
  if (isVirtual) s += "virtual ";
}

void EndMemberLine(std::string& s, std::string_view comment) {
  if (!comment.empty()) {
    // The comment text follows "//" with no blank added; a member without one ends right after its
    // declaration.
    s += "  //";
    s += comment;
  }
  s += '\n';
}

// "TYPE NAME", or only the name when the type is empty (constructors).
void AppendTyped(std::string& s, std::string_view type, std::string_view name) {
  if (!type.empty()) {
    s += type;
    s += ' ';
  }
  s += name;
}

// For example Plural(1, "class", "classes") gives "1 class", and a count of 0 gives "0 classes".
std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

}  // namespace

void WriteClassTree(OutputBuffer& out, const ClassList& classes, int headerFiles) {
  size_t functions = 0, variables = 0;
  for (const auto& c : classes) {
    std::string& s = out.Text();
    s += "class " + c->m_strClassName;
    // The first base is led by " : " and the rest by ", ", so bases A and B give "class C : A, B".
    for (size_t i = 0; i < c->m_listBaseClasses.size(); ++i)
      s += (i ? ", " : " : ") + c->m_listBaseClasses[i];
    s += "\n  header: " + c->m_strHeaderFile + "  source: " + c->m_strSourceFile + '\n';
    for (const auto& f : c->m_listFunctions) {
      BeginMemberLine(s, f->m_nAccess, f->m_bStatic, f->m_bVirtual);
      AppendTyped(s, f->m_strReturnType, f->m_strName);
      s += '(';
      for (size_t i = 0; i < f->m_listParams.size(); ++i) s += (i ? ", " : "") + f->m_listParams[i];
      s += ')';
      // Whatever analysis::PureSpecifier finds in the full declaration text goes after the
      // parameter list with one blank before it; an empty result adds nothing.
      if (std::string_view pure = analysis::PureSpecifier(f->m_strDeclaration); !pure.empty()) {
        s += ' ';
        s += pure;
      }
      EndMemberLine(s, f->m_strComment);
    }
    for (const auto& v : c->m_listVariables) {
      BeginMemberLine(s, v->m_nAccess, v->m_bStatic, false);
      AppendTyped(s, v->m_strType, v->m_strName);
      EndMemberLine(s, v->m_strComment);
    }
    s += '\n';
    functions += c->m_listFunctions.size();
    variables += c->m_listVariables.size();
    // The size check runs once per class, so a chunk can pass the threshold by up to one class
    // block.
    out.MaybeFlush();
  }
  // Two classes, one function and no variables in three headers give "2 classes, 1 function, 0
  // variables in 3 files".
  out.Text() += Plural(classes.size(), "class", "classes") + ", " +
                Plural(functions, "function", "functions") + ", " +
                Plural(variables, "variable", "variables") + " in " +
                Plural(static_cast<size_t>(headerFiles), "file", "files") + "\n";
}

void WriteClassJson(OutputBuffer& out, const ClassList& classes) {
  JsonWriter w(out.Text(), 2);
  w.BeginObject();
  w.Key("classes");
  w.BeginArray();
  for (const auto& c : classes) {
    w.BeginObject();
    w.StringField("m_strClassName", c->m_strClassName);
    // The single base name is written beside the base list, though the tree shows only the list.
    w.StringField("m_strBaseClassName", c->m_strBaseClassName);
    w.ListField("m_listBaseClasses", c->m_listBaseClasses);
    w.StringField("m_strHeaderFile", c->m_strHeaderFile);
    w.StringField("m_strSourceFile", c->m_strSourceFile);
    w.StringField("m_strDeclaration", c->m_strDeclaration);
    w.Key("m_listFunctions");
    w.BeginArray();
    for (const auto& f : c->m_listFunctions) {
      w.BeginObject();
      w.IntField("m_nAccess", f->m_nAccess);
      w.StringField("m_strDeclaration", f->m_strDeclaration);
      w.StringField("m_strReturnType", f->m_strReturnType);
      w.StringField("m_strName", f->m_strName);
      w.StringField("m_strHeaderFile", f->m_strHeaderFile);
      w.StringField("m_strSourceFile", f->m_strSourceFile);
      w.ListField("m_listParams", f->m_listParams);
      w.StringField("m_strClassName", f->m_strClassName);
      w.StringField("m_strPageName", f->m_strPageName);
      w.BoolField("m_bVirtual", f->m_bVirtual);
      w.BoolField("m_bStatic", f->m_bStatic);
      w.StringField("m_strComment", f->m_strComment);
      w.EndObject();
    }
    w.EndArray();
    w.Key("m_listVariables");
    w.BeginArray();
    for (const auto& v : c->m_listVariables) {
      w.BeginObject();
      w.IntField("m_nAccess", v->m_nAccess);
      w.StringField("m_strType", v->m_strType);
      w.StringField("m_strName", v->m_strName);
      w.StringField("m_strPageName", v->m_strPageName);
      w.StringField("m_strHeaderFile", v->m_strHeaderFile);
      w.StringField("m_strClassName", v->m_strClassName);
      w.StringField("m_strDeclaration", v->m_strDeclaration);
      w.StringField("m_strComment", v->m_strComment);
      w.BoolField("m_bStatic", v->m_bStatic);
      w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    out.MaybeFlush();
  }
  w.EndArray();
  w.EndObject();
  // The closing brace gets a newline; the text stays pending until the caller flushes or finishes
  // the buffer.
  out.Text() += '\n';
}

}  // namespace qs::cli
