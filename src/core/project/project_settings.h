// Every setting a project file stores, by a readable key: the settings the
// new-project wizard, the settings dialog and the help dialog edit. Used to
// show and change a project's settings without those dialogs.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/model/workspace.h"

namespace qs {

class ComponentRegistry;

enum class SettingKind {
  Text,       // project text (bytes in the project code page)
  FileName,   // a help file name: empty or a plain name inside the output folder
  Language,   // language code
  Number,     // signed decimal
  Flag,       // 0 or 1
  Colour,     // "#RRGGBB"
  Component,  // component library id (0: none)
  Titles,     // the stored window titles (shown only)
};

struct ProjectSetting {
  std::string_view key;
  SettingKind kind;
  std::string_view help;
};

// All settings in the order they are shown.
std::span<const ProjectSetting> ProjectSettings();
const ProjectSetting* FindProjectSetting(std::string_view key);

// The stored value as text: texts as held, numbers in decimal, flags 0 or
// 1, colours "#RRGGBB", window titles one per line.
std::string GetProjectSetting(const CWorkSpaceObj& ws, const ProjectSetting& setting);

// Sets a setting from text (texts already in the project code page). False,
// with the reason in error, for a value of the wrong form, a component the
// registry does not have (message 197) or a setting that is only shown.
bool SetProjectSetting(CWorkSpaceObj& ws, const ComponentRegistry& registry, const ProjectSetting& setting,
                       std::string_view value, std::string& error);

// "chs", "cht", "eng" (any case) or a decimal code.
bool ParseLanguageCode(std::string_view text, int& code);
// "Simplified Chinese", "Traditional Chinese", "English" or "" for others.
std::string_view LanguageName(int code);

// "#RRGGBB" (or "RRGGBB") into a colour value 0x00BBGGRR.
bool ParseColour(std::string_view text, COLORREF& colour);
// "#RRGGBB", or "0xAABBGGRR" for a value with a non-zero top byte.
std::string FormatColour(COLORREF colour);

// "none", a decimal id, or the display name or catalogue file of a registry
// entry (ASCII case ignored).
bool ParseComponent(const ComponentRegistry& registry, std::string_view text, int& id);

}  // namespace qs
