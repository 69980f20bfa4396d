// The editor's tests: the registry of the test classes of this binary, a
// stand-in main frame and small file helpers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSettings>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "base/frame_services.h"
#include "core/project/project_session.h"

using EditorTestFactory = std::function<std::unique_ptr<QObject>()>;
// Built on the first call, so registrar constructors running at static initialization in any file
// can append to it.
std::vector<EditorTestFactory>& EditorTestClasses();

template <class T>
struct RegisterEditorTest {
  // Each static instance appends a factory that makes a new T on every call.
  RegisterEditorTest() {
    EditorTestClasses().push_back([] { return std::make_unique<T>(); });
  }
};

// A main frame that records what the editor asks of it.
class FakeFrame : public qs::gui::FrameServices {
 public:
  explicit FakeFrame(const QString& settingsFile);
  ~FakeFrame() override;

  qs::ProjectSession& Session() override { return m_session; }
  QSettings& Settings() override { return m_settings; }
  QWidget* MainWindow() override { return m_pMainWindow; }
  // Refreshes are only counted, in m_nRefreshes.
  void RefreshProjectViews() override { ++m_nRefreshes; }
  void ShowWorkspaceWindow(bool) override {}
  // The fake opens no windows and lists none.
  qs::gui::DocumentWindow* OpenDocumentFile(const QString&) override { return nullptr; }
  QList<qs::gui::DocumentWindow*> DocumentWindows() const override { return {}; }
  qs::gui::DocumentWindow* ActiveDocument() const override { return m_pActive; }
  void SetPaneText(int pane, const QString& text) override { m_panes[pane] = text; }
  void BeginProgress(const QString&, int, int) override {}
  void SetProgressPos(int) override {}
  void EndProgress() override {}
  void FlashUntilFocused() override { ++m_nFlashes; }
  void SetPendingFind(const QString& text) override {
    m_strPending = text;
    m_bPending = true;
  }
  // Hands back the text of the last SetPendingFind once; later calls return false and leave text
  // untouched until another is set.
  bool TakePendingFind(QString& text) override {
    if (!m_bPending) return false;
    m_bPending = false;
    text = m_strPending;
    return true;
  }

  qs::ProjectSession m_session;
  QSettings m_settings;
  QWidget* m_pMainWindow = nullptr;
  qs::gui::DocumentWindow* m_pActive = nullptr;
  // The last text set for each pane number.
  QMap<int, QString> m_panes;
  int m_nFlashes = 0;
  int m_nRefreshes = 0;
  QString m_strPending;
  bool m_bPending = false;
};

// Installs a FakeFrame as Frame() for the lifetime of the object.
struct ScopedFrame {
  // The constructor installs frame through SetFrame, and the destructor sets nullptr rather than
  // any frame installed before.
  explicit ScopedFrame(const QString& settingsFile);
  ~ScopedFrame();
  FakeFrame frame;
};

QByteArray ReadBytes(const QString& path);
// True only if the file opened and every byte was written; earlier contents are truncated.
bool WriteBytes(const QString& path, const QByteArray& bytes);
