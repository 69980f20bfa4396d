// The program's place on the desktop: a desktop entry that opens files with
// the program and a shared-mime-info type for project files (".qsp"), both in
// the user's data folder. Written at every start (only what changed), removed
// by the --unregister switch.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace qs::gui {

inline constexpr char kProjectMimeType[] = "application/x-quillstack-project";
// The longest program path (with " %1" after it) that is associated.
inline constexpr int kMaxAssociatedCommand = 251;

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
QString UserDataHome();

// The files' contents for a program path.
QString DesktopEntryText(const QString& exe);
QString MimePackageText();
// An argument of a desktop entry's Exec line, quoted as the desktop entry
// rules ask (the string escaping of the file included).
QString DesktopExecArgument(const QString& arg);

enum class RegisterResult {
  Written,       // files written (they were missing or differed)
  Unchanged,     // the files were already as they should be
  PathTooLong,   // program path too long: nothing associated
  CannotRemove,  // an old association could not be removed
  CannotWrite,   // the files could not be written
};

// The message and caption a result shows (empty text: nothing to show) and
// the message-box type bits.
struct RegistrationMessage {
  QString text;
  QString caption;
  unsigned type = 0;
};
RegistrationMessage MessageFor(RegisterResult result);

class CDesktopRegistration {
 public:
  explicit CDesktopRegistration(QString dataHome = UserDataHome());

  QString DesktopEntryPath() const;  // <data>/applications/quillstack.desktop
  QString MimePackagePath() const;   // <data>/mime/packages/quillstack-qsp.xml

  // Runs a desktop database tool on a folder after the files changed. The
  // default starts update-mime-database / update-desktop-database in the
  // background when they are installed and does nothing otherwise.
  using ToolRunner = std::function<void(const QString& program, const QStringList& arguments)>;
  void SetToolRunner(ToolRunner runner) { m_runTool = std::move(runner); }

  // Associates project files with the program at exe. A path whose command
  // (exe + " %1") is longer than kMaxAssociatedCommand loses the old
  // association and gets none.
  RegisterResult Register(const QString& exe);
  // Removes both files; true when neither is left.
  bool Unregister();

 private:
  void UpdateDatabases(bool desktop, bool mime);

  QString m_strDataHome;
  ToolRunner m_runTool;
};

}  // namespace qs::gui
