// The sentence tables of the member pages: the return-type, parameter and
// function-name tables of the function pages and the type table of the
// variable pages, one table per page set. A row is chosen by the first match
// in table order; when none matches the table's default sentence is used.
// Texts are UTF-8 literals, encoded for the set when written.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/generator/page_writer.h"
#include "core/generator/summary_tables.h"

namespace qs {

// Which of the table's two paragraph forms a row uses.
enum class RowWrap : unsigned char { Normal, Alternate };

struct MemberTextRow {
  SummaryTest test;
  std::string_view key;
  // The sentence: before, the value (class name, function name or pointee
  // type of the tested text), after.
  SummaryValue value;
  std::string_view before;
  std::string_view after = {};
  RowWrap wrap = RowWrap::Normal;
  // Lines written after the paragraph, each with the table's line ending.
  std::span<const std::string_view> lines = {};
};

struct MemberTextTable {
  std::span<const MemberTextRow> rows;
  MemberTextRow fallback;                        // the default sentence
  std::string_view open, close;                  // paragraph form of the rows
  std::string_view altOpen = {}, altClose = {};  // form of rows marked Alternate
  std::string_view lineEnd = {};                 // ending of each further line
};

enum class MemberTableKind { ReturnType, Parameter, FunctionName, VariableType };

const MemberTextTable& MemberTable(MemberTableKind kind, PageLanguage set);

// Whether a row's test holds for the tested text.
bool RowMatches(SummaryTest test, std::string_view key, std::string_view text, std::string_view className);

// The first row of the table that the text matches, else the default.
const MemberTextRow& MatchMemberRow(const MemberTextTable& table, std::string_view text,
                                    std::string_view className);

// The pointee of a type text: its part before the last "*", trimmed.
std::string PointeeOf(std::string_view typeText);

// Writes the sentence that the table gives for the text, inside the table's
// paragraph form, followed by the row's further lines. The text and the class
// name come from the headers and are escaped where the sentence holds them.
void WriteMemberSentence(PageStream& out, LiteralEncoder& lit, const MemberTextTable& table,
                         std::string_view text, std::string_view className);

}  // namespace qs
