#include "core/generator/page_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/platform/cstr.h"
#include "core/platform/progress.h"
#include "core/platform/text_encoding.h"

namespace qs {

namespace {

// Pages are written in pieces of this size; a page is rarely larger.
constexpr size_t kPageBufferSize = 64 * 1024;

const char* CharsetOf(PageLanguage set) { return set == PageLanguage::Cht ? "BIG5" : "GB2312"; }

// The entity of one of the four characters HtmlText escapes.
std::string_view HtmlEntity(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    default:
      return "&quot;";
  }
}

// Hands the escaped text to put in pieces: runs of plain bytes and entities.
template <class Put>
void PutEscaped(std::string_view text, Put put) {
  for (;;) {
    const size_t special = text.find_first_of("&<>\"");
    put(text.substr(0, special));
    if (special == std::string_view::npos) return;
    put(HtmlEntity(text[special]));
    text.remove_prefix(special + 1);
  }
}

}  // namespace

std::string OutputFolderFor(int language) {
  return std::string(LanguageFolder(PageLanguageOf(language))) + "Htmls/";
}

// ---- literal encoding -------------------------------------------------------

std::string EncodeText(std::string_view utf8, const char* charset) {
  // ASCII is the same bytes in both code pages: an English page's literals
  // need no converter at all.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(utf8);
  // A character without a code (or a broken sequence): one "?" for it.
  std::string out;
  if (ConvertText(utf8, charset, "UTF-8", out, [](std::string_view rest, std::string& text) {
        text += '?';
        return Utf8Length(static_cast<unsigned char>(rest.front()));
      }))
    return out;
  // No converter: keep ASCII, mark everything else as lost.
  for (size_t i = 0; i < utf8.size(); i += Utf8Length(static_cast<unsigned char>(utf8[i])))
    out += static_cast<unsigned char>(utf8[i]) < 0x80 ? utf8[i] : '?';
  return out;
}

LiteralEncoder::LiteralEncoder(PageLanguage set) : m_set(set) {}

const std::string& LiteralEncoder::operator()(std::string_view utf8) {
  auto it = m_cache.find(utf8);
  if (it != m_cache.end()) return it->second;
  std::string bytes = EncodeText(utf8, CharsetOf(m_set));
  return m_cache.emplace(std::string(utf8), std::move(bytes)).first->second;
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  PutEscaped(text, [&out](std::string_view piece) { out += piece; });
  return out;
}

// ---- page stream ------------------------------------------------------------

std::string WriteFailure(const std::string& path, int error) {
  return "cannot write " + path + ": " + OutputErrorText(error);
}

std::string FolderFailure(const std::string& path, int error) {
  return "cannot create folder " + path + ": " + OutputErrorText(error);
}

bool PageStream::Open(const std::string& path, const OutputOptions& options) {
  m_buf.clear();
  if (!m_file.Open(path, options)) return false;
  m_buf.reserve(kPageBufferSize + 2);
  return true;
}

PageStream& PageStream::operator<<(std::string_view bytes) {
  if (!m_file.IsOpen()) return *this;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t nl = bytes.find('\n', start);
    size_t end = nl == std::string_view::npos ? bytes.size() : nl;
    m_buf.append(bytes.data() + start, end - start);
    if (nl != std::string_view::npos) {
      m_buf += "\r\n";
      end = nl + 1;
    }
    start = end;
    if (m_buf.size() >= kPageBufferSize) {
      m_file.Write(m_buf);
      m_buf.clear();
    }
  }
  return *this;
}

PageStream& PageStream::operator<<(HtmlText html) {
  PutEscaped(html.text, [this](std::string_view piece) { *this << piece; });
  return *this;
}

PageStream& PageStream::operator<<(int value) { return *this << std::string_view(std::to_string(value)); }

bool PageStream::Close() {
  if (!m_file.IsOpen()) return false;
  m_file.Write(m_buf);
  m_buf.clear();
  return m_file.Commit();
}

// ---- names ------------------------------------------------------------------

std::string FixPageFileName(std::string_view text) {
  std::string s(text);
  cs::Replace(s, "::", " ");
  cs::Replace(s, ';', ' ');
  cs::Replace(s, '|', ' ');
  return s;
}

std::string PathName(std::string_view name) {
  if (name == ".") return "_";
  if (name == "..") return "__";
  std::string s(name);
  // Operators whose symbol holds "/" or "|" spell them out: the blanks
  // below would make operator/= and operator|= one file, "operator =",
  // which the help compiler does not find either.
  if (s.size() > 8 && s.starts_with("operator") && (s[8] == '/' || s[8] == '|')) {
    cs::Replace(s, "/", "_div");
    cs::Replace(s, "|", "_or");
  }
  cs::Replace(s, '/', ' ');
  if (s.size() > kMaxPathNameBytes) {
    // Too long for a file name once ".htm" or the temporary file's marks are
    // added: the name is cut and told apart from others cut alike by a hash
    // of the whole name, so it stays the same from run to run. The cut never
    // splits a character of two or more bytes.
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) hash = (hash ^ c) * 1099511628211ull;
    size_t keep = kMaxPathNameBytes - 17;
    while (keep > 0 && static_cast<unsigned char>(s[keep - 1]) >= 0x80) --keep;
    char suffix[18];
    std::snprintf(suffix, sizeof suffix, "~%016llx", static_cast<unsigned long long>(hash));
    s.resize(keep);
    s += suffix;
  }
  return s;
}

std::string LinkPath(std::string_view path) {
  std::string s;
  s.reserve(path.size());
  for (char c : path) {
    if (c == '#')
      s += "%23";
    else if (c == '%')
      s += "%25";
    else if (c == '?')
      s += "%3F";
    else
      s += c;
  }
  return s;
}

// ---- page skeleton ----------------------------------------------------------

namespace {

// The head with the title as given: project text as held, header text
// escaped.
template <class Title>
void WriteHead(PageStream& out, LiteralEncoder& lit, const Title& title) {
  const char* charset = "gb2312";
  if (lit.Set() == PageLanguage::Cht) charset = "big5";
  if (lit.Set() == PageLanguage::Eng) charset = "iso-8859-1";
  out << "<html>\n"
      << "\n"
      << "<head>\n"
      << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" << charset << "\">\n"
      << "<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 4.0\">\n"
      << "<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">\n"
      << "<title>" << title << "</title>\n"
      << "</head>\n"
      << "\n"
      << "<body>\n"
      << "\n";
}

}  // namespace

void WritePageHead(PageStream& out, LiteralEncoder& lit, std::string_view title) {
  WriteHead(out, lit, title);
}

void WritePageHead(PageStream& out, LiteralEncoder& lit, HtmlText title) { WriteHead(out, lit, title); }

void WritePageEnd(PageStream& out) { out << " \n</body> \n \n</html> \n"; }

void WriteMemberPageEnd(PageStream& out) { out << "\n</body> \n \n</html> \n"; }

void WriteMemberNavigation(PageStream& out, LiteralEncoder& lit, MemberKind kind,
                           std::string_view className) {
  if (lit.Set() == PageLanguage::Cht) return;
  const std::string& f = lit.Set() == PageLanguage::Chs
                             ? lit("<font face=\"宋体\" size=\"4\">")
                             : lit("<font face=\"verdana,arial,helvetica\" size=\"2\">");
  out << "<P><a href=\"../" << Html(LinkPath(FixPageFileName(PathName(className)))) << ".htm\"><b>" << f;
  if (kind == MemberKind::Variable) {
    out << " " << Html(className) << " Overview </font></b></a><b>|</b><a href=\"../../Index.htm\"><b>" << f
        << " Base Class Members </font></b></a><b> |&nbsp; </b><a href=\"../../Hierarchy_Chart.htm\"><b>" << f
        << " Hierarchy Chart</font></b></a></P>\n";
  } else {
    out << Html(className) << " Overview</font></b></a><b>|</b><a href=\"../../Index.htm\"><b>" << f
        << " Base Class Members</font></b></a><b> |&nbsp; </b><a href=\"../../Hierarchy_Chart.htm\"><b>" << f
        << " Hierarchy Chart </font></b></a></P>\n";
  }
}

void GenContext::Status(const std::string& text) const {
  if (status) status->SetText(text);
}

}  // namespace qs
