#include "app/help_routing.h"

#include <QDesktopServices>
#include <QFileInfo>

#include "app/gui_text.h"
#include "app/message_box.h"
#include "core/platform/datafolder.h"

namespace qs::gui {

namespace {
UrlOpener& Opener() {
  static UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  return opener;
}
}  // namespace

QString ProgramHelpFile() { return FromPath(DataFolder()) + QStringLiteral("Pagelorn.chm"); }

UrlOpener SetUrlOpener(UrlOpener opener) {
  UrlOpener previous = std::move(Opener());
  Opener() = std::move(opener);
  return previous;
}

bool OpenProgramHelp(QWidget* owner, int command) {
  (void)command;
  const QString file = ProgramHelpFile();
  if (!QFileInfo(file).isFile()) {
    MessageBox(owner, QStringLiteral("Cannot find the help file:\n%1").arg(file), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (Opener() && Opener()(QUrl::fromLocalFile(file))) return true;
  MessageBox(owner, QStringLiteral("No program is set to open the help file:\n%1").arg(file),
             MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace qs::gui
