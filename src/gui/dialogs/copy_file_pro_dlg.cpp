#include "dialogs/copy_file_pro_dlg.h"

#include "base/gui_text.h"
#include "core/generator/page_writer.h"

namespace qs::gui {

namespace {
CCopyFileThread::StatusObserver& Observer() {
  static CCopyFileThread::StatusObserver observer;
  return observer;
}
}  // namespace

// ---- CCopyFileThread ----

CCopyFileThread::CCopyFileThread(CCopyFileProDlg* dialog) : m_pDialog(dialog) {}

CCopyFileThread::~CCopyFileThread() {
  // Stop and wait here, while the object is whole: the run's end is
  // reported through this object's signal.
  m_worker.Cancel();
  m_worker.Join();
}

bool CCopyFileThread::Start() {
  if (!m_pWorkSpace) return false;
  GenerationOptions options;
  options.projectDir = m_strProjectDir;
  options.language = m_nLanguage;
  options.rebuild = m_bRebuild;
  options.imageFormat = m_nImageFormat;
  return m_worker.Start(*m_pWorkSpace, options, this,
                        [this](const GenerationResult&) { emit runFinished(); });
}

void CCopyFileThread::SetText(const std::string& text) {
  if (const StatusObserver& observer = Observer()) observer(text);
  emit statusText(FromProject(text));
}

void CCopyFileThread::SetStatusObserver(StatusObserver observer) { Observer() = std::move(observer); }

// ---- CCopyFileProDlg ----

CCopyFileProDlg::CCopyFileProDlg(const std::string& projectDir, bool rebuild, CWorkSpaceObj& ws, int language,
                                 QWidget* parent)
    : CAnimatedProgressDlg(parent),
      m_strProjectDir(projectDir),
      m_strOutputFolder(projectDir + OutputFolderFor(language)),
      m_bRebuild(rebuild),
      m_pWorkSpace(&ws),
      m_nLanguage(language) {
  setObjectName(QStringLiteral("dialog152"));
  AddStatusLine(QStringLiteral("Please wait..."));
}

CCopyFileProDlg::~CCopyFileProDlg() {
  // The worker ends before the dialog it reports to.
  m_pThread.reset();
}

void CCopyFileProDlg::OnFirstShow() {
  auto thread = std::make_unique<CCopyFileThread>(this);
  thread->m_strProjectDir = m_strProjectDir;
  thread->m_pWorkSpace = m_pWorkSpace;
  thread->m_nLanguage = m_nLanguage;
  thread->m_bRebuild = m_bRebuild;
  thread->m_nImageFormat = m_nImageFormat;
  connect(thread.get(), &CCopyFileThread::statusText, this, &CCopyFileProDlg::OnStatusText,
          Qt::QueuedConnection);
  connect(thread.get(), &CCopyFileThread::runFinished, this, &CCopyFileProDlg::OnWorkerFinished,
          Qt::QueuedConnection);
  // The animation plays from before the first status text on.
  PlayAnimation(true);
  if (!thread->Start()) {
    // Without a worker the dialog stays until Esc.
    PlayAnimation(false);
    OnStatusText(QStringLiteral("无法开始生成页面。"));
    return;
  }
  m_bStarted = true;
  m_pThread = std::move(thread);
}

void CCopyFileProDlg::OnStatusText(const QString& text) {
  if (!m_bFinished) SetStatusLine(text);
}

void CCopyFileProDlg::OnWorkerFinished() {
  if (!m_bFinished) Finish(m_bCancelled ? QDialog::Rejected : QDialog::Accepted);
}

void CCopyFileProDlg::reject() {
  if (m_bFinished) return;
  m_bCancelled = true;
  if (m_pThread && m_pThread->IsRunning()) {
    // The run stops before its next page; its end closes the dialog.
    m_pThread->Cancel();
    return;
  }
  Finish(QDialog::Rejected);
}

void CCopyFileProDlg::Finish(int code) {
  m_bFinished = true;
  if (m_pThread) {
    m_result = m_pThread->Join();
    m_pThread.reset();
  } else {
    m_result.outputFolder = m_strOutputFolder;
    m_result.cancelled = m_bCancelled;
  }
  PlayAnimation(false);
  QDialog::done(code);
}

}  // namespace qs::gui
