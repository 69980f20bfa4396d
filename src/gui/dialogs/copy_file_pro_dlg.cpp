/*
 * Runs a page generation for one language on a worker and mirrors its progress in a modal dialog.
 * On first show the dialog builds a CCopyFileThread, copies its own settings into it, connects the
 * worker's three signals queued so the slots run on the dialog's thread, and starts the run.
 * Status texts set the status line and, until files are counted, the phase label; file counts then
 * switch the phase label to a done-of-total text. The run's end, or Esc when no run is going,
 * leads to Finish, which joins the worker, keeps its result and closes the dialog. One
 * process-wide observer sees every status text before it becomes a signal.
 */
#include "dialogs/copy_file_pro_dlg.h"

#include <QLabel>
#include <QLocale>

#include "base/gui_text.h"
#include "core/generator/page_writer.h"
#include "core/platform/file_system.h"

namespace qs::gui {

namespace {
// A function-local static, built on first use and shared by every worker; SetStatusObserver
// replaces it and SetText reads it.
CCopyFileThread::StatusObserver& Observer() {
  static CCopyFileThread::StatusObserver observer;
  return observer;
}

const QString kPreparing = QStringLiteral("正在准备输出...");
const QString kRemoving = QStringLiteral("正在删除上次输出的文件...");
const QString kStopping = QStringLiteral("正在停止输出，已写出的文件保留...");

// Both numbers are formatted by the Chinese locale, so large counts get that locale's digit
// grouping.
QString FilesDoneText(int done, int total) {
  const QLocale numbers(QLocale::Chinese, QLocale::China);
  return QStringLiteral("已完成 %1 / %2 个文件").arg(numbers.toString(done), numbers.toString(total));
}
}  // namespace

// ---- CCopyFileThread ----

CCopyFileThread::CCopyFileThread(CCopyFileProDlg* dialog) : m_pDialog(dialog) {}

CCopyFileThread::~CCopyFileThread() {
  // Stop and wait here, while the object is whole: the run's end is
  // reported through this object's signal.
  m_worker.Cancel();
  // Join blocks until the run has ended, so a runFinished emitted from the run's end still finds
  // this object alive.
  m_worker.Join();
}

bool CCopyFileThread::Start() {
  // Without a workspace nothing starts, and the dialog shows that generation could not begin.
  if (!m_pWorkSpace) return false;
  GenerationOptions options;
  options.projectDir = m_strProjectDir;
  options.language = m_nLanguage;
  options.rebuild = m_bRebuild;
  options.imageFormat = m_nImageFormat;
  // The result passed to the callback is dropped here; the dialog takes it through Join in Finish.
  // This object is handed to the run on both sides of the callback, and it is both a StatusText
  // and a ProgressSink.
  return m_worker.Start(
      *m_pWorkSpace, options, this, [this](const GenerationResult&) { emit runFinished(); }, this);
}

void CCopyFileThread::SetText(const std::string& text) {
  // The observer runs on the run's thread before the signal is emitted, so a test that blocks
  // inside it holds the run at that text.
  if (const StatusObserver& observer = Observer()) observer(text);
  emit statusText(FromProject(text));
}

// Only the upper bound is kept, atomically, because SetProgressPos may read it from another of the
// run's threads.
void CCopyFileThread::BeginProgress(const std::string&, int, int upper) { m_nTotal.store(upper); }

// For example, after BeginProgress with upper 40, SetProgressPos(7) emits filesCounted(7, 40).
void CCopyFileThread::SetProgressPos(int pos) { emit filesCounted(pos, m_nTotal.load()); }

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
  // A rebuild first removes the old output, so its phase label starts with the removing text.
  m_staticPhase = new QLabel(m_bRebuild ? kRemoving : kPreparing, this);
  m_staticPhase->setObjectName(QStringLiteral("staticPhase"));
  AddBelowAnimation(m_staticPhase);
  AddStatusLine(QStringLiteral("Please wait..."));
  // The dialog is made wide enough for the stopping text shown after Esc.
  FitWidthTo(kStopping);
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
  // These signals are emitted on the run's threads; queued connections deliver them to the slots
  // on the dialog's thread.
  connect(thread.get(), &CCopyFileThread::statusText, this, &CCopyFileProDlg::OnStatusText,
          Qt::QueuedConnection);
  connect(thread.get(), &CCopyFileThread::filesCounted, this, &CCopyFileProDlg::OnFilesCounted,
          Qt::QueuedConnection);
  connect(thread.get(), &CCopyFileThread::runFinished, this, &CCopyFileProDlg::OnWorkerFinished,
          Qt::QueuedConnection);
  // The animation plays from before the first status text on.
  PlayAnimation(true);
  // If Start fails, m_bStarted stays false and m_pThread stays null, so a later Esc goes straight
  // to Finish.
  if (!thread->Start()) {
    // Without a worker the dialog stays until Esc.
    PlayAnimation(false);
    OnStatusText(QStringLiteral("无法开始生成页面。"));
    return;
  }
  m_bStarted = true;
  // The worker is kept only after a successful start.
  m_pThread = std::move(thread);
}

void CCopyFileProDlg::OnStatusText(const QString& text) {
  // Texts that arrive after Finish or Esc are dropped, so the stopping text stays on screen.
  if (m_bFinished || m_bCancelled) return;
  SetStatusLine(text);
  // Until the files are counted: removing the old tree, then preparing.
  if (!m_bCounting)
    m_staticPhase->setText(text.startsWith(QLatin1String(kRemovingStatus)) ? kRemoving : kPreparing);
}

void CCopyFileProDlg::OnFilesCounted(int done, int total) {
  if (m_bFinished || m_bCancelled) return;
  // From here on, status texts no longer change the phase label.
  m_bCounting = true;
  ShowProgress(done, total);
  m_staticPhase->setText(FilesDoneText(done, total));
}

QString CCopyFileProDlg::PhaseLine() const { return m_staticPhase->text(); }

void CCopyFileProDlg::OnWorkerFinished() {
  // Esc decides the code: a run that Esc stopped ends Rejected even though its end arrives through
  // runFinished.
  if (!m_bFinished) Finish(m_bCancelled ? QDialog::Rejected : QDialog::Accepted);
}

void CCopyFileProDlg::reject() {
  if (m_bFinished) return;
  m_bCancelled = true;
  // While the run goes on, only cancellation is requested; runFinished then reaches
  // OnWorkerFinished, which calls Finish with Rejected because m_bCancelled is set.
  if (m_pThread && m_pThread->IsRunning()) {
    // The run stops before its next page or file to remove; its end closes
    // the dialog.
    m_staticPhase->setText(kStopping);
    SetStatusLine(kStopping);
    m_pThread->Cancel();
    return;
  }
  // When no run was started, or the run has already ended, the dialog closes at once.
  Finish(QDialog::Rejected);
}

void CCopyFileProDlg::Finish(int code) {
  // This is set first, so queued signals that arrive later are ignored and Finish cannot run
  // twice.
  m_bFinished = true;
  if (m_pThread) {
    // Join returns the run's result. The reset then destroys the worker, whose destructor cancels
    // and joins once more.
    m_result = m_pThread->Join();
    m_pThread.reset();
  } else {
    // Without a worker the result is built here from the output folder and the cancel flag.
    m_result.outputFolder = m_strOutputFolder;
    m_result.cancelled = m_bCancelled;
  }
  PlayAnimation(false);
  QDialog::done(code);
}

}  // namespace qs::gui
