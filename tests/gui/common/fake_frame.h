// A stand-in main frame for the dialog, wizard and settings tests: it owns a
// project session on a temporary folder (its host routes the session's view
// refreshes to the frame, as the program's frame does) and records what the
// dialogs ask of it; the recorded message boxes; file helpers.
#pragma once

#include <QDialog>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "base/frame_services.h"
#include "common/app_fixture.h"
#include "core/project/project_session.h"

namespace qs::gui::test {

class FakeFrame : public FrameServices {
 public:
  FakeFrame();
  ~FakeFrame() override;

  ProjectSession& Session() override { return m_session; }
  QSettings& Settings() override { return m_settings; }
  QWidget* MainWindow() override { return &m_window; }
  void RefreshProjectViews() override {
    m_session.AnalyseProjectHeaders();
    ++projectRefreshes;
  }
  void ShowWorkspaceWindow(bool show) override { workspaceShown << show; }
  void RefreshOutputView(bool showTab) override { outputRefreshes << showTab; }
  DocumentWindow* OpenDocumentFile(const QString&) override { return nullptr; }
  QList<DocumentWindow*> DocumentWindows() const override { return {}; }
  DocumentWindow* ActiveDocument() const override { return nullptr; }
  void SetPaneText(int pane, const QString& text) override {
    if (pane == 0) paneTexts << text;
  }
  void BeginProgress(const QString&, int, int) override {}
  void SetProgressPos(int) override {}
  void EndProgress() override {}
  void FlashUntilFocused() override {}
  void SetPendingFind(const QString&) override {}
  bool TakePendingFind(QString&) override { return false; }

  // The temporary folder, ending in "/".
  std::string Folder() const;
  // Creates the project Demo (English, title "Sketchpad") in the folder.
  void NewProject(const std::string& name = "Demo");
  // The same, with the sample library's headers added and analysed.
  void NewSampleProject();
  // The open project's folder, ending in "/".
  std::string ProjectDir() const { return m_session.m_strProjectDir; }

  int projectRefreshes = 0;
  QList<bool> outputRefreshes;  // showTab of every output view refresh
  QList<bool> workspaceShown;
  QStringList paneTexts;        // texts of the message pane

 private:
  // The session's questions answered by the frame.
  class Host : public ProjectHost {
   public:
    explicit Host(FakeFrame& frame) : m_frame(frame) {}
    void RefreshProjectViews(ProjectSession&) override { m_frame.RefreshProjectViews(); }
    void ShowWorkspaceWindow(bool show) override { m_frame.ShowWorkspaceWindow(show); }

   private:
    FakeFrame& m_frame;
  };

  QTemporaryDir m_dir;
  ProjectSession m_session;
  QSettings m_settings;
  QWidget m_window;
  Host m_host{*this};
};

// Records every message box and answers it with OK (or Yes).
class MessageLog {
 public:
  MessageLog();
  ~MessageLog();
  QStringList texts;
  QList<unsigned> types;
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

// A file's bytes ("" when missing); writing makes the parent folders.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);

}  // namespace qs::gui::test
