// Directory listing in the one order every part of Quillstack uses: names
// compared byte by byte after mapping ASCII a-z to A-Z, equal upper-cased
// names falling back to the raw bytes. Paths use "/".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qs {

struct DirEntry {
  std::string name;
  bool isFile = false;    // regular file (after following a link)
  bool isFolder = false;  // directory (after following a link)
  bool isHidden = false;  // name starts with "."
  bool isLink = false;    // the entry itself is a symbolic link
};

// Listing order of names.
bool ListingLess(std::string_view a, std::string_view b);

// Entries of a folder without "." and "..", in listing order. A folder that
// cannot be read gives an empty list and false, with errno telling why.
bool ListDirectory(const std::string& folder, std::vector<DirEntry>& entries);

// Plain, visible files of a folder in listing order, as full paths. The
// first form is false, with errno set, when the folder cannot be read.
bool ListPlainFiles(const std::string& folder, std::vector<std::string>& files);
std::vector<std::string> ListPlainFiles(const std::string& folder);

// Joins a folder and a name with one "/" between them.
std::string JoinFolder(std::string_view folder, std::string_view name);

}  // namespace qs
