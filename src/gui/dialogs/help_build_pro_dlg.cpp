/*
 * Runs one help build on a thread of its own behind a modal progress dialog. On its first show the
 * dialog creates the worker, connects its two signals as queued so the slots run on the dialog's
 * thread, and starts it. The worker writes the project files, hands the project file on under the
 * compile limits, stores both results, clears its running flag and emits runFinished. Finish then
 * joins the thread, copies the results out and closes the dialog. Esc only sets the cancel flag
 * the limits watch while the worker runs, and the dialog waits for runFinished.
 */
#include "dialogs/help_build_pro_dlg.h"

#include "base/gui_text.h"
#include "core/platform/file_system.h"

namespace qs::gui {

// ---- CHelpBuildThread ----

CHelpBuildThread::~CHelpBuildThread() {
  // Stop and wait here, while the object is whole: the end is reported
  // through this object's signal.
  Cancel();
  Join();
}

bool CHelpBuildThread::Start(CWorkSpaceObj& ws, const std::string& projectDir, const std::string& projectName,
                             std::chrono::seconds timeout) {
  // A second start is refused while a run is going or an ended thread is still unjoined; assigning
  // to a joinable std::thread would terminate the program.
  if (m_running.load() || m_thread.joinable()) return false;
  // The flags are set before the thread exists, so IsRunning is already true when Start returns
  // true.
  m_cancel.store(false);
  m_running.store(true);
  try {
    // The strings are captured by copy, but ws is captured by reference, which is why the project
    // must stay untouched until Join.
    m_thread = std::thread([this, &ws, projectDir, projectName, timeout] {
      emit statusText(QStringLiteral("正在写帮助工程文件..."));
      m_built = BuildHelpProject(ws, projectDir, projectName);
      // The project file is handed on even when a file could not be written.
      emit statusText(QStringLiteral("正在编译帮助文件 %1 ...")
                          .arg(FromProject(KtExtFileSystem::FileNameOf(m_built.projectFile))));
      HelpCompileLimits limits;
      limits.timeout = timeout;
      limits.cancel = &m_cancel;
      m_opened = OpenHelpProject(m_built.projectFile, limits);
      // Cleared before runFinished is emitted, so an Esc arriving after it takes the direct Finish
      // path instead of waiting for a signal that has already been sent.
      m_running.store(false);
      emit runFinished();
    });
  } catch (const std::system_error&) {
    m_running.store(false);
    return false;
  }
  return true;
}

void CHelpBuildThread::Join() {
  if (m_thread.joinable()) m_thread.join();
}

// ---- CHelpBuildProDlg ----

CHelpBuildProDlg::CHelpBuildProDlg(CWorkSpaceObj& ws, const std::string& projectDir,
                                   const std::string& projectName, std::chrono::seconds timeout,
                                   QWidget* parent)
    : CAnimatedProgressDlg(parent),
      m_pWorkSpace(&ws),
      m_strProjectDir(projectDir),
      m_strProjectName(projectName),
      m_timeout(timeout) {
  setObjectName(QStringLiteral("helpBuildProgress"));
  AddStatusLine(QStringLiteral("请稍候..."));
}

CHelpBuildProDlg::~CHelpBuildProDlg() {
  // The worker ends before the dialog it reports to.
  m_pThread.reset();
}

void CHelpBuildProDlg::OnFirstShow() {
  auto thread = std::make_unique<CHelpBuildThread>();
  // The signals are emitted on the worker's thread, and queuing them lets the slots touch the
  // widgets on the GUI thread.
  connect(thread.get(), &CHelpBuildThread::statusText, this, &CHelpBuildProDlg::OnStatusText,
          Qt::QueuedConnection);
  connect(thread.get(), &CHelpBuildThread::runFinished, this, &CHelpBuildProDlg::OnWorkerFinished,
          Qt::QueuedConnection);
  PlayAnimation(true);
  // The worker stays local until it has started; on failure it is destroyed on return, and its
  // destructor has no thread to wait for.
  if (!thread->Start(*m_pWorkSpace, m_strProjectDir, m_strProjectName, m_timeout)) {
    // Without a worker the dialog stays until Esc.
    PlayAnimation(false);
    SetStatusLine(QStringLiteral("无法开始生成帮助系统。"));
    return;
  }
  m_bStarted = true;
  m_pThread = std::move(thread);
}

void CHelpBuildProDlg::OnStatusText(const QString& text) {
  // Late status texts cannot replace the ending message once the dialog has been cancelled or
  // finished.
  if (!m_bFinished && !m_bCancelled) SetStatusLine(text);
}

void CHelpBuildProDlg::OnWorkerFinished() {
  // The guard keeps Finish to one call; a run that was cancelled closes as Rejected even when the
  // worker completed.
  if (!m_bFinished) Finish(m_bCancelled ? QDialog::Rejected : QDialog::Accepted);
}

void CHelpBuildProDlg::reject() {
  if (m_bFinished) return;
  m_bCancelled = true;
  // While the worker runs, Esc only raises the cancel flag, so the GUI thread is not blocked in a
  // join while the compiler is being ended.
  if (m_pThread && m_pThread->IsRunning()) {
    // The compiler is ended; the worker's end closes the dialog.
    SetStatusLine(QStringLiteral("正在结束帮助编译程序..."));
    m_pThread->Cancel();
    return;
  }
  Finish(QDialog::Rejected);
}

// The results are copied before reset, because the worker object that holds them is destroyed
// there.
void CHelpBuildProDlg::Finish(int code) {
  m_bFinished = true;
  if (m_pThread) {
    m_pThread->Join();
    m_built = m_pThread->Built();
    m_opened = m_pThread->Opened();
    m_pThread.reset();
  }
  PlayAnimation(false);
  QDialog::done(code);
}

}  // namespace qs::gui
