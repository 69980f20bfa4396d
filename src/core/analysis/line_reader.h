// Comment-stripping line reader of the header analysis: hands the class and
// member parsers header lines without comments, skipping lines that hold
// nothing else, and keeps the "//" comment text for the next declaration.
#pragma once

#include <string>

#include "core/platform/textfile.h"

namespace qs::analysis {

// Reads the next line that holds code: trimmed, a "//" comment moved into
// comment (marks included), a "/* */" comment removed (a block comment that
// spans lines is joined first and then leaves comment empty). Blank and
// comment-only lines are skipped. eof is 0, or -1 once the file has ended;
// at the end of the file the line is "".
void ReadCleanLine(TextFileReader& file, int& eof, std::string& comment, std::string& line);
std::string ReadCleanLine(TextFileReader& file, int& eof, std::string& comment);

// For text holding an opening "/*": the position of the first "*/" in text.
// When text has none, raw lines of file are appended to it unchanged, without
// separator, until a "*/" appears (joined becomes true). -1 when the file
// ends first. Each search covers only the new bytes plus one byte of overlap.
int FindCommentEnd(TextFileReader& file, std::string& text, bool& joined);

}  // namespace qs::analysis
