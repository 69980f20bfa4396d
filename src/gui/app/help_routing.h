// The program's own help: every help request (the help menu, F1, Shift+F1,
// the tip dialog) opens the user guide. The guide is the compiled help file
// "Pagelorn.chm" of the program's data folder, opened with the desktop's
// viewer for .chm files; where the desktop has none, the guide's HTML pages
// (the data folder's "help/" folder) open in the browser instead.
#pragma once

#include <QString>

#include "base/desktop_open.h"

class QWidget;

namespace qs::gui {

// The compiled help file: the data folder + "Pagelorn.chm", or the one the
// build compiled when the program runs from its build tree with the source
// tree's data folder.
QString ProgramHelpFile();
// The first page of the guide in HTML: the data folder + "help/index.htm".
QString ProgramHelpIndexPage();

// The desktop entry the desktop opens files of a MIME type with ("" when
// none): the user's and the system's mimeapps.list defaults, else any
// program the desktop's cache lists for the type.
QString DesktopDefaultFor(const QString& mimeType);

// Opens the guide as said above; a guide that is missing, or that nothing
// opens, is said in a message box. command is the help command id that
// asked (every command opens the guide at its start).
bool OpenProgramHelp(QWidget* owner, int command = 0);

}  // namespace qs::gui
