// The search index of the browser site: a script file the pages load on
// first use (it works from file:// with no server, where fetching JSON does
// not), holding every class and member name and the words of their
// descriptions.
//
// The script calls qsSearchData({...}) with:
//   "c": class names; "p": per class its page when it is not
//        "classes/" + name + ".html" (else "");
//   "m": per member two strings, its name and its kind ("f" function, "v"
//        variable), its class's number and, for the second and later
//        overloads, "." and the number (the anchor's suffix): "GetValue",
//        "f12", "GetValue", "f12.2"; when the anchor on the page is not the
//        one the name gives (SiteAnchor and the suffix), "#" and the anchor
//        follow instead of the suffix;
//   "w": per word of the descriptions the numbers of its symbols (classes
//        first, then members in order), as the differences to the number
//        before in base 36, joined by ",".
// Words are runs of letters and digits (lower case; letters of other
// alphabets than Chinese count) and, for Chinese text,
// every CJK character and every pair of adjacent ones, so that Chinese,
// which is written without blanks, is found by any part of two characters
// or more.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qs {

// Text as a JSON string literal of the site's script files (quotes
// included); UTF-8 stays as it is.
std::string JsonText(std::string_view text);

// The words a description is found by (each once, in first-seen order).
std::vector<std::string> SearchWords(std::string_view utf8);

class SearchIndexBuilder {
 public:
  // Texts are UTF-8. AddClass returns the class's number.
  int AddClass(std::string_view name, std::string_view page, std::string_view description);
  // anchor: the member's anchor on its class page.
  void AddMember(std::string_view name, bool function, int owner, int overload, std::string_view comment,
                 std::string_view anchor);
  // The script file's text.
  std::string Script() const;

 private:
  // symbol: a class's number, or minus a member's number counted from 1.
  void AddWords(std::string_view text, int symbol);

  std::vector<std::string> m_classes;
  std::vector<std::string> m_pages;
  std::vector<std::string> m_members;  // name, kind pairs
  // Word -> symbol numbers, in the order words were first met.
  std::vector<std::pair<std::string, std::vector<int>>> m_words;
  std::unordered_map<std::string, size_t> m_wordAt;
};

}  // namespace qs
