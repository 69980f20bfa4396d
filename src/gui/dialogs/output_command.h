// The output command (F5): asks for the generation options, stores them in
// the project, runs the generation of the chosen language behind the modal
// progress dialog and has the frame rebuild its output view.
#pragma once

class QWidget;

namespace qs::gui {

// Runs the command on the project session of Frame(). False, with nothing
// done, when no project is open or the options dialog was cancelled; true
// when a run took place (also when Esc stopped it).
bool RunOutputHtmlCommand(QWidget* owner);

}  // namespace qs::gui
