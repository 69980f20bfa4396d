// The recent-projects list: full paths of project files, most recent first,
// kept in the user settings as one value "A;B;" (each entry followed by
// ";"), and the recent-projects menu built from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qs {

class SettingsStore;

// Where the list lives in the user settings: the organization and
// application of the settings file and the key inside it.
inline constexpr std::string_view kSettingsOrganization = "Vantrell Software";
inline constexpr std::string_view kSettingsApplication = "Visual Quillstack";
inline constexpr std::string_view kRecentProjectsKey = "Chinese/IDE3.30/RecentProjects";

using RecentProjectList = std::vector<std::string>;

// Appends the entries of a stored value to list: the value is split at every
// ";", a piece already in the list (exact comparison) is skipped, and so is
// an empty piece.
void ParseRecentProjects(std::string_view value, RecentProjectList& list);
// The stored value: every entry followed by ";".
std::string FormatRecentProjects(const RecentProjectList& list);

// Removes the first entry equal to path; false when there is none.
bool RemoveRecentProject(RecentProjectList& list, const std::string& path);
// Removes the first entry equal to path and puts path at the front. A path
// holding ";" cannot be stored and is left out of the list.
void MoveRecentProjectToFront(RecentProjectList& list, const std::string& path);

// Reads the list from the settings (a missing value leaves it empty).
void LoadRecentProjects(SettingsStore& store, RecentProjectList& list);
// Writes the list; false when the settings could not be written. Another
// program may have stored entries since loaded was read: the stored list is
// read again and merged under the store's lock, so the list written is list,
// then every stored entry that is not in it and was not removed from loaded.
// loaded becomes what was written.
bool SaveRecentProjects(SettingsStore& store, const RecentProjectList& list, RecentProjectList& loaded);

// The recent-projects submenu after its placeholder: one item per entry for
// at most the first four ("&1, path", ids from 33040), or one disabled item
// with message 174 when the list is empty.
inline constexpr int kRecentProjectFirstId = 33040;
inline constexpr size_t kRecentProjectMenuSize = 4;
struct RecentMenuItem {
  int id = 0;
  std::string text;
  bool enabled = false;
};
std::vector<RecentMenuItem> BuildRecentProjectMenu(const RecentProjectList& list);

}  // namespace qs
