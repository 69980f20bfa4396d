/*
 * Finds the program's help and opens it with the desktop. The help file is preferred when the
 * desktop has a default program for its type; otherwise the HTML index page is used. The default
 * is asked of xdg-mime when it is installed, and is otherwise looked up in the mimeapps.list,
 * defaults.list and mimeinfo.cache files that ListedEntry reads.
 */
#include "app/help_routing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include "base/desktop_open.h"
#include "base/gui_text.h"
#include "base/message_box.h"
#include "core/platform/datafolder.h"

namespace qs::gui {

namespace {

QString DataFolderPath() { return FromPath(DataFolder()); }

// The value of "type=" in the given section of a desktop-style list file
// (mimeapps.list, defaults.list, mimeinfo.cache): its first entry.
QString ListedEntry(const QString& file, const QString& section, const QString& mimeType) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  bool inSection = false;
  // The key must start the trimmed line, lines before any section header never match, and a
  // matching line with no entries does not end the search.
  const QString key = mimeType + QLatin1Char('=');
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine()).trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inSection = line == section;
    } else if (inSection && line.startsWith(key)) {
      const QString first = line.mid(key.size()).split(QLatin1Char(';'), Qt::SkipEmptyParts).value(0);
      if (!first.isEmpty()) return first;
    }
  }
  return QString();
}

// The folders the desktop keeps its lists in, the user's first.
QStringList ConfigFolders() {
  QStringList folders{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
  folders += QString::fromLocal8Bit(qgetenv("XDG_CONFIG_DIRS")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
  // With XDG_CONFIG_DIRS unset or empty only the user's folder is listed, so /etc/xdg is added.
  if (folders.size() == 1) folders << QStringLiteral("/etc/xdg");
  return folders;
}

QStringList ApplicationFolders() {
  QStringList folders;
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    folders << data + QStringLiteral("/applications");
  return folders;
}

}  // namespace

QString ProgramHelpFile() {
  const QString installed = DataFolderPath() + QStringLiteral("Pagelorn.chm");
#if defined(QS_BUILD_HELP_FILE) && defined(QS_SOURCE_RESOURCES)
  // Run from a build: the data folder is the source tree's, the help file
  // is the one the build compiled.
  const QString sourceData = QFileInfo(QStringLiteral(QS_SOURCE_RESOURCES)).canonicalFilePath();
  // canonicalFilePath is empty for a missing path; the isEmpty check keeps a missing source folder
  // from matching a missing data folder.
  if (!QFileInfo(installed).isFile() && !sourceData.isEmpty() &&
      QFileInfo(DataFolderPath()).canonicalFilePath() == sourceData)
    return QStringLiteral(QS_BUILD_HELP_FILE);
#endif
  return installed;
}

QString ProgramHelpIndexPage() { return DataFolderPath() + QStringLiteral("help/index.htm"); }

QString DesktopDefaultFor(const QString& mimeType) {
  // The desktop's own answer where its tool is installed.
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (!xdgMime.isEmpty()) {
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // Waits at most five seconds; a failure or timeout gives no default, and the lists below are
    // not read while the tool is installed.
    if (query.waitForFinished(5000) && query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0)
      return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    return QString();
  }
  // Else the same lists it reads: the defaults, then any program for the type.
  const QString defaults = QStringLiteral("[Default Applications]");
  // mimeapps.list defaults are read before defaults.list and mimeinfo.cache, so an explicit
  // default wins over a program merely able to open the type.
  for (const QString& folder : ConfigFolders() + ApplicationFolders())
    if (QString entry = ListedEntry(folder + QStringLiteral("/mimeapps.list"), defaults, mimeType);
        !entry.isEmpty())
      return entry;
  for (const QString& folder : ApplicationFolders()) {
    for (const auto& [file, section] :
         {std::pair{QStringLiteral("/defaults.list"), defaults},
          std::pair{QStringLiteral("/mimeinfo.cache"), QStringLiteral("[MIME Cache]")}})
      if (QString entry = ListedEntry(folder + file, section, mimeType); !entry.isEmpty()) return entry;
  }
  return QString();
}

bool OpenProgramHelp(QWidget* owner, int command) {
  (void)command;
  const QString chm = ProgramHelpFile();
  const QString index = ProgramHelpIndexPage();
  const bool haveChm = QFileInfo(chm).isFile();
  const bool haveIndex = QFileInfo(index).isFile();
  if (!haveChm && !haveIndex) {
    MessageBox(owner, QStringLiteral("找不到帮助文件：\n%1").arg(chm), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (haveChm) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(chm, QMimeDatabase::MatchExtension);
    bool viewer = false;
    // The type comes from the extension only; its aliases are tried too, stopping at the first
    // with a default program.
    for (const QString& name : QStringList{type.name()} + type.aliases())
      if ((viewer = !DesktopDefaultFor(name).isEmpty())) break;
    // With a default program the help file is opened, falling back to the index page if that
    // fails; without one the index page is used, and the help file is tried anyway only when there
    // is no index page.
    if ((viewer || !haveIndex) && OpenUrlWithDesktop(QUrl::fromLocalFile(chm))) return true;
  }
  if (haveIndex && OpenUrlWithDesktop(QUrl::fromLocalFile(index))) return true;
  MessageBox(owner, QStringLiteral("没有程序能打开帮助文件：\n%1").arg(haveChm ? chm : index),
             MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace qs::gui
