// A stand-in main frame for the tests of the pieces the program's frame
// holds (dialogs, wizard, settings, workspace trees, editor, picture view):
// it owns a project session on a temporary folder, whose host answers as the
// program's frame does (view refreshes and opened files go to the frame,
// messages and questions to message boxes), and records what the pieces ask
// of it.
#pragma once

#include <QList>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "base/frame_services.h"
#include "common/app_fixture.h"
#include "core/project/project_session.h"

namespace qs::gui {
class ProjectWorkspaceWnd;
}

namespace qs::gui::test {

class FakeFrame : public FrameServices {
 public:
  FakeFrame();
  ~FakeFrame() override;
  FakeFrame(const FakeFrame&) = delete;
  FakeFrame& operator=(const FakeFrame&) = delete;

  ProjectSession& Session() override { return m_session; }
  QSettings& Settings() override { return m_settings; }
  QWidget* MainWindow() override { return &m_window; }
  // Re-analyses the headers and refreshes the workspace window when set.
  void RefreshProjectViews() override;
  void ShowWorkspaceWindow(bool show) override { workspaceShown << show; }
  void RefreshOutputView(bool showTab) override { outputRefreshes << showTab; }
  // Records the path and opens a FakeDocument for it, which becomes the
  // active document.
  DocumentWindow* OpenDocumentFile(const QString& path) override;
  QList<DocumentWindow*> DocumentWindows() const override;
  DocumentWindow* ActiveDocument() const override { return active; }
  void SetPaneText(int pane, const QString& text) override { paneTexts << qMakePair(pane, text); }
  void BeginProgress(const QString& text, int lower, int upper) override;
  void SetProgressPos(int pos) override { progressPositions << pos; }
  void EndProgress() override { ++progressEnds; }
  void FlashUntilFocused() override { ++flashes; }
  void SetPendingFind(const QString& text) override;
  bool TakePendingFind(QString& text) override;

  // The temporary folder, ending in "/".
  std::string Folder() const;
  // Creates the project name (English, title "Sketchpad") in the folder
  // with the files copied in; returns its folder, ending in "/".
  std::string NewProject(const std::string& name = "Demo", const std::vector<std::string>& files = {});
  // The project Demo with the sample library's headers added and analysed.
  void NewSampleProject();
  // The open project's folder, ending in "/".
  std::string ProjectDir() const { return m_session.m_strProjectDir; }

  // The texts a status bar pane was given, in order; the last of them ("" for
  // none).
  QStringList PaneTexts(int pane) const;
  QString PaneText(int pane) const;

  ProjectWorkspaceWnd* workspace = nullptr;  // refreshed with the project views
  DocumentWindow* active = nullptr;          // what ActiveDocument answers
  int projectRefreshes = 0;
  QList<bool> outputRefreshes;  // showTab of every output view refresh
  QList<bool> workspaceShown;
  QList<QPair<int, QString>> paneTexts;  // every pane text set: pane and text
  QStringList opened;                    // paths given to OpenDocumentFile
  QString pendingFind;
  bool pending = false;
  QStringList progressTexts;
  QList<int> progressUppers;
  QList<int> progressPositions;
  int progressEnds = 0;
  int flashes = 0;

 private:
  // The session's host.
  class Host : public ProjectHost {
   public:
    explicit Host(FakeFrame& frame) : m_frame(frame) {}
    void RefreshProjectViews(ProjectSession&) override { m_frame.RefreshProjectViews(); }
    void ShowWorkspaceWindow(bool show) override { m_frame.ShowWorkspaceWindow(show); }
    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    bool OpenDocumentFile(const std::string& path) override;

   private:
    FakeFrame& m_frame;
  };

  QTemporaryDir m_dir;
  ProjectSession m_session;
  QSettings m_settings;
  QWidget m_window;
  Host m_host{*this};
  std::vector<std::unique_ptr<FakeDocument>> m_documents;
};

// Waits for a modal dialog of a type (the shared test fixture's wait).
using ::WhenModal;

// The child widget of that type and object name (the test stops when
// there is none).
template <class T>
T* Find(QWidget* parent, const char* name) {
  T* widget = parent->findChild<T*>(QString::fromLatin1(name));
  if (!widget) qFatal("no widget %s", name);
  return widget;
}

}  // namespace qs::gui::test
