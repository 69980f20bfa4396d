/*
 * Implements the new-project wizard's defaults and checks. DefaultNewProjectRequest fills a
 * request with fixed texts and the language's description, converting the UTF-8 ones to the
 * project code page. Each Check function returns a WizardCheck whose message tells the page what
 * to show. CheckNewProject looks at the location only once the name has passed.
 */
#include "core/project/new_project.h"

#include <optional>

#include "core/analysis/component_registry.h"
#include "core/project/project_files.h"
#include "core/project/project_messages.h"
#include "core/project/project_text.h"

namespace qs {

namespace {

std::string InProjectCodePage(std::string_view utf8) {
  std::string text;
  Utf8ToProjectText(utf8, text);
  return text;
}

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string DefaultProjectDescription(int language) {
  // Codes without an exact page language give an empty description. English leaves the switch and
  // gets the text at the end.
  const std::optional<PageLanguage> exact = ExactPageLanguage(language);
  if (!exact) return {};
  switch (*exact) {
    case PageLanguage::Chs:
      return InProjectCodePage(
          "此类库是由我们为开发人员提供的标准参考指南，它不仅包含了类库技术资料，还包含了其他的如示例、文档、"
          "以及技术文章等资料.");
    case PageLanguage::Cht:
      return InProjectCodePage(
          "此類庫是由我們爲開發人員提供的標準參考指南，它不僅包含了類庫技術資料，還包含了其他的如示例、文檔、"
          "以及技術文章等資料.");
    case PageLanguage::Eng:
      break;
  }
  return "This Library is the essential reference for developers, with more than a gigabyte of technical "
         "programming information, including sample code, documentation, technical articles";
}

NewProjectRequest DefaultNewProjectRequest(int language) {
  NewProjectRequest r;
  r.title = InProjectCodePage(kMsgDefaultTitle);
  r.language = language;
  r.description = DefaultProjectDescription(language);
  r.author = "Author Name";
  r.email = "mailto:";
  r.url = "http://";
  r.company = "Author Company Name";
  r.copyright = "(C)Copyright ? 2000,All Rights Reversed";
  return r;
}

WizardCheck CheckProjectName(std::string_view name) {
  if (name.empty()) return {false, kMsgEnterProjectName};
  for (char c : name)
    if (!IsNameCharacter(c)) return {false, kMsgBadProjectName};
  return {};
}

std::string ProjectLocationFor(const std::string& location, const std::string& name) {
  return location + name;
}

std::string NewProjectLocation(const std::string& currentFolder, const std::string& projectDir) {
  std::string folder = currentFolder;
  // Ensures a trailing "/", so a folder can be compared against projectDir.
  if (folder.empty() || folder.back() != '/') folder += '/';
  // A projectDir shorter than 2 characters counts as no open project.
  if (projectDir.size() < 2 || folder.compare(0, projectDir.size(), projectDir) != 0) return folder;
  // The search starts before projectDir's own trailing slash: "/w/p/" gives "/w/".
  const size_t slash = projectDir.rfind('/', projectDir.size() - 2);
  return slash == std::string::npos ? folder : projectDir.substr(0, slash + 1);
}

WizardCheck CheckProjectLocation(const std::string& location, const std::string& name) {
  // An empty location is refused without a message.
  if (location.empty()) return {false, {}};
  const std::string folder = ProjectLocationFor(location, name);
  if (PathExists(folder + "/" + name + std::string(kProjectFileExtension))) return {false, kMsgProjectExists};
  return {};
}

WizardCheck CheckNewProject(const std::string& location, const std::string& name) {
  WizardCheck check = CheckProjectName(name);
  return check.ok ? CheckProjectLocation(location, name) : check;
}

WizardCheck CheckComponent(const ComponentRegistry& registry, int component) {
  // 0 means no component and passes; any other id must match a registry entry.
  if (component == 0) return {};
  for (const CGenMenuObj& entry : registry.m_entries)
    if (entry.m_nID == component) return {};
  return {false, kMsgChooseComponent};
}

}  // namespace qs
