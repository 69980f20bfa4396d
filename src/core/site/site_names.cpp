/*
 * Derives every site name from names alone. SiteAnchor escapes a member name byte by byte,
 * MemberAnchors numbers repeats within one class, SiteClassPage builds the page path below
 * classes/, and HrefOf percent-encodes a path for an href. Callers index the result of
 * MemberAnchors by variables first, then functions.
 */
#include "core/site/site_names.h"

#include <unordered_map>

#include "core/generator/page_writer.h"
#include "core/model/records.h"

namespace qs {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

bool IsWordByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string SiteAnchor(std::string_view name) {
  std::string anchor;
  anchor.reserve(name.size() + 8);
  if (name.starts_with('~')) {
    anchor = "dtor-";
    name.remove_prefix(1);
  }
  for (unsigned char c : name) {
    if (IsWordByte(c)) {
      anchor += static_cast<char>(c);
    } else {
      anchor += '-';
      anchor += kHexDigits[c >> 4];
      anchor += kHexDigits[c & 15];
    }
  }
  // An empty name gives "-", so no anchor is ever empty.
  return anchor.empty() ? "-" : anchor;
}

std::vector<std::string> MemberAnchors(const CFileObj& cls) {
  std::vector<std::string> anchors;
  anchors.reserve(cls.m_listVariables.size() + cls.m_listFunctions.size());
  std::unordered_map<std::string, int> seen;
  auto add = [&](std::string_view name) {
    std::string anchor = SiteAnchor(name);
    // Counted per anchor rather than per name, so two names that escape alike are numbered too: a
    // second "Get" becomes "Get.2".
    const int n = ++seen[anchor];
    if (n > 1) anchor += "." + std::to_string(n);
    anchors.push_back(std::move(anchor));
  };
  for (const auto& var : cls.m_listVariables) add(var->m_strName);
  for (const auto& fn : cls.m_listFunctions) add(fn->m_strName);
  return anchors;
}

std::string SiteClassPage(std::string_view className) {
  return "classes/" + FixPageFileName(PathName(className)) + ".html";
}

std::string HrefOf(std::string_view path) {
  std::string href;
  href.reserve(path.size());
  for (unsigned char c : path) {
    // A space becomes "%20", while "/" and other printable ASCII stay as they are.
    if (c <= ' ' || c >= 0x7F || c == '%' || c == '#' || c == '?' || c == '"') {
      href += '%';
      href += kUpperHexDigits[c >> 4];
      href += kUpperHexDigits[c & 15];
    } else {
      href += static_cast<char>(c);
    }
  }
  return href;
}

}  // namespace qs
