#include "dialogs/output_command.h"

#include <QApplication>
#include <QSettings>
#include <QUrl>

#include "base/desktop_open.h"
#include "base/frame_services.h"
#include "base/gui_text.h"
#include "base/message_box.h"
#include "core/model/workspace.h"
#include "core/project/project_session.h"
#include "core/site/site_writer.h"
#include "dialogs/copy_file_pro_dlg.h"
#include "dialogs/gen_html_dlg.h"
#include "dialogs/project_command_frame.h"

namespace qs::gui {

namespace {

// The project settings the options dialog shows, as pointers into the
// project and into the dialog, in the dialog's order.
struct AccessFilter {
  int32_t CWorkSpaceObj::*project;
  int32_t GenHtmlDlg::*dialog;
};
constexpr AccessFilter kFilters[] = {
    {&CWorkSpaceObj::m_bShowProtectedFunctions, &GenHtmlDlg::m_bShowProtectedFunctions},
    {&CWorkSpaceObj::m_bShowPublicFunctions, &GenHtmlDlg::m_bShowPublicFunctions},
    {&CWorkSpaceObj::m_bShowPrivateFunctions, &GenHtmlDlg::m_bShowPrivateFunctions},
    {&CWorkSpaceObj::m_bShowProtectedVariables, &GenHtmlDlg::m_bShowProtectedVariables},
    {&CWorkSpaceObj::m_bShowPublicVariables, &GenHtmlDlg::m_bShowPublicVariables},
    {&CWorkSpaceObj::m_bShowPrivateVariables, &GenHtmlDlg::m_bShowPrivateVariables},
};

// What a finished run could not write; the pages written stay.
QString FailureText(const GenerationResult& result) {
  QString text = QStringLiteral("页面的文件没有全部写出：%1").arg(FromPath(result.firstFailure));
  if (result.failures > 1) text += QStringLiteral("（共 %1 处失败）").arg(result.failures);
  return text + QStringLiteral("。");
}

// The browser site instead of the page set: it takes a fraction of a
// second even for a large library, so it runs here under a wait cursor.
// Afterwards the site can be opened in the desktop's browser.
void RunSite(const ProjectCommandFrame& context, ProjectSession& session) {
  CWorkSpaceObj& ws = session.WorkSpace();
  SiteOptions site;
  site.projectDir = session.m_strProjectDir;
  site.language = ws.m_nLanguage;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const SiteResult result = WriteSite(ws, site);
  QApplication::restoreOverrideCursor();
  context.frame->RefreshOutputView(true);
  context.frame->SetPaneText(0, QStringLiteral("网站：%1 个文件：写入 %2 个，未变 %3 个")
                                    .arg(result.written + result.unchanged)
                                    .arg(result.written)
                                    .arg(result.unchanged));
  if (!result.Ok()) {
    QString text = QStringLiteral("网站的文件没有全部写出：%1").arg(FromPath(result.firstFailure));
    if (result.failures > 1) text += QStringLiteral("（共 %1 处失败）").arg(result.failures);
    MessageBox(context.owner, text + QStringLiteral("。"), MB_ICONINFORMATION);
    return;
  }
  const QString question =
      QStringLiteral("网站已写到 %1。\n现在在浏览器中打开它吗？").arg(FromPath(result.indexPage));
  if (MessageBox(context.owner, question, MB_YESNO | MB_ICONQUESTION) == IDYES &&
      !OpenUrlWithDesktop(QUrl::fromLocalFile(FromPath(result.indexPage))))
    MessageBox(context.owner, QStringLiteral("没有程序能打开 %1。").arg(FromPath(result.indexPage)),
               MB_ICONINFORMATION);
}

}  // namespace

bool RunOutputHtmlCommand(QWidget* owner) {
  const ProjectCommandFrame context = CurrentProjectCommandFrame(owner);
  if (!context) return false;
  ProjectSession& session = *context.session;
  CWorkSpaceObj& ws = session.WorkSpace();

  GenHtmlDlg options(context.owner);
  options.m_nLanguage = ws.m_nLanguage;
  options.m_strTitle = ws.m_strTitle;
  for (const AccessFilter& f : kFilters) options.*f.dialog = ws.*f.project;
  options.m_bRebuild = false;
  QSettings& settings = context.frame->Settings();
  const QString imageKey = QString::fromLatin1(kImageFormatKey);
  options.m_bPngImages =
      ImageFormatNamed(settings.value(imageKey).toString().toStdString()) == ImageFormat::Png;
  if (options.exec() != QDialog::Accepted) return false;

  ws.m_nLanguage = options.m_nLanguage;
  ws.m_strTitle = options.m_strTitle;
  for (const AccessFilter& f : kFilters) ws.*f.project = options.*f.dialog;
  ws.m_bModified = 1;
  const ImageFormat imageFormat = options.m_bPngImages ? ImageFormat::Png : ImageFormat::Bmp;
  settings.setValue(imageKey, QString::fromLatin1(ImageFormatName(imageFormat)));

  // The run starts from a fresh analysis, as every run of the command line
  // does, so the pages never depend on what ran or was shown before.
  context.frame->RefreshProjectViews();
  if (options.m_bSite) {
    RunSite(context, session);
    return true;
  }
  CCopyFileProDlg progress(session.m_strProjectDir, options.m_bRebuild, ws, ws.m_nLanguage, context.owner);
  progress.SetImageFormat(imageFormat);
  progress.exec();

  context.frame->RefreshOutputView(true);
  const GenerationResult& result = progress.Result();
  // What the run did, in the message pane once the progress window is gone;
  // a run stopped with Esc says so first.
  if (progress.WorkerStarted()) {
    const QString counts = QString::fromStdString(RunCountsTextChs(result));
    context.frame->SetPaneText(0, result.cancelled ? QStringLiteral("输出已停止：") + counts : counts);
  }
  // A worker that could not start said so in the progress dialog.
  if (progress.WorkerStarted() && !result.cancelled && result.failures > 0)
    MessageBox(context.owner, FailureText(result), MB_ICONINFORMATION);
  return true;
}

}  // namespace qs::gui
