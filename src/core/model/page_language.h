// The three page sets a project is written in, and the one mapping from the
// language code the project file stores to a set and its output folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qs {

// The values are the codes the project file stores in m_nLanguage. The file
// keeps any code of 1000 and up as read, so the stored field stays a number
// and these functions read it.
enum class PageLanguage : int32_t {
  Chs = 1000,  // Simplified Chinese, GB2312 pages
  Cht = 1001,  // Traditional Chinese, Big5 pages
  Eng = 1002,  // English
};

constexpr int32_t LanguageCode(PageLanguage language) { return static_cast<int32_t>(language); }

// 0, 1, 2 for Chs, Cht, Eng: the position in tables of three and in the
// language lists of the dialogs.
constexpr int PageLanguageIndex(PageLanguage language) {
  return static_cast<int>(LanguageCode(language) - LanguageCode(PageLanguage::Chs));
}

// The set a stored code writes: 1001 and 1002 their own, every other code
// the Simplified Chinese pages.
constexpr PageLanguage PageLanguageOf(int32_t code) {
  switch (code) {
    case LanguageCode(PageLanguage::Cht):
      return PageLanguage::Cht;
    case LanguageCode(PageLanguage::Eng):
      return PageLanguage::Eng;
    default:
      return PageLanguage::Chs;
  }
}

// The set a code names exactly; nothing for codes outside 1000 to 1002
// (texts that differ by language name no set for them).
constexpr std::optional<PageLanguage> ExactPageLanguage(int32_t code) {
  if (code < LanguageCode(PageLanguage::Chs) || code > LanguageCode(PageLanguage::Eng)) return std::nullopt;
  return static_cast<PageLanguage>(code);
}

// "Output_Chs/", "Output_GB5/" or "Output_Eng/": the language folder below
// the project folder.
constexpr std::string_view LanguageFolder(PageLanguage language) {
  switch (language) {
    case PageLanguage::Cht:
      return "Output_GB5/";
    case PageLanguage::Eng:
      return "Output_Eng/";
    case PageLanguage::Chs:
      break;
  }
  return "Output_Chs/";
}

}  // namespace qs
