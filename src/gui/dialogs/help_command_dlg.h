// The help build command (F7): asks for the help settings, stores them in
// the project, writes the help project, contents and index files beside the
// pages of the project's language and hands the project file on (to the
// program associated with it, or else to the installed CHM compiler).
#pragma once

class QWidget;

namespace qs::gui {

// Runs the command on the project session of Frame(). False, with nothing
// written, when no project is open or the dialog was cancelled; true when
// the help files were written (failures are shown as messages).
bool RunGenerateHelpCommand(QWidget* owner);

}  // namespace qs::gui
