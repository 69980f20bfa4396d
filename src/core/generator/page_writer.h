// What every page writer shares: the page set of a language, the literal
// texts encoded once per run, the page stream that turns "\n" into CR LF,
// the page head and end, and the naming of page files and link targets.
#pragma once

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/chart/image_format.h"
#include "core/model/page_language.h"
#include "core/platform/output_file.h"

namespace qs {

class CWorkSpaceObj;
class RunRecord;
class StatusText;

// The page folder of a stored language code: its language folder
// ("Output_Chs/", "Output_GB5/" or "Output_Eng/") followed by "Htmls/".
std::string OutputFolderFor(int language);

// Literal page texts live in the source as UTF-8; a run encodes each one once
// into the set's code page (GB2312 for the Simplified Chinese and English
// sets, Big5 for the Traditional Chinese set) and keeps the bytes.
class LiteralEncoder {
 public:
  explicit LiteralEncoder(PageLanguage set);
  PageLanguage Set() const { return m_set; }
  // Encoded bytes of a UTF-8 literal (cached by content).
  const std::string& operator()(std::string_view utf8);

 private:
  // Looks texts up by their view, so a lookup allocates nothing.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  PageLanguage m_set;
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> m_cache;
};

// Encodes UTF-8 text into "GB2312" or "BIG5" with iconv; characters without
// a code become "?".
std::string EncodeText(std::string_view utf8, const char* charset);

// Text from the headers (class, base and member names, types, parameters,
// comments, file names, and link targets built from them) on its way into a
// page or help file: written with "&", "<", ">" and '"' as "&amp;", "&lt;",
// "&gt;" and "&quot;", so that a reader's browser shows it as text, in
// element text and attribute values alike. Nothing else changes: the four
// characters are ASCII bytes that never occur as the second byte of a GB2312
// or GBK character, nor of a Big5 one (Big5 second bytes are 0x40-0x7E and
// 0xA1-0xFE), so Chinese text passes through untouched.
struct HtmlText {
  std::string_view text;
};
inline HtmlText Html(std::string_view text) { return {text}; }
// The escaped text as a string.
std::string HtmlEscape(std::string_view text);

// A page file being written: buffered, every "\n" reaches the file as CR LF.
// The page goes through an OutputFile, so it replaces the old page only when
// complete; a stream dropped before Close leaves the old page as it was.
class PageStream {
 public:
  PageStream() = default;
  PageStream(const PageStream&) = delete;
  PageStream& operator=(const PageStream&) = delete;

  // Starts the file; false when it cannot be written.
  bool Open(const std::string& path, const OutputOptions& options = {});
  // Writes bytes as held (project data, or literals already encoded).
  PageStream& operator<<(std::string_view bytes);
  PageStream& operator<<(int value);
  // Writes header text escaped (see HtmlText).
  PageStream& operator<<(HtmlText text);
  // Flushes and puts the page in place; false when any write failed.
  bool Close();
  bool IsOpen() const { return m_file.IsOpen(); }
  const OutputFile& File() const { return m_file; }
  // The system's error number of the first failure of Open, a write or Close.
  int Error() const { return m_file.Error(); }

 private:
  OutputFile m_file;
  std::string m_buf;
};

// "cannot write PATH: REASON" and "cannot create folder PATH: REASON", the
// reason told by the system's error number.
std::string WriteFailure(const std::string& path, int error);
std::string FolderFailure(const std::string& path, int error);

// Replaces every "::" by a blank, then every ";" and every "|" by a blank.
std::string FixPageFileName(std::string_view text);

// A class, member or page name as a path component or link target: each "/"
// becomes a blank (a name must never lead into another folder), and a name
// that is exactly "." or ".." becomes "_" or "__". An operator whose symbol
// begins with "/" or "|" has them spelt "_div" and "_or" ("operator_div=").
// A name longer than kMaxPathNameBytes is cut to its first bytes plus "~"
// and 16 hex digits of a hash of the whole name, so that with an extension
// it is still a valid file name. Visible texts keep the name as held.
inline constexpr size_t kMaxPathNameBytes = 240;
std::string PathName(std::string_view name);

// A file path as a link target in a page or help file: each "#", "%" and "?"
// of a name is written as "%23", "%25" and "%3F", so that a browser and the
// help compiler take it as part of the name, not as the start of a fragment,
// an escape or a query. Blanks stay as they are, as in the fixed folder
// names ("Member Functions"), which both read as written. None of the three
// is the second byte of a GB2312 or Big5 character.
std::string LinkPath(std::string_view path);

// Page head: "<html>" ... "<body>" with the set's charset and the title (the
// project title as held, or a name from the headers escaped).
void WritePageHead(PageStream& out, LiteralEncoder& lit, std::string_view title);
void WritePageHead(PageStream& out, LiteralEncoder& lit, HtmlText title);
// Page end of class pages, the index page and the chart page.
void WritePageEnd(PageStream& out);
// Page end of member pages (a bare line feed first).
void WriteMemberPageEnd(PageStream& out);

// The set's font wrapper for member navigation lines: F4c for the Simplified
// Chinese set, F2 for the English set.
enum class MemberKind { Function, Variable };
// Member-page navigation line (Simplified Chinese and English sets only;
// nothing for the Traditional Chinese set).
void WriteMemberNavigation(PageStream& out, LiteralEncoder& lit, MemberKind kind, std::string_view className);

// Everything a writer of one run needs: the project, the set's literals, the
// status line and the cancel flag (checked between two pages).
struct GenContext {
  GenContext(CWorkSpaceObj& workspace, PageLanguage set) : ws(workspace), lit(set) {}
  CWorkSpaceObj& ws;
  LiteralEncoder lit;
  StatusText* status = nullptr;
  const std::atomic<bool>* cancel = nullptr;
  // Format of the chart bitmaps, which the pages link to.
  ImageFormat imageFormat = ImageFormat::Bmp;
  // How the run's files are written (below the project folder, unsynced,
  // equal files kept) and where they are counted.
  OutputOptions output;
  // The record of the last run and of this one (may be null).
  RunRecord* record = nullptr;
  // Names of the project's classes, for the links of class pages; filled
  // when the run starts (a run changes no class name).
  std::unordered_set<std::string_view> projectClasses;

  PageLanguage Set() const { return lit.Set(); }
  bool Cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
  // Shows a text in the status line (no-op without one).
  void Status(const std::string& text) const;

  // Failures of the run are shown nowhere in the desktop program, but the
  // command line reports them: writers record what could not be written.
  void Fail(const std::string& what) {
    if (failures == 0) firstFailure = what;
    ++failures;
  }
  std::string firstFailure;
  int failures = 0;
  int classPages = 0;  // class pages written by the run
};

}  // namespace qs
