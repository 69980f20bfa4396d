// The stock description sentences of the class page: a member without a
// comment gets the sentence of the first row its name (functions) or type
// (variables) matches. Texts are UTF-8 literals in the English and Simplified
// Chinese sets; a sentence may take one value of the member between its two
// halves.
#pragma once

#include <span>
#include <string_view>

namespace qs {

// What a row compares with the tested text.
enum class SummaryTest {
  BeginsWith,       // the text starts with the key
  Equals,           // the whole text is the key
  EqualsClassName,  // the whole text is the class name (key unused)
  Contains,         // the key occurs anywhere in the text
};

// The value written between the two halves of a sentence.
enum class SummaryValue { None, ClassName, FunctionName, Pointee };

// Paragraph form of a variable sentence.
enum class VariableWrap {
  Lower,          // "<p>", font, text, "</font></p>  \n"
  LowerOneBlank,  // "<p>", font, text, "</font></p> \n"
  Upper,          // "<P>", font, text, "</font></P>  \n"
};

struct SummaryText {
  const char* before;
  const char* after;
};

struct SummaryRow {
  SummaryTest test;
  const char* key;
  SummaryValue value;
  SummaryText eng;
  SummaryText chs;
  VariableWrap wrap;  // variable rows only
};

std::span<const SummaryRow> FunctionSummaryRows();
std::span<const SummaryRow> VariableSummaryRows();

// First row of the table that the text matches, or nullptr.
const SummaryRow* MatchSummaryRow(std::span<const SummaryRow> rows, std::string_view text,
                                  std::string_view className);

}  // namespace qs
