// The progress dialog of a generation run (dialog 152) and its worker. The
// modal dialog starts the worker, shows a looping animation and the run's
// status texts, and closes when the worker is done; Esc stops the run
// between two pages. The worker runs on a thread of its own, so the program
// keeps repainting meanwhile.
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "core/generator/generation_run.h"
#include "core/platform/progress.h"
#include "dialogs/animated_progress_dlg.h"

class QLabel;

namespace qs {
class CWorkSpaceObj;
}

namespace qs::gui {

class CCopyFileProDlg;

// The worker: runs the generation of one language on its own thread at idle
// priority. Status texts and the count of files done arrive from the run's
// threads and reach the dialog through queued signals; the end of the run
// likewise.
class CCopyFileThread : public QObject, public StatusText, public ProgressSink {
  Q_OBJECT
 public:
  explicit CCopyFileThread(CCopyFileProDlg* dialog);
  // Cancels a run still going and waits for it.
  ~CCopyFileThread() override;

  std::string m_strProjectDir;  // ends in "/"
  bool m_bRebuild = false;
  CWorkSpaceObj* m_pWorkSpace = nullptr;
  int m_nLanguage = LanguageCode(PageLanguage::Chs);
  ImageFormat m_nImageFormat = ImageFormat::Bmp;
  CCopyFileProDlg* m_pDialog;

  // False when the thread cannot be started.
  bool Start();
  void Cancel() { m_worker.Cancel(); }
  // Set while the run goes on.
  bool IsRunning() const { return m_worker.Running(); }
  // Waits for the run to end and returns its result.
  GenerationResult Join() { return m_worker.Join(); }

  // Called from the run's threads.
  void SetText(const std::string& text) override;
  void BeginProgress(const std::string& message, int lower, int upper) override;
  void SetProgressPos(int pos) override;
  void EndProgress() override {}

  // Watches every status text on the run's thread before it is passed on
  // (tests hold a run at a chosen point with it). Empty: none.
  using StatusObserver = std::function<void(const std::string& text)>;
  static void SetStatusObserver(StatusObserver observer);

 Q_SIGNALS:
  void statusText(const QString& text);
  // The run counts files: total to do, done so far.
  void filesCounted(int done, int total);
  void runFinished();

 private:
  GenerationWorker m_worker;
  std::atomic<int> m_nTotal{0};
};

class CCopyFileProDlg : public CAnimatedProgressDlg {
  Q_OBJECT
 public:
  // The run writes the pages of language below projectDir (ending in "/");
  // ws must stay untouched until the dialog has closed.
  CCopyFileProDlg(const std::string& projectDir, bool rebuild, CWorkSpaceObj& ws,
                  int language = LanguageCode(PageLanguage::Chs), QWidget* parent = nullptr);
  ~CCopyFileProDlg() override;

  // The file format of the charts (BMP unless set before the dialog is
  // shown).
  void SetImageFormat(ImageFormat format) { m_nImageFormat = format; }

  // The language's page folder the run writes.
  const std::string& OutputFolder() const { return m_strOutputFolder; }
  // Whether the worker could be started, and the run's result once the
  // dialog has closed (cancelled when Esc stopped it).
  bool WorkerStarted() const { return m_bStarted; }
  const GenerationResult& Result() const { return m_result; }
  // Esc: stops the worker and says so; the dialog closes as soon as it has
  // stopped.
  void reject() override;
  // The line above the status texts: what the run is doing, the files done
  // of the files to do, or that it stops.
  QString PhaseLine() const;

 protected:
  // Starts the worker.
  void OnFirstShow() override;

 private Q_SLOTS:
  void OnStatusText(const QString& text);
  void OnFilesCounted(int done, int total);
  void OnWorkerFinished();

 private:
  // Collects the worker's result and ends the dialog with code.
  void Finish(int code);

  std::string m_strProjectDir;
  std::string m_strOutputFolder;
  bool m_bRebuild;
  CWorkSpaceObj* m_pWorkSpace;
  int m_nLanguage;
  ImageFormat m_nImageFormat = ImageFormat::Bmp;
  std::unique_ptr<CCopyFileThread> m_pThread;
  QLabel* m_staticPhase;
  bool m_bCounting = false;
  GenerationResult m_result;
  bool m_bStarted = false;
  bool m_bCancelled = false;
  bool m_bFinished = false;
};

}  // namespace qs::gui
