// Reads a written page back as a browser would take its markup: every "<"
// must open a tag of the page texts, text between tags holds no ">" and only
// the entities the writers use, no script tag, and the link targets (href and
// src values, entities decoded) come out whole. Shared by the page tests and
// the page writer's fuzz target.
#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace qs::pagetest {

struct PageCheck {
  std::string error;               // "" when the page reads back cleanly
  std::vector<std::string> links;  // link targets, entities decoded
};

// The entity at the start of text ("&amp;" ...), or "" when it is none the
// writers use.
inline std::string_view EntityAt(std::string_view text) {
  for (std::string_view e : {"&amp;", "&lt;", "&gt;", "&quot;", "&nbsp;"})
    if (text.starts_with(e)) return e;
  return {};
}

inline std::string DecodeEntities(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    std::string_view e = value[i] == '&' ? EntityAt(value.substr(i)) : std::string_view{};
    if (e.empty()) {
      out += value[i];
      continue;
    }
    out += e == "&amp;" ? "&" : e == "&lt;" ? "<" : e == "&gt;" ? ">" : e == "&quot;" ? "\"" : " ";
    i += e.size() - 1;
  }
  return out;
}

inline std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Reads the tag that starts at page[i] (a "<"); on success i is at its ">".
// Returns what is wrong, or "".
inline std::string ReadTag(std::string_view page, size_t& i, const std::set<std::string>& external,
                           std::vector<std::string>& links) {
  ++i;
  if (i >= page.size() || !(std::isalpha(static_cast<unsigned char>(page[i])) || page[i] == '/'))
    return "\"<\" that opens no tag";
  size_t nameEnd = i + 1;
  while (nameEnd < page.size() && std::isalnum(static_cast<unsigned char>(page[nameEnd]))) ++nameEnd;
  if (LowerAscii(page.substr(i, nameEnd - i)) == "script") return "script tag";
  // Attributes: name="value", name=value or a bare name, up to ">".
  i = nameEnd;
  for (;;) {
    while (i < page.size() && std::isspace(static_cast<unsigned char>(page[i]))) ++i;
    if (i >= page.size()) return "tag without \">\"";
    if (page[i] == '>') return "";
    if (page[i] == '<') return "\"<\" inside a tag";
    const size_t attrStart = i;
    while (i < page.size() && page[i] != '=' && page[i] != '>' && page[i] != '<' &&
           !std::isspace(static_cast<unsigned char>(page[i])))
      ++i;
    const std::string attr = LowerAscii(page.substr(attrStart, i - attrStart));
    if (i >= page.size() || page[i] != '=') continue;
    ++i;
    std::string_view value;
    if (i < page.size() && page[i] == '"') {
      const size_t close = page.find('"', i + 1);
      if (close == std::string_view::npos) return "unclosed attribute value";
      value = page.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      const size_t valueStart = i;
      while (i < page.size() && page[i] != '>' && !std::isspace(static_cast<unsigned char>(page[i]))) ++i;
      value = page.substr(valueStart, i - valueStart);
    }
    if (value.find_first_of("<>") != std::string_view::npos) return "markup in a value";
    for (size_t k = value.find('&'); k != std::string_view::npos; k = value.find('&', k + 1))
      if (EntityAt(value.substr(k)).empty()) return "bare \"&\" in a value";
    if ((attr == "href" || attr == "src") && !external.count(std::string(value))) {
      std::string link = DecodeEntities(value);
      if (link.empty() || link.front() == '/') return "link \"" + link + "\" outside the pages";
      links.push_back(std::move(link));
    }
  }
}

// Checks one page; links whose raw value is in external (addresses typed
// into the project) are left out of the links.
inline PageCheck CheckPage(std::string_view page, const std::set<std::string>& external = {}) {
  PageCheck check;
  for (size_t i = 0; i < page.size(); ++i) {
    const size_t at = i;
    if (page[i] == '>')
      check.error = "\">\" in text";
    else if (page[i] == '&' && EntityAt(page.substr(i)).empty())
      check.error = "bare \"&\" in text";
    else if (page[i] == '<')
      check.error = ReadTag(page, i, external, check.links);
    if (!check.error.empty()) {
      check.error += " at byte " + std::to_string(at);
      break;
    }
  }
  return check;
}

// The file a link leads to, as a browser reads it: the fragment ("#...")
// and the query ("?...") cut off, then every "%XX" decoded. "" for a link
// into the page itself.
inline std::string LinkedFile(std::string_view link) {
  link = link.substr(0, link.find_first_of("#?"));
  std::string file;
  for (size_t i = 0; i < link.size(); ++i) {
    if (link[i] == '%' && i + 2 < link.size() && std::isxdigit(static_cast<unsigned char>(link[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(link[i + 2]))) {
      file += static_cast<char>(std::stoi(std::string(link.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      file += link[i];
    }
  }
  return file;
}

// Whether a link names a scheme ("http:", "mailto:"): it leads out of the pages.
inline bool IsExternalLink(std::string_view link) {
  size_t i = 0;
  while (i < link.size() && (std::isalnum(static_cast<unsigned char>(link[i])) || link[i] == '+' ||
                             link[i] == '-' || link[i] == '.'))
    ++i;
  return i > 0 && i < link.size() && link[i] == ':' && std::isalpha(static_cast<unsigned char>(link[0]));
}

// Every page below root (".htm") read back, its links followed: "PAGE ->
// LINK" for each link that reaches no file, "PAGE: ERROR" for a page that
// does not read back cleanly. Links to other sites, and those whose raw value
// is in external (addresses typed into the project), are left alone.
inline std::vector<std::string> BrokenLinks(const std::filesystem::path& root,
                                            const std::set<std::string>& external = {}) {
  namespace fs = std::filesystem;
  std::vector<std::string> broken;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".htm") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string name = fs::relative(e.path(), root).string();
    const PageCheck check = CheckPage(bytes.str(), external);
    if (!check.error.empty()) broken.push_back(name + ": " + check.error);
    for (const std::string& link : check.links) {
      if (IsExternalLink(link)) continue;
      const std::string file = LinkedFile(link);
      if (!file.empty() && !fs::exists(e.path().parent_path() / file)) broken.push_back(name + " -> " + link);
    }
  }
  return broken;
}

}  // namespace qs::pagetest
