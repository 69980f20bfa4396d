/*
 * Copies a folder's files into a target on a std::jthread while a modal progress dialog waits. On
 * first show the dialog copies source, target and recursion flag into a CAddFolderThread, connects
 * its statusText and copyFinished signals queued, and starts it. The thread body calls Run, clears
 * m_bRunning and emits copyFinished, which closes the dialog Accepted. Cancel instead destroys the
 * worker, whose Stop requests a stop and joins. Each status text becomes the window title.
 */
#include "dialogs/folder_copy_progress_dlg.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QLabel>
#include <system_error>

#include "base/gui_text.h"
#include "core/platform/file_system.h"

namespace qs::gui {

// ---- CAddFolderThread ----

CAddFolderThread::CAddFolderThread(CAddFolderProressDlg* dialog) : m_pDialog(dialog) {}

// Stop joins, so the thread never outlives the object its lambda uses.
CAddFolderThread::~CAddFolderThread() { Stop(); }

bool CAddFolderThread::Start() {
  try {
    // The flag is set before the thread exists, so it already reads true when Start returns; the
    // thread clears it when Run ends.
    m_bRunning = true;
    m_thread = std::jthread([this](std::stop_token stop) {
      // Low priority: the copy gives way to the user interface.
      ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
      Run(stop, this);
      m_bRunning = false;
      Q_EMIT copyFinished();
    });
  } catch (const std::system_error&) {
    m_bRunning = false;
    return false;
  }
  return true;
}

void CAddFolderThread::Stop() {
  // Nothing is joinable when the thread was never started or was already joined, so calling Stop
  // again does nothing.
  if (!m_thread.joinable()) return;
  m_thread.request_stop();
  m_thread.join();
}

bool CAddFolderThread::Run(std::stop_token stop, StatusText* status) {
  // With an empty source or target nothing is copied, but the thread still emits copyFinished and
  // the dialog closes Accepted.
  if (m_strSource.empty() || m_strTarget.empty()) return false;
  // With recursion the whole tree is copied; otherwise only the top-level files that match "*.*"
  // under kFilterPlain.
  if (m_bRecurse) return KtExtFileSystem::CopyFolderTree(status, m_strSource, m_strTarget, stop);
  // Files present in the target are kept; the others are still copied.
  return KtExtFileSystem::CopyFiles(status, KtExtFileSystem::JoinPath(m_strSource, "*.*"), m_strTarget, true,
                                    kFilterPlain, stop);
}

// This runs on the worker's thread, and the queued signal carries the text to the dialog.
void CAddFolderThread::SetText(const std::string& text) { Q_EMIT statusText(FromPath(text)); }

// ---- CAddFolderProressDlg ----

CAddFolderProressDlg::CAddFolderProressDlg(QWidget* parent) : CAnimatedProgressDlg(parent) {
  setObjectName(QStringLiteral("dialog165"));
  m_staticWait = new QLabel(QStringLiteral("Please Wait..."), this);
  m_staticWait->setObjectName(QStringLiteral("static1006"));
  // The label stays hidden because the window title carries the status.
  m_staticWait->hide();
  setWindowTitle(QStringLiteral("Please Wait..."));
}

CAddFolderProressDlg::~CAddFolderProressDlg() {
  // The worker ends before the dialog it reports to.
  m_pThread.reset();
}

void CAddFolderProressDlg::OnFirstShow() {
  auto thread = std::make_unique<CAddFolderThread>(this);
  thread->m_strSource = m_strSource;
  thread->m_strTarget = m_strTarget;
  thread->m_bRecurse = m_bRecurse;
  connect(thread.get(), &CAddFolderThread::statusText, this, &CAddFolderProressDlg::OnStatusText,
          Qt::QueuedConnection);
  connect(thread.get(), &CAddFolderThread::copyFinished, this, &CAddFolderProressDlg::OnCopyFinished,
          Qt::QueuedConnection);
  PlayAnimation(true);
  if (!thread->Start()) {
    // Without a worker nothing is copied; the dialog waits for Cancel.
    PlayAnimation(false);
    return;
  }
  m_bStarted = true;
  m_pThread = std::move(thread);
}

void CAddFolderProressDlg::OnStatusText(const QString& text) {
  if (!m_bFinished) setWindowTitle(text);
}

void CAddFolderProressDlg::OnCopyFinished() {
  if (m_bFinished) return;
  m_bFinished = true;
  // copyFinished is the last thing the thread does, so this reset's join returns almost at once.
  m_pThread.reset();
  PlayAnimation(false);
  QDialog::done(QDialog::Accepted);
}

void CAddFolderProressDlg::reject() {
  if (m_bFinished) return;
  // This is set before the blocking reset, so a copyFinished queued meanwhile is ignored.
  m_bFinished = true;
  // Stops between two files; the files copied so far stay.
  m_pThread.reset();
  PlayAnimation(false);
  QDialog::reject();
}

}  // namespace qs::gui
