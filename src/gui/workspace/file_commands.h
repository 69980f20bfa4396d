// Project commands on the project's source files that the main frame binds
// to its menus, and the way the workspace trees reach the frame's own
// commands.
#pragma once

class QWidget;

namespace qs::gui {

// Organise files (32803): the file organiser dialog; when it deleted files
// and a project is open, the headers are analysed again and the class view,
// the hierarchy view and the file view refreshed (not the output view).
// True when files were deleted; false with no project open.
bool RunOrganiseFilesCommand(QWidget* owner);

// Add files from a folder (32809): the add-from-folder dialog, then the
// session's AddFolder with its folder, extensions and subfolder flag (which
// refreshes the project views). False with no project open or on Cancel.
bool RunAddFolderCommand(QWidget* owner);

// Runs a command of the main window by id: the enabled action named
// "cmd<id>" among its children. False when there is none.
bool RunFrameCommand(int id);

}  // namespace qs::gui
