#include "dialogs/help_command_dlg.h"

#include <QApplication>
#include <QStringList>

#include "app/frame_services.h"
#include "app/gui_text.h"
#include "app/message_box.h"
#include "core/helpbuild/help_command.h"
#include "core/model/workspace.h"
#include "core/project/project_session.h"
#include "dialogs/gen_help_dlg.h"
#include "dialogs/project_command_frame.h"

namespace qs::gui {

namespace {

// The help settings as pointers into the project and into the dialog.
struct HelpSetting {
  std::string CWorkSpaceObj::*project;
  std::string CGenHelpDlg::*dialog;
};
constexpr HelpSetting kSettings[] = {
    {&CWorkSpaceObj::m_strHelpTitle, &CGenHelpDlg::m_strTitle},
    {&CWorkSpaceObj::m_strHelpProjectFile, &CGenHelpDlg::m_strProjectFile},
    {&CWorkSpaceObj::m_strHelpContentsFile, &CGenHelpDlg::m_strContentsFile},
    {&CWorkSpaceObj::m_strHelpIndexFile, &CGenHelpDlg::m_strIndexFile},
    {&CWorkSpaceObj::m_strHelpCompiledFile, &CGenHelpDlg::m_strCompiledFile},
    {&CWorkSpaceObj::m_strHelpDefaultTopic, &CGenHelpDlg::m_strDefaultTopic},
};

// The end of what the help compiler wrote, enough to see why it failed.
QString CompilerOutputTail(const std::string& output) {
  QString text = FromPath(output).trimmed();
  constexpr qsizetype kTail = 1500;
  if (text.size() > kTail) text = QStringLiteral("...") + text.right(kTail);
  return text;
}

class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

bool RunGenerateHelpCommand(QWidget* owner) {
  const ProjectCommandFrame context = CurrentProjectCommandFrame(owner);
  if (!context) return false;
  ProjectSession& session = *context.session;
  CWorkSpaceObj& ws = session.WorkSpace();

  FillHelpDefaults(ws, session.m_strProjectName);
  CGenHelpDlg dlg(session.m_strProjectDir, ws.m_nLanguage, context.owner);
  for (const HelpSetting& s : kSettings) dlg.*s.dialog = ws.*s.project;
  if (dlg.exec() != QDialog::Accepted) return false;

  HelpBuildResult built;
  HelpOpenResult opened;
  {
    WaitCursor wait;
    for (const HelpSetting& s : kSettings) ws.*s.project = dlg.*s.dialog;
    ws.m_bModified = 1;
    built = BuildHelpProject(ws, session.m_strProjectDir, session.m_strProjectName);
    // The project file is handed on even when a file could not be written.
    opened = OpenHelpProject(built.projectFile);
  }

  if (!built.ok) {
    QStringList files;
    for (const std::string& file : built.failedFiles) files << FromPath(file);
    MessageBox(context.owner,
               QStringLiteral("These help files could not be written:\n") + files.join(QLatin1Char('\n')),
               MB_ICONINFORMATION);
  }
  if (!opened.ok) {
    QString text = FromUtf8(opened.message);
    if (opened.action == HelpOpenAction::CompileFailed && !opened.output.empty())
      text += QStringLiteral("\n\n") + CompilerOutputTail(opened.output);
    MessageBox(context.owner, text, MB_ICONINFORMATION);
  } else if (opened.action == HelpOpenAction::Compiled) {
    context.frame->SetPaneText(0, QStringLiteral("Compiled %1").arg(FromPath(opened.chmPath)));
  }
  context.frame->RefreshOutputView(false);
  return true;
}

}  // namespace qs::gui
