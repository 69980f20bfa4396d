/*
 * Keeps the recent-projects list as a vector of paths stored in one ";"-terminated settings value.
 * Parsing and formatting convert between the two forms, and the remove and move helpers edit the
 * vector. SaveRecentProjects merges the vector with what the store holds now, and
 * BuildRecentProjectMenu turns it into menu items.
 */
#include "core/project/recent_projects.h"

#include <algorithm>

#include "core/project/ini_settings.h"
#include "core/project/project_messages.h"

namespace qs {

void ParseRecentProjects(std::string_view value, RecentProjectList& list) {
  size_t start = 0;
  // Example: "A;;B;A" gives A then B, since the empty piece and the repeated A are skipped; a
  // missing final ";" still ends the last piece.
  while (start < value.size()) {
    size_t semicolon = value.find(';', start);
    if (semicolon == std::string_view::npos) semicolon = value.size();
    std::string piece(value.substr(start, semicolon - start));
    // An empty piece ("A;;B;") would be a menu entry that opens nothing.
    if (!piece.empty() && std::find(list.begin(), list.end(), piece) == list.end())
      list.push_back(std::move(piece));
    start = semicolon + 1;
  }
}

std::string FormatRecentProjects(const RecentProjectList& list) {
  std::string value;
  for (const std::string& entry : list) value += entry + ";";
  return value;
}

bool RemoveRecentProject(RecentProjectList& list, const std::string& path) {
  auto it = std::find(list.begin(), list.end(), path);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void MoveRecentProjectToFront(RecentProjectList& list, const std::string& path) {
  RemoveRecentProject(list, path);
  // ";" separates the stored entries: such a path would come back as pieces.
  if (path.empty() || path.find(';') != std::string::npos) return;
  list.insert(list.begin(), path);
}

void LoadRecentProjects(SettingsStore& store, RecentProjectList& list) {
  if (auto value = store.ReadString(std::string(kRecentProjectsKey))) ParseRecentProjects(*value, list);
}

bool SaveRecentProjects(SettingsStore& store, const RecentProjectList& list, RecentProjectList& loaded) {
  RecentProjectList written;
  auto contains = [](const RecentProjectList& l, const std::string& e) {
    return std::find(l.begin(), l.end(), e) != l.end();
  };
  const bool ok =
      store.UpdateString(std::string(kRecentProjectsKey), [&](const std::optional<std::string>& now) {
        RecentProjectList stored;
        if (now) ParseRecentProjects(*now, stored);
        // written is reset from list each time the updater runs, then gets each stored entry not
        // already in it unless this session removed it (in loaded but not in list): loaded {A,B},
        // list {B} and stored {A,B,C} write "B;C;".
        written = list;
        for (std::string& entry : stored)
          if (!contains(written, entry) && !(contains(loaded, entry) && !contains(list, entry)))
            written.push_back(std::move(entry));
        return FormatRecentProjects(written);
      });
  // Only a successful write updates loaded, so after a failed save the session's removals are
  // still applied at the next save.
  if (ok) loaded = std::move(written);
  return ok;
}

std::vector<RecentMenuItem> BuildRecentProjectMenu(const RecentProjectList& list) {
  std::vector<RecentMenuItem> items;
  if (list.empty()) {
    items.push_back({kRecentProjectFirstId, std::string(kMsgNoRecentProjects), false});
    return items;
  }
  for (size_t i = 0; i < list.size() && i < kRecentProjectMenuSize; ++i)
    items.push_back(
        {kRecentProjectFirstId + static_cast<int>(i), "&" + std::to_string(i + 1) + ", " + list[i], true});
  return items;
}

}  // namespace qs
