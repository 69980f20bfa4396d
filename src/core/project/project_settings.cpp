/*
 * Maps each readable project-setting key to a member of the workspace object and converts its
 * value to and from text. kSettings fixes the keys, kinds and display order, and the kind chooses
 * which accessor template (text, number or colour) turns the key into a member pointer.
 * GetProjectSetting and SetProjectSetting switch on the kind, and the parse and format helpers
 * below convert each kind, with ParseComponent looking names up in the component registry.
 */
#include "core/project/project_settings.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "core/analysis/component_registry.h"
#include "core/platform/cstr.h"
#include "core/project/new_project.h"
#include "core/project/project_files.h"
#include "core/project/project_messages.h"

namespace qs {

namespace {

// The kind of each entry must match the accessor that knows its key: Text and FileName keys are in
// TextOf, Colour keys in ColourOf, and Language, Number, Flag and Component keys in NumberOf. Get
// and Set dereference the returned pointer without a null check.
constexpr ProjectSetting kSettings[] = {
    {"title", SettingKind::Text, "project title: heading of the index page and the chart"},
    {"description", SettingKind::Text, "description under the index page heading"},
    {"language", SettingKind::Language, "page language: chs (1000), cht (1001), eng (1002) or a code"},
    {"author", SettingKind::Text, "author"},
    {"department", SettingKind::Text, "author's department"},
    {"email", SettingKind::Text, "e-mail address on the index page"},
    {"url", SettingKind::Text, "home page address on the index page"},
    {"company", SettingKind::Text, "company on the index page"},
    {"copyright", SettingKind::Text, "copyright statement"},
    {"component", SettingKind::Component, "component library: none, an id or a name of the registry"},
    {"chart-background", SettingKind::Colour, "chart background colour"},
    {"base-class-colour", SettingKind::Colour, "chart colour of base classes"},
    {"derived-class-colour", SettingKind::Colour, "chart colour of derived classes"},
    {"component-class-colour", SettingKind::Colour, "colour of component-library classes"},
    {"shadow", SettingKind::Flag, "draw shadows under chart boxes: 1 or 0"},
    {"shadow-size", SettingKind::Number, "shadow offset in pixels"},
    {"help-title", SettingKind::Text, "help window title"},
    {"help-default-topic", SettingKind::FileName, "default page of the help"},
    {"help-contents", SettingKind::FileName, "contents file (.hhc)"},
    {"help-index", SettingKind::FileName, "index file (.hhk)"},
    {"help-compiled", SettingKind::FileName, "compiled help file (.chm)"},
    {"help-project-file", SettingKind::FileName, "help project file (.hhp)"},
    {"windows", SettingKind::Titles, "window titles stored with the project (shown only)"},
};

// The member behind each key of kSettings (one accessor per kind).
// W is CWorkSpaceObj or const CWorkSpaceObj.
template <class W>
auto TextOf(W& ws, std::string_view key) -> decltype(&ws.m_strTitle) {
  if (key == "title") return &ws.m_strTitle;
  if (key == "description") return &ws.m_strDescription;
  if (key == "author") return &ws.m_strAuthor;
  if (key == "department") return &ws.m_strDepartment;
  if (key == "email") return &ws.m_strEmail;
  if (key == "url") return &ws.m_strHomePage;
  if (key == "company") return &ws.m_strCompany;
  if (key == "copyright") return &ws.m_strCopyright;
  if (key == "help-title") return &ws.m_strHelpTitle;
  if (key == "help-default-topic") return &ws.m_strHelpDefaultTopic;
  if (key == "help-contents") return &ws.m_strHelpContentsFile;
  if (key == "help-index") return &ws.m_strHelpIndexFile;
  if (key == "help-compiled") return &ws.m_strHelpCompiledFile;
  if (key == "help-project-file") return &ws.m_strHelpProjectFile;
  return nullptr;
}

// The members behind the Language, Flag, Number and Component keys; the return type is taken from
// m_nLanguage, so every member returned here must have that same pointer type.
template <class W>
auto NumberOf(W& ws, std::string_view key) -> decltype(&ws.m_nLanguage) {
  if (key == "language") return &ws.m_nLanguage;
  if (key == "component") return &ws.m_nComponentLibrary;
  if (key == "shadow") return &ws.m_bShowShadow;
  if (key == "shadow-size") return &ws.m_nShadowSize;
  return nullptr;
}

template <class W>
auto ColourOf(W& ws, std::string_view key) -> decltype(&ws.m_clrBaseClass) {
  if (key == "chart-background") return &ws.m_clrChartBackground;
  if (key == "base-class-colour") return &ws.m_clrBaseClass;
  if (key == "derived-class-colour") return &ws.m_clrDerivedClass;
  if (key == "component-class-colour") return &ws.m_clrComponentClass;
  return nullptr;
}

// True only when the whole text is a decimal int: empty text, trailing characters ("12x" stops at
// "x"), a leading "+" or blank, or a value out of int range all give false.
bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && p == end;
}

}  // namespace

std::span<const ProjectSetting> ProjectSettings() { return kSettings; }

// Linear search by exact, case-sensitive key; null for an unknown key.
const ProjectSetting* FindProjectSetting(std::string_view key) {
  for (const ProjectSetting& s : kSettings)
    if (s.key == key) return &s;
  return nullptr;
}

std::string GetProjectSetting(const CWorkSpaceObj& ws, const ProjectSetting& setting) {
  switch (setting.kind) {
    case SettingKind::Text:
    case SettingKind::FileName:
      return *TextOf(ws, setting.key);
    case SettingKind::Colour:
      return FormatColour(*ColourOf(ws, setting.key));
    case SettingKind::Titles: {
      std::string text;
      // Each title is followed by a newline and the last newline is dropped: titles A and B give
      // "A\nB", and an empty list gives "".
      for (const auto& title : ws.m_listOpenWindows) text += std::string(title) + "\n";
      if (!text.empty()) text.pop_back();
      return text;
    }
    // Language, Number, Flag and Component all land here and print the stored int in decimal.
    default:
      return std::to_string(*NumberOf(ws, setting.key));
  }
}

bool SetProjectSetting(CWorkSpaceObj& ws, const ComponentRegistry& registry, const ProjectSetting& setting,
                       std::string_view value, std::string& error) {
  // number holds the parsed value of the numeric kinds, which break out of the switch to the one
  // store after it; every other kind returns from inside its case.
  int number = 0;
  switch (setting.kind) {
    case SettingKind::Text:
      *TextOf(ws, setting.key) = value;
      return true;
    case SettingKind::FileName:
      // An empty name is allowed and clears the setting.
      if (!value.empty() && !IsPlainFileName(value)) {
        error = "a file name without \"/\" is needed";
        return false;
      }
      *TextOf(ws, setting.key) = value;
      return true;
    case SettingKind::Colour: {
      COLORREF colour = 0;
      if (!ParseColour(value, colour)) {
        error = "a colour #RRGGBB is needed";
        return false;
      }
      *ColourOf(ws, setting.key) = colour;
      return true;
    }
    case SettingKind::Language:
      if (!ParseLanguageCode(value, number)) {
        error = "chs, cht, eng or a language code is needed";
        return false;
      }
      break;
    case SettingKind::Flag:
      if (value != "0" && value != "1") {
        error = "1 or 0 is needed";
        return false;
      }
      number = value == "1";
      break;
    case SettingKind::Number:
      if (!ParseInt(value, number)) {
        error = "a whole number is needed";
        return false;
      }
      break;
    case SettingKind::Component:
      // The id must both parse and pass the registry's check, so a well-formed decimal id that the
      // registry rejects is refused as well.
      if (!ParseComponent(registry, value, number) || !CheckComponent(registry, number).ok) {
        error = std::string(kMsgChooseComponent);
        return false;
      }
      break;
    case SettingKind::Titles:
      error = "the window titles are stored by the desktop program and cannot be set";
      return false;
  }
  *NumberOf(ws, setting.key) = number;
  return true;
}

bool ParseLanguageCode(std::string_view text, int& code) {
  // Only the three names are compared in lower case; anything else must be a plain decimal code,
  // so "ENG" gives the Eng code but " 1002" fails.
  const std::string lower = cs::MakeLower(text);
  if (lower == "chs")
    code = LanguageCode(PageLanguage::Chs);
  else if (lower == "cht")
    code = LanguageCode(PageLanguage::Cht);
  else if (lower == "eng")
    code = LanguageCode(PageLanguage::Eng);
  else
    return ParseInt(text, code);
  return true;
}

std::string_view LanguageName(int code) {
  // A code with no exact page language gives an empty name; Eng breaks out of the switch to the
  // final return.
  const std::optional<PageLanguage> language = ExactPageLanguage(code);
  if (!language) return {};
  switch (*language) {
    case PageLanguage::Chs:
      return "Simplified Chinese";
    case PageLanguage::Cht:
      return "Traditional Chinese";
    case PageLanguage::Eng:
      break;
  }
  return "English";
}

bool ParseColour(std::string_view text, COLORREF& colour) {
  // The "#" is optional; what remains must be exactly six hex digits, so "#FFF" and "0x12AB" both
  // fail.
  if (cs::StartsWith(text, "#")) text.remove_prefix(1);
  if (text.size() != 6) return false;
  unsigned rgb = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  if (ec != std::errc() || p != text.data() + text.size()) return false;
  // The text reads red, green, blue from the high byte down, while the colour holds red in its low
  // byte, so "#1A2B3C" gives 0x003C2B1A.
  colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  return true;
}

std::string FormatColour(COLORREF colour) {
  char text[16];
  // A colour with a non-zero top byte cannot be written as #RRGGBB without loss, so it is printed
  // whole in hex; otherwise the bytes are printed in reverse, and 0x003C2B1A gives "#1A2B3C".
  if (colour >> 24)
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(colour));
  else
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
  return text;
}

bool ParseComponent(const ComponentRegistry& registry, std::string_view text, int& id) {
  // Tried in order: "none" in any case, then a decimal id, then the first registry entry whose
  // name or catalogue file matches when case is ignored.
  if (cs::MakeLower(text) == "none") {
    id = 0;
    return true;
  }
  if (ParseInt(text, id)) return true;
  const std::string wanted = cs::MakeLower(text);
  for (const CGenMenuObj& entry : registry.m_entries) {
    if (cs::MakeLower(entry.m_strName) == wanted || cs::MakeLower(entry.m_strFile) == wanted) {
      id = entry.m_nID;
      return true;
    }
  }
  return false;
}

}  // namespace qs
