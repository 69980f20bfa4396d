/*
 * Turns the argument list into a start-up request in one pass: switches set the shell command and
 * plain arguments fill file, printer, driver and port in that order. Afterwards the file name is
 * made absolute, and the printer details are dropped unless the command is print-to.
 */
#include "app/command_line.h"

#include <QFileInfo>

namespace qs::gui {

CCommandLineInfo ParseCommandLine(const QStringList& arguments) {
  CCommandLineInfo info;
  int params = 0;  // plain arguments taken: the file, then printer, driver, port
  bool switches = true;
  for (const QString& arg : arguments) {
    if (switches && arg == QLatin1String("--")) {
      switches = false;
      continue;
    }
    // A lone "-" is not a switch and counts as a plain argument. One or two leading dashes both
    // work, in any case, so "-PRINT" and "--p" match, and a later switch overrides an earlier one.
    if (switches && arg.size() > 1 && arg.startsWith(QLatin1Char('-'))) {
      QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1).toLower();
      if (name == QLatin1String("print") || name == QLatin1String("p"))
        info.m_nShellCommand = CCommandLineInfo::FilePrint;
      else if (name == QLatin1String("print-to") || name == QLatin1String("pt"))
        info.m_nShellCommand = CCommandLineInfo::FilePrintTo;
      else if (name == QLatin1String("unregister") || name == QLatin1String("unregserver"))
        info.m_nShellCommand = CCommandLineInfo::AppUnregister;
      continue;
    }
    switch (params++) {
      case 0:
        info.m_strFileName = arg;
        break;
      case 1:
        info.m_strPrinterName = arg;
        break;
      case 2:
        info.m_strDriverName = arg;
        break;
      case 3:
        info.m_strPortName = arg;
        break;
      default:
        break;
    }
  }
  if (!info.m_strFileName.isEmpty()) {
    // Relative names are taken from the folder the program was started in.
    info.m_strFileName = QFileInfo(info.m_strFileName).absoluteFilePath();
    // Only the default FileNew becomes FileOpen; a print switch given with the file stays.
    if (info.m_nShellCommand == CCommandLineInfo::FileNew) info.m_nShellCommand = CCommandLineInfo::FileOpen;
  }
  if (info.m_nShellCommand != CCommandLineInfo::FilePrintTo) {
    info.m_strPrinterName.clear();
    info.m_strDriverName.clear();
    info.m_strPortName.clear();
  }
  return info;
}

}  // namespace qs::gui
