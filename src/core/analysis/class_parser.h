// Class declaration parser: finds the lines that begin with the word class,
// gathers each class head up to its "{", makes the class record and hands the
// class body to the member parser.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/records.h"
#include "core/platform/textfile.h"

namespace qs::analysis {

using ClassList = std::vector<std::unique_ptr<CFileObj>>;

// What reading one header found besides its classes.
struct HeaderReadInfo {
  // Statements of class bodies that looked like a member declaration but
  // whose name, read soundly, is not a name (they give no record).
  int unreadStatements = 0;
  // The encoding the header was read in (its byte order mark decides it:
  // TextFileReader::Open).
  TextEncoding encoding = TextEncoding::Bytes;
};

// One header's path and what reading it found, as ParseHeaders reports them.
struct HeaderReading {
  std::string path;
  HeaderReadInfo info;
};

// Scans one header and appends a record for each class declared in it. A file
// that cannot be opened adds nothing and gives false, with errno telling why.
// info, when given, receives what the reading found besides the classes.
bool ParseHeaderFile(ClassList& classes, const std::string& path, HeaderReadInfo* info = nullptr);

// True for a trimmed raw line whose first six bytes are "class " or "class\t".
bool IsClassLine(std::string_view trimmed);

// Cleans a trimmed class line in place: cuts a "//" comment, removes a block
// comment (reading further raw lines of file while it is open) and trims.
void CleanClassLine(TextFileReader& file, std::string& text);

// The class head from a cleaned class line: its text before the last "{", or,
// without a "{", the line followed by the clean lines up to the one holding
// the "{" (that one's text before its last "{"). At the end of the file the
// head is the class line alone.
void GatherClassHead(TextFileReader& file, std::string_view text, std::string& head);

// Makes the record of a class head and appends it to classes; null (nothing
// appended) for a head without a blank or tab after its first byte.
CFileObj* ParseClassLine(ClassList& classes, std::string_view head, std::string_view path);

// Appends the base names of a base list to list (a leading access keyword
// removed) and returns the first one ("" for an empty text).
std::string SplitBaseList(std::string_view text, CStringList& list);

// File name without folder and without the text from its last ".".
std::string FileTitle(std::string_view path);

}  // namespace qs::analysis
