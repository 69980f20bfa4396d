#include "app/help_routing.h"

#include <QFileInfo>

#include "app/desktop_open.h"
#include "app/gui_text.h"
#include "app/message_box.h"
#include "core/platform/datafolder.h"

namespace qs::gui {

QString ProgramHelpFile() { return FromPath(DataFolder()) + QStringLiteral("Pagelorn.chm"); }

bool OpenProgramHelp(QWidget* owner, int command) {
  (void)command;
  const QString file = ProgramHelpFile();
  if (!QFileInfo(file).isFile()) {
    MessageBox(owner, QStringLiteral("Cannot find the help file:\n%1").arg(file), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (OpenUrlWithDesktop(QUrl::fromLocalFile(file))) return true;
  MessageBox(owner, QStringLiteral("No program is set to open the help file:\n%1").arg(file),
             MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace qs::gui
