/*
 * Writes and removes the user's desktop entry and mime package for project files. Register
 * compares each file's wanted text with what is on disk and rewrites only what differs, and
 * Unregister deletes both. Either way, the database tools then run only for the files that really
 * changed, through a replaceable tool runner.
 */
#include "app/desktop_registration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include "base/message_box.h"

namespace qs::gui {

namespace {

// Writes text unless the file holds it already; false when it could not.
bool WriteIfChanged(const QString& path, const QByteArray& text, bool& changed) {
  QFile current(path);
  // Equal content returns success without setting changed, so an unchanged file starts no database
  // update; a file that cannot be read is simply written.
  if (current.open(QIODevice::ReadOnly) && current.readAll() == text) return true;
  current.close();
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QSaveFile file(path);
  // QSaveFile replaces the target only on commit, so a failed write leaves the old file in place;
  // changed is set only after commit succeeds.
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) return false;
  changed = true;
  return true;
}

// Removes a file; false when it is still there.
bool RemoveFile(const QString& path, bool& removed) {
  // QFileInfo::exists follows links, so a dangling symlink reads as missing; the isSymLink check
  // still gets it removed. Nothing there counts as success without setting removed.
  if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return true;
  if (!QFile::remove(path)) return false;
  removed = true;
  return true;
}

void StartToolIfInstalled(const QString& program, const QStringList& arguments) {
  const QString found = QStandardPaths::findExecutable(program);
  // Started detached and not waited for; a missing tool or a failed start is ignored.
  if (!found.isEmpty()) QProcess::startDetached(found, arguments);
}

}  // namespace

QString UserDataHome() {
  const QString env = qEnvironmentVariable("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
  if (!env.isEmpty() && QDir::isAbsolutePath(env)) return QDir::cleanPath(env);
  return QDir::homePath() + QStringLiteral("/.local/share");
}

QString DesktopExecArgument(const QString& arg) {
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  // An empty argument is quoted so that it stays one argument. Example: a$b is quoted and escaped
  // to "a\$b", and the file escaping then doubles the backslash, so the file holds "a\\$b". A
  // percent sign is doubled even unquoted: 50% becomes 50%%.
  bool quote = arg.isEmpty();
  for (QChar c : arg)
    if (reserved.contains(c)) quote = true;
  QString exec;
  if (quote) exec += QLatin1Char('"');
  for (QChar c : arg) {
    if (quote &&
        (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')))
      exec += QLatin1Char('\\');
    exec += c;
    if (c == QLatin1Char('%')) exec += QLatin1Char('%');  // not a field code
  }
  if (quote) exec += QLatin1Char('"');
  // The string escaping of the entry file itself.
  QString text;
  for (QChar c : exec) {
    if (c == QLatin1Char('\\'))
      text += QStringLiteral("\\\\");
    else if (c == QLatin1Char('\n'))
      text += QStringLiteral("\\n");
    else if (c == QLatin1Char('\t'))
      text += QStringLiteral("\\t");
    else if (c == QLatin1Char('\r'))
      text += QStringLiteral("\\r");
    else
      text += c;
  }
  return text;
}

QString DesktopEntryText(const QString& exe) {
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Version=1.0\n"
             "Name=Quillstack\n"
             "GenericName=Documentation Builder\n"
             "Comment=Build HTML reference pages and help projects for C++ class libraries\n"
             "Exec=%1 %f\n"
             "MimeType=%2;\n"
             "Categories=Development;Documentation;\n"
             "Terminal=false\n"
             "StartupNotify=true\n")
      .arg(DesktopExecArgument(exe), QLatin1String(kProjectMimeType));
}

QString MimePackageText() {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "  <mime-type type=\"%1\">\n"
             "    <comment>Quillstack Project Document</comment>\n"
             "    <glob pattern=\"*.qsp\"/>\n"
             "  </mime-type>\n"
             "</mime-info>\n")
      .arg(QLatin1String(kProjectMimeType));
}

RegistrationMessage MessageFor(RegisterResult result) {
  switch (result) {
    case RegisterResult::PathTooLong:
      return {QStringLiteral(
                  "Can not associate path longer than 255 characters\t\nTo associate - Put this file in a "
                  "shorter path on your hard drive and try again\t"),
              QStringLiteral("Error - Path is too long"), MB_OK};
    case RegisterResult::CannotRemove:
      return {QStringLiteral(
                  "Can not recursively delete the registry key\t\n(You may not have permission to WRITE "
                  "into registry)\t\nMission aborted\t"),
              QStringLiteral("Access Violation"), MB_OK | MB_ICONSTOP};
    case RegisterResult::CannotWrite:
      return {QStringLiteral(
                  "Can not gain WRITE accesss to the registry\t\nPlease try to login windows with more "
                  "permissions\t"),
              QStringLiteral("Access Violation"), MB_OK};
    case RegisterResult::Written:
    case RegisterResult::Unchanged:
      break;
  }
  // Success gives an empty text, meaning nothing to show.
  return {};
}

CDesktopRegistration::CDesktopRegistration(QString dataHome)
    : m_strDataHome(std::move(dataHome)), m_runTool(StartToolIfInstalled) {}

QString CDesktopRegistration::DesktopEntryPath() const {
  return m_strDataHome + QStringLiteral("/applications/quillstack.desktop");
}

QString CDesktopRegistration::MimePackagePath() const {
  return m_strDataHome + QStringLiteral("/mime/packages/quillstack-qsp.xml");
}

RegisterResult CDesktopRegistration::Register(const QString& exe) {
  // Length is counted in local 8-bit bytes, not characters: " %1" adds three, so with the limit of
  // 251 a 248-byte path is associated and a 249-byte one is not.
  const QByteArray command = (exe + QStringLiteral(" %1")).toLocal8Bit();
  if (command.size() > kMaxAssociatedCommand) {
    // The old association goes first, as it would point at a path that is
    // not associated any more.
    bool removedDesktop = false, removedMime = false;
    // The && stops at the first failure, so the mime package is not tried when the desktop entry
    // cannot be removed; the databases are still updated for whatever was removed.
    const bool removed =
        RemoveFile(DesktopEntryPath(), removedDesktop) && RemoveFile(MimePackagePath(), removedMime);
    UpdateDatabases(removedDesktop, removedMime);
    return removed ? RegisterResult::PathTooLong : RegisterResult::CannotRemove;
  }
  bool changedMime = false, changedDesktop = false;
  // The mime package goes first; if it fails, the desktop entry is left as it was.
  const bool written = WriteIfChanged(MimePackagePath(), MimePackageText().toUtf8(), changedMime) &&
                       WriteIfChanged(DesktopEntryPath(), DesktopEntryText(exe).toUtf8(), changedDesktop);
  UpdateDatabases(changedDesktop, changedMime);
  if (!written) return RegisterResult::CannotWrite;
  return changedMime || changedDesktop ? RegisterResult::Written : RegisterResult::Unchanged;
}

bool CDesktopRegistration::Unregister() {
  bool removedDesktop = false, removedMime = false;
  // Unlike the too-long case in Register, both removals are attempted even when the first fails.
  const bool desktop = RemoveFile(DesktopEntryPath(), removedDesktop);
  const bool mime = RemoveFile(MimePackagePath(), removedMime);
  UpdateDatabases(removedDesktop, removedMime);
  return desktop && mime;
}

void CDesktopRegistration::UpdateDatabases(bool desktop, bool mime) {
  if (!m_runTool) return;
  if (mime) m_runTool(QStringLiteral("update-mime-database"), {m_strDataHome + QStringLiteral("/mime")});
  if (desktop)
    m_runTool(QStringLiteral("update-desktop-database"), {m_strDataHome + QStringLiteral("/applications")});
}

}  // namespace qs::gui
