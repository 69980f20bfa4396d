// The browser site: a UTF-8 HTML5 rendering of the project for a reader who
// opens it from a folder or an intranet server. Beside the page sets, in
// "Site_Eng/", "Site_Chs/" or "Site_Cht/":
//   index.html        the welcome text and the classes with their summaries
//   hierarchy.html    the hierarchy chart as SVG, zoomable and pannable
//   az.html           every class and member from A to Z
//   classes/C.html    one page per class, its members as sections
//   contents.js       the contents tree every page shows
//   search-index.js   what the search box finds (see search_index.h)
//   site.css, site.js the one stylesheet and script of every page
// Files whose bytes did not change are left alone; class pages of classes
// no longer in the project are removed.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "core/platform/text_encoding.h"

namespace qs {

class CWorkSpaceObj;

// "Site_Eng/", "Site_Chs/" or "Site_Cht/" for a page language code.
std::string SiteFolderFor(int language);

struct SiteOptions {
  std::string projectDir;  // ends in "/"
  int language = 0;        // page language code
  // The code page of headers that are not UTF-8 (an iconv name).
  std::string sourceEncoding = kDefaultSourceEncoding;
  // Where the stylesheet and the script are copied from (ends in "/"):
  // DataFolder() + "site/" unless set.
  std::string resourceFolder;
  const std::atomic<bool>* cancel = nullptr;
};

struct SiteResult {
  std::string folder;     // the site's folder
  std::string indexPage;  // its index.html
  int64_t written = 0;    // files put in place
  int64_t unchanged = 0;  // files left alone, their bytes the same
  int64_t removed = 0;    // pages of classes no longer there
  // The headers of the project's classes by the encoding their text was
  // taken in ("UTF-8", "GB18030", "WINDOWS-1252", ...).
  std::map<std::string, int> headerEncodings;
  int failures = 0;
  std::string firstFailure;
  bool cancelled = false;
  bool Ok() const { return failures == 0 && !cancelled; }
};

// Writes the site of the project. Reorders the class list as the chart
// layout does.
SiteResult WriteSite(CWorkSpaceObj& ws, const SiteOptions& options);

}  // namespace qs
