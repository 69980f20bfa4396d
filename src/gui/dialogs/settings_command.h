// The project settings command (Shift+S): the settings dialog on copies of
// the open project's settings; OK writes them back, marks the project
// modified and, when the page language changed, rebuilds the output view.
#pragma once

class QWidget;

namespace qs {
class CWorkSpaceObj;
}

namespace qs::gui {

class CMainProjectSetDlg;

// The project's settings into the dialog's pages (before it runs).
void LoadProjectSettings(const CWorkSpaceObj& ws, CMainProjectSetDlg& dialog);
// The pages' members back into the project, in the order language, title,
// the six member-kind flags, description, the four chart colours, shadow
// size, shadow flag, the six author fields. Does not touch the modified
// flag.
void StoreProjectSettings(const CMainProjectSetDlg& dialog, CWorkSpaceObj& ws);

// Runs the command on Frame()'s open project. False when no project is open
// or the dialog was cancelled (nothing changed then).
bool RunProjectSettingsCommand(QWidget* owner);

}  // namespace qs::gui
