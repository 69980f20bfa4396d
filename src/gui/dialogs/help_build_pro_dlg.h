// The progress dialog of the help build command (F7) and its worker. The
// modal dialog starts the worker, which writes the help project, contents
// and index files and then hands the project on (to the program the desktop
// associates with it, or to the CHM compiler); the dialog shows the
// animation and what is being done, and closes when the worker is done. Esc
// ends the compiler with every process it started. The worker runs on a
// thread of its own, so the program keeps repainting meanwhile.
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "core/helpbuild/help_command.h"
#include "dialogs/animated_progress_dlg.h"

namespace qs {
class CWorkSpaceObj;
}

namespace qs::gui {

// The worker: one help build on a thread of its own. Its status texts and
// its end reach the dialog through queued signals.
class CHelpBuildThread : public QObject {
  Q_OBJECT
 public:
  CHelpBuildThread() = default;
  // Cancels a build still going and waits for it.
  ~CHelpBuildThread() override;

  // The project must stay untouched until Join() (the dialog is modal
  // meanwhile). False when the thread cannot be started.
  bool Start(CWorkSpaceObj& ws, const std::string& projectDir, const std::string& projectName,
             std::chrono::seconds timeout);
  // Ends the compiler, if one runs, and its process group.
  void Cancel() { m_cancel.store(true); }
  bool IsRunning() const { return m_running.load(); }
  // Waits for the worker to end.
  void Join();

  const HelpBuildResult& Built() const { return m_built; }
  const HelpOpenResult& Opened() const { return m_opened; }

 Q_SIGNALS:
  void statusText(const QString& text);
  void runFinished();

 private:
  std::thread m_thread;
  std::atomic<bool> m_cancel{false};
  std::atomic<bool> m_running{false};
  HelpBuildResult m_built;
  HelpOpenResult m_opened;
};

class CHelpBuildProDlg : public CAnimatedProgressDlg {
  Q_OBJECT
 public:
  // The build writes the help of the project's language below projectDir
  // (ending in "/"); ws must stay untouched until the dialog has closed. A
  // zero timeout takes the default for the project's size.
  CHelpBuildProDlg(CWorkSpaceObj& ws, const std::string& projectDir, const std::string& projectName,
                   std::chrono::seconds timeout, QWidget* parent = nullptr);
  ~CHelpBuildProDlg() override;

  // Whether the worker could be started, and what it did once the dialog
  // has closed.
  bool WorkerStarted() const { return m_bStarted; }
  const HelpBuildResult& Built() const { return m_built; }
  const HelpOpenResult& Opened() const { return m_opened; }

  // Esc: ends the compiler; the dialog closes as soon as the worker is done.
  void reject() override;

 protected:
  void OnFirstShow() override;

 private Q_SLOTS:
  void OnStatusText(const QString& text);
  void OnWorkerFinished();

 private:
  void Finish(int code);

  CWorkSpaceObj* m_pWorkSpace;
  std::string m_strProjectDir;
  std::string m_strProjectName;
  std::chrono::seconds m_timeout;
  std::unique_ptr<CHelpBuildThread> m_pThread;
  HelpBuildResult m_built;
  HelpOpenResult m_opened;
  bool m_bStarted = false;
  bool m_bCancelled = false;
  bool m_bFinished = false;
};

}  // namespace qs::gui
