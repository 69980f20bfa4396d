// The new-project wizard without its pages: the checks its first two pages
// make before going on, and what Finish hands to the new-project command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/page_language.h"

namespace qs {

class ComponentRegistry;

// The only project type the wizard offers.
inline constexpr int kProjectTypeDefault = 100;

// Everything the wizard collects; the new-project command takes it as it is.
struct NewProjectRequest {
  std::string location;  // the project folder: the location typed + the name
  std::string name;      // project name, file name of the project without ".qsp"
  int type = kProjectTypeDefault;
  std::string title;
  int language = LanguageCode(PageLanguage::Eng);
  int component = 0;               // 0: none, else a component registry id
  std::vector<std::string> files;  // files to add, in list order
  std::string description;
  std::string author;
  std::string department;
  std::string email;
  std::string url;
  std::string company;
  std::string copyright;
};

// A request filled with what the wizard's controls hold when the user
// changes nothing but location and name: title string 185, English, no
// component, the language's default description, and the author block
// texts of the last page. Texts are in the project code page.
NewProjectRequest DefaultNewProjectRequest(int language = LanguageCode(PageLanguage::Eng));

// The description the last page shows for a language (1000, 1001, 1002;
// other codes give ""), in the project code page.
std::string DefaultProjectDescription(int language);

// Outcome of a wizard check: the message to show ("" when the check passed)
// and whether the user stays on the page.
struct WizardCheck {
  bool ok = true;
  std::string_view message;  // message 182, 183 or 184; "" for a silent refusal
};

// The project name check of the first page (name already trimmed): empty
// gives message 182; a character other than an ASCII letter, a digit or "_"
// gives message 183.
WizardCheck CheckProjectName(std::string_view name);

// The location check of the first page: an empty location is refused
// without a message; a project file location + name + "/" + name + ".qsp"
// that exists already gives message 184.
WizardCheck CheckProjectLocation(const std::string& location, const std::string& name);

// Both checks of the first page in the wizard's order.
WizardCheck CheckNewProject(const std::string& location, const std::string& name);

// The project folder the wizard hands on: location + name, joined as texts
// (a location without a trailing "/" runs into the name).
std::string ProjectLocationFor(const std::string& location, const std::string& name);

// The folder the first page proposes (ending in "/"): the current folder,
// or, when that is the open project's folder (projectDir, "" when none is
// open) or below it, the folder holding the open project, so that a new
// project goes beside it rather than into it.
std::string NewProjectLocation(const std::string& currentFolder, const std::string& projectDir);

// The second page's component check: 0 (none) or the id of a registry
// entry; otherwise message 197.
WizardCheck CheckComponent(const ComponentRegistry& registry, int component);

}  // namespace qs
