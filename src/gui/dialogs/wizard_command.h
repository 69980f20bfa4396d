// The new-project command (Ctrl+N): the wizard, then the project session
// creates the project as the command line's "new" does: the open project is
// saved and closed, the folders made, the files copied, the project file
// saved, the headers analysed and the views rebuilt.
#pragma once

#include "core/project/new_project.h"

class QWidget;

namespace qs::gui {

// Runs the wizard modally over owner with the component libraries of
// Frame()'s session. True after Finish, with request filled from the pages;
// false (request unchanged) after Exit.
bool RunNewProjectWizard(QWidget* owner, NewProjectRequest& request);

// The whole command on Frame()'s session: false when the wizard was left
// with Exit or the project file could not be written (said in a message).
bool RunNewProjectCommand(QWidget* owner);

}  // namespace qs::gui
