// The output command (F5): asks for the generation options, stores them in
// the project (the image format in the program's settings), runs the generation of the chosen language behind
// the modal progress dialog and has the frame rebuild its output view.
#pragma once

class QWidget;

namespace qs::gui {

// The program's setting that keeps the chart format of the last run ("bmp"
// or "png"); a project file has no place for it.
inline constexpr char kImageFormatKey[] = "Output/ImageFormat";

// Runs the command on the project session of Frame(). False, with nothing
// done, when no project is open or the options dialog was cancelled; true
// when a run took place (also when Esc stopped it).
bool RunOutputHtmlCommand(QWidget* owner);

}  // namespace qs::gui
