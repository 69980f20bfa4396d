// Shared pieces of the dialog tests: a frame fake that owns a project
// session, a project made from the bundled sample, the recorded message
// boxes and a way to act on a modal dialog once it is up.
#pragma once

#include <QDialog>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/frame_services.h"
#include "common/app_fixture.h"
#include "core/project/project_session.h"

namespace qs::gui::test {

// The frame services a command needs, around a session of its own.
class FakeFrame : public FrameServices {
 public:
  FakeFrame();
  ~FakeFrame() override;

  ProjectSession& Session() override { return m_session; }
  QSettings& Settings() override { return m_settings; }
  QWidget* MainWindow() override { return &m_window; }
  void RefreshProjectViews() override { ++projectRefreshes; }
  void ShowWorkspaceWindow(bool) override {}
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

  // Creates the project Demo (English pages, title "Sketchpad") in a
  // temporary folder and adds the sample's headers to it; the headers are
  // analysed as opening the project does.
  void NewSampleProject();
  // The open project's folder, ending in "/".
  std::string ProjectDir() const { return m_session.m_strProjectDir; }

  int projectRefreshes = 0;
  QList<bool> outputRefreshes;  // showTab of every output view refresh
  QStringList paneTexts;

 private:
  QTemporaryDir m_dir;
  ProjectSession m_session;
  QSettings m_settings;
  QWidget m_window;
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

// A file's bytes ("" when missing).
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace qs::gui::test
