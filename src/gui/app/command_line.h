// The program's command line: what to do at start-up. A file opens as a
// document (a project file as the project); no file gives an empty editor
// document; switches print a file or remove the desktop registration.
#pragma once

#include <QString>
#include <QStringList>

namespace qs::gui {

struct CCommandLineInfo {
  enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, AppUnregister, FileNothing };
  ShellCommand m_nShellCommand = FileNew;
  QString m_strFileName;
  QString m_strPrinterName;  // --print-to: printer, driver and port
  QString m_strDriverName;
  QString m_strPortName;
};

// Parses the arguments after the program name. Switches (in any position):
// "--print" / "-p" prints the file, "--print-to" / "--pt" prints it to the
// printer named after the file (then driver and port), "--unregister" /
// "--unregserver" removes the desktop registration. Unknown switches are
// ignored. The first other argument is the file; with --print-to the next
// three are printer, driver and port; further arguments are ignored. After
// "--" every argument counts as a file name, so a file named "-x" opens.
CCommandLineInfo ParseCommandLine(const QStringList& arguments);

}  // namespace qs::gui
