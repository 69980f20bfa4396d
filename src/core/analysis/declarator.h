// Reading of one member declaration by its declarator: the name is the
// declarator's identifier, the parameter list the balanced parenthesis group
// that closes it, and what today's headers add around them (initialisers,
// array bounds, references, function pointers, operator names, trailing
// specifiers such as const, override or = 0, the COM method macros) goes
// where a reader expects it instead of into the name or the parameters.
//
// The text scans know about parentheses, brackets, braces, the angle brackets
// of template arguments and quoted literals: a "," or "=" inside any of them
// does not split the declaration.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qs::analysis {

// One member as its declarator reads: a function (return type, name,
// parameters) or a variable (type, name).
struct DeclaratorReading {
  enum class Kind { None, Variable, Function };
  Kind kind = Kind::None;
  // Several variables declared in one statement ("int m_x, m_y;"): no
  // record, and not a statement that could not be read.
  bool severalDeclarators = false;
  std::string type;  // the return type of a function
  std::string name;
  // The parameters: the text inside the group split at the commas outside
  // any group or literal, each piece trimmed.
  std::vector<std::string_view> params;
};

// Reads a statement whose leading "static"/"virtual" have been taken off and
// whose tabs are blanks. Returns false (kind None) when it is no member
// declaration that can be read: unbalanced groups, two statements, no name.
// The views of the result point into statement.
bool ReadDeclarator(std::string_view statement, DeclaratorReading& out);

// The parameter pieces of a parameter text: split at the commas outside any
// group or literal, each trimmed; a text of blanks only gives one empty
// piece, an empty text none.
void SplitParamsSoundly(std::string_view text, std::vector<std::string_view>& pieces);

// True for a statement without ";" that ends with a parameter list and the
// specifiers that may follow one ("void Draw() override" before an inline
// body).
bool EndsWithSpecifiedParameters(std::string_view statement);

// True when the "{" at brace opens a variable's braced initialiser that
// closes on the same line before the final ";" ("COLORREF m_color{0};",
// "int m_a[2] = {1, 2};"), not a body, an enumeration or a nested type.
bool IsBracedInitialiser(std::string_view statement, int brace);

// A member name a reader sees as a name: an identifier (letters, digits, "_",
// "$" and the bytes of non-ASCII characters, not starting with a digit); for
// functions also a destructor ("~" and an identifier) or an operator name.
bool IsIdentifier(std::string_view name);
bool IsFunctionName(std::string_view name);

// A class name: an identifier, optionally followed by template arguments in
// angle brackets ("wxFoo<bool>").
bool IsClassName(std::string_view name);

// The pure specifier of a function declaration as it is written ("= 0",
// "=0", "PURE"), "" for other declarations.
std::string_view PureSpecifier(std::string_view declaration);

// Position of the group closer that matches the opener at open ("(", "[",
// "{", "<"), skipping literals and nested groups; -1 when it is not closed.
int MatchingClose(std::string_view text, int open);

}  // namespace qs::analysis
