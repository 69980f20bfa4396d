/*
 * Implements the help build command. The project's help defaults are filled, and the six help
 * settings are copied into CGenHelpDlg through a table of member pointers. After OK they are
 * copied back and the project is marked modified. A modal CHelpBuildProDlg then writes the files
 * and hands the project on, using a worker thread. Its results become messages: a list of files
 * that could not be written, or a failure sentence with the tail of the compiler's output as
 * details. A successful compile instead shows a status line. HelpOpenFailureText turns each
 * failure kind into one sentence.
 */
#include "dialogs/help_command_dlg.h"

#include <string.h>

#include <QSettings>
#include <QStringList>

#include "base/frame_services.h"
#include "base/gui_text.h"
#include "base/message_box.h"
#include "core/helpbuild/help_command.h"
#include "core/model/workspace.h"
#include "core/platform/file_system.h"
#include "core/project/project_session.h"
#include "dialogs/gen_help_dlg.h"
#include "dialogs/help_build_pro_dlg.h"
#include "dialogs/project_command_frame.h"

namespace qs::gui {

namespace {

// The help settings as pointers into the project and into the dialog.
struct HelpSetting {
  // One table serves both directions, the project to the dialog and back, so each entry must pair
  // the same setting on both sides.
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
  // Only the tail is kept: a 4000-character output becomes "..." plus its last 1500 characters,
  // 1503 in all; shorter output is only trimmed.
  QString text = FromPath(output).trimmed();
  constexpr qsizetype kTail = 1500;
  if (text.size() > kTail) text = QStringLiteral("...") + text.right(kTail);
  return text;
}

// The compile time-out the user set (0: the default for the project's size).
std::chrono::seconds StoredCompileTimeout(FrameServices& frame) {
  // The stored text is parsed by ParseHelpCompileTimeout, and the result becomes the worker's
  // compile limit.
  return ParseHelpCompileTimeout(
      frame.Settings().value(QString::fromLatin1(kHelpCompileTimeoutKey)).toString().toStdString());
}

}  // namespace

QString HelpOpenFailureText(const HelpOpenResult& opened) {
  const QString project = FromPath(opened.projectPath);
  const QString compiler = QString::fromLatin1(kHelpCompiler);
  switch (opened.failure) {
    // The message names the package to install and where the already written project file lies.
    case HelpCompileFailure::CompilerMissing:
      return QStringLiteral("没有安装帮助编译程序 %1，它包含在 Debian 软件包 %2 中。帮助工程文件已写出：\n%3")
          .arg(compiler, QString::fromLatin1(kHelpCompilerPackage), project);
    case HelpCompileFailure::NotStarted:
      return QStringLiteral("无法启动帮助编译程序 %1。").arg(compiler);
    case HelpCompileFailure::ExitCode: {
      // One sentence: what was not made, and why; an earlier compiled file
      // is left as it was.
      const QString chm = FromPath(KtExtFileSystem::FileNameOf(opened.chmPath));
      QString reason;
      // Only one reason is given, in this order: a missing page, then an ending signal, then the
      // exit code.
      if (!opened.missingPage.empty())
        reason = QStringLiteral("找不到页面 %1").arg(FromPath(opened.missingPage));
      else if (opened.signal != 0)
        reason = QStringLiteral("帮助编译程序被信号 %1（%2）结束")
                     .arg(opened.signal)
                     .arg(QString::fromLocal8Bit(::strsignal(opened.signal)));
      else
        reason = QStringLiteral("帮助编译程序出错退出（退出代码 %1）").arg(opened.exitCode);
      // "Kept" is claimed only when a compiled file path is known and a file still exists there.
      const bool kept = !opened.chmPath.empty() && IsExistingFile(opened.chmPath);
      return QStringLiteral("帮助文件 %1 没有编译成：%2%3。")
          .arg(chm.isEmpty() ? project : chm, reason,
               kept ? QStringLiteral("，原有的帮助文件保持不变") : QString());
    }
    case HelpCompileFailure::NothingWritten:
      return QStringLiteral("帮助编译程序没有为 %1 写出编译后的文件。").arg(project);
    case HelpCompileFailure::TimedOut:
      return QStringLiteral("帮助编译程序在 %1 秒内没有编译完 %2，已被结束。")
          .arg(opened.timeout.count())
          .arg(project);
    case HelpCompileFailure::Cancelled:
      return QStringLiteral("帮助文件的编译已停止，帮助编译程序已被结束。帮助工程文件保留在：\n%1")
          .arg(project);
    // None, like any value not listed, falls through to the result's own message.
    case HelpCompileFailure::None:
      break;
  }
  return FromUtf8(opened.message);
}

bool RunGenerateHelpCommand(QWidget* owner) {
  const ProjectCommandFrame context = CurrentProjectCommandFrame(owner);
  // Without an open project, nothing is changed and the command reports false.
  if (!context) return false;
  ProjectSession& session = *context.session;
  CWorkSpaceObj& ws = session.WorkSpace();

  // Runs before the settings are copied, so the dialog shows what FillHelpDefaults leaves in the
  // project.
  FillHelpDefaults(ws, session.m_strProjectName);
  CGenHelpDlg dlg(session.m_strProjectDir, ws.m_nLanguage, context.owner);
  for (const HelpSetting& s : kSettings) dlg.*s.dialog = ws.*s.project;
  if (dlg.exec() != QDialog::Accepted) return false;

  // The settings reach the project only after OK; a cancelled dialog returns false with ws holding
  // its earlier values.
  for (const HelpSetting& s : kSettings) ws.*s.project = dlg.*s.dialog;
  ws.m_bModified = 1;
  // The files are written and the compiler runs on a worker, behind a
  // modal progress dialog.
  CHelpBuildProDlg progress(ws, session.m_strProjectDir, session.m_strProjectName,
                            StoredCompileTimeout(*context.frame), context.owner);
  // The exit code is not used; the outcome is read from the results the dialog copied when it
  // finished.
  progress.exec();
  const HelpBuildResult& built = progress.Built();
  const HelpOpenResult& opened = progress.Opened();

  // A worker that could not start said so in the progress dialog.
  if (progress.WorkerStarted() && !built.ok) {
    QStringList files;
    for (const auto& file : built.failedFiles) files << FromPath(file.path);
    MessageBox(context.owner, QStringLiteral("下列帮助文件无法写出：\n") + files.join(QLatin1Char('\n')),
               MB_ICONINFORMATION);
  }
  // The status line is set only when opening succeeded and the project was compiled; other
  // successful actions show nothing.
  if (progress.WorkerStarted() && !opened.ok) {
    // What the compiler wrote stays behind the box's details button.
    MessageBoxWithDetails(context.owner, HelpOpenFailureText(opened), CompilerOutputTail(opened.output),
                          MB_ICONINFORMATION);
  } else if (opened.action == HelpOpenAction::Compiled) {
    context.frame->SetPaneText(0, QStringLiteral("已编译 %1").arg(FromPath(opened.chmPath)));
  }
  // Refreshed whatever the outcome, since files may have been written even when something failed.
  context.frame->RefreshOutputView(false);
  // True once the settings were accepted, even when failures were reported above.
  return true;
}

}  // namespace qs::gui
