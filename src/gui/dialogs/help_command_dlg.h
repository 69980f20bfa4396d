// The help build command (F7): asks for the help settings, stores them in
// the project, writes the help project, contents and index files beside the
// pages of the project's language and hands the project file on (to the
// program associated with it, or else to the installed CHM compiler), both
// on a worker behind a progress dialog.
#pragma once

#include <QString>

class QWidget;

namespace qs {
struct HelpOpenResult;
}

namespace qs::gui {

// Runs the command on the project session of Frame(). False, with nothing
// written, when no project is open or the dialog was cancelled; true when
// the help files were written (failures are shown as messages).
bool RunGenerateHelpCommand(QWidget* owner);

// What the user is told when the help project could not be compiled.
QString HelpOpenFailureText(const HelpOpenResult& opened);

}  // namespace qs::gui
