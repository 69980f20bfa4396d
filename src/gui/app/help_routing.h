// The program's own help: every help request (the help menu, F1, Shift+F1)
// opens the help file "Pagelorn.chm" of the program's data folder with the
// viewer the desktop associates with it.
#pragma once

#include <QString>

#include "app/desktop_open.h"

class QWidget;

namespace qs::gui {

// The help file: the data folder + "Pagelorn.chm".
QString ProgramHelpFile();

// Opens the help file; a missing file, or one no viewer opens, is said in a
// message box. command is the help command id that asked (kept for the
// viewer call, which opens the file the same way for every command).
bool OpenProgramHelp(QWidget* owner, int command = 0);

}  // namespace qs::gui
