// Copying a folder's files into a project folder on a worker thread under a
// modal progress dialog (dialog 165). Existing files are never replaced;
// Cancel (or Esc) stops the copy between two files and files copied until
// then stay.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

#include "core/platform/progress.h"
#include "dialogs/animated_progress_dlg.h"

class QLabel;

namespace qs::gui {

class CAddFolderProressDlg;

// The worker: copies on a thread of its own at low priority and reports the
// file being copied and its end through queued signals.
class CAddFolderThread : public QObject, public StatusText {
  Q_OBJECT
 public:
  explicit CAddFolderThread(CAddFolderProressDlg* dialog = nullptr);
  // Stops a copy still going and waits for it.
  ~CAddFolderThread() override;

  std::string m_strSource;
  std::string m_strTarget;
  int m_bRecurse = 1;
  std::atomic<bool> m_bRunning{false};
  CAddFolderProressDlg* m_pDialog;

  // Starts the thread; false when it cannot be started.
  bool Start();
  // Asks the copy to stop after the file in hand and waits for the thread.
  void Stop();

  // The copy itself (the thread's body): with m_bRecurse the folder tree,
  // otherwise the plain files of the folder. status shows each file's name
  // (may be null). False when something was not copied or it was stopped.
  bool Run(std::stop_token stop, StatusText* status);

  // Called on the worker's thread.
  void SetText(const std::string& text) override;

 Q_SIGNALS:
  void statusText(const QString& text);
  void copyFinished();

 private:
  std::jthread m_thread;
};

class CAddFolderProressDlg : public CAnimatedProgressDlg {
  Q_OBJECT
 public:
  explicit CAddFolderProressDlg(QWidget* parent = nullptr);
  ~CAddFolderProressDlg() override;

  // Set by the caller before the dialog is shown.
  std::string m_strSource;
  std::string m_strTarget;
  int m_bRecurse = 1;

  bool WorkerStarted() const { return m_bStarted; }
  QString StatusLine() const { return windowTitle(); }

  // Cancel and Esc: the worker stops and is discarded, the dialog ends.
  void reject() override;

 protected:
  // Starts the worker.
  void OnFirstShow() override;

 private Q_SLOTS:
  void OnStatusText(const QString& text);
  void OnCopyFinished();

 private:
  std::unique_ptr<CAddFolderThread> m_pThread;
  QLabel* m_staticWait;
  bool m_bStarted = false;
  bool m_bFinished = false;
};

}  // namespace qs::gui
