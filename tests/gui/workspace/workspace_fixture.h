// A stand-in main frame for the workspace tests: it owns the project
// session (answering its questions through the message-box answerer),
// records documents opened, the pending find, the progress display and the
// commands sent to the active document.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/frame_services.h"
#include "base/message_box.h"
#include "core/project/project_session.h"

namespace qs::gui {

class ProjectWorkspaceWnd;

class FakeDocument : public DocumentWindow {
  Q_OBJECT
 public:
  explicit FakeDocument(const QString& path) : m_path(path) {}
  QString FilePath() const override { return m_path; }
  QString Title() const override { return m_path.section('/', -1); }
  bool ExecuteCommand(int id) override {
    commands.append(id);
    return true;
  }
  QList<int> commands;

 private:
  QString m_path;
};

class FakeFrame : public FrameServices, public ProjectHost {
 public:
  FakeFrame();
  ~FakeFrame() override;

  // ---- FrameServices ----
  ProjectSession& Session() override { return m_session; }
  QSettings& Settings() override { return *m_settings; }
  QWidget* MainWindow() override { return &m_main; }
  void RefreshProjectViews() override;
  void ShowWorkspaceWindow(bool) override {}
  DocumentWindow* OpenDocumentFile(const QString& path) override;
  QList<DocumentWindow*> DocumentWindows() const override;
  DocumentWindow* ActiveDocument() const override;
  void SetPaneText(int, const QString&) override {}
  void BeginProgress(const QString& text, int lower, int upper) override;
  void SetProgressPos(int pos) override { progressPositions.append(pos); }
  void EndProgress() override { ++progressEnds; }
  void FlashUntilFocused() override {}
  void SetPendingFind(const QString& text) override {
    pendingFind = text;
    pending = true;
  }
  bool TakePendingFind(QString& text) override {
    text = pendingFind;
    const bool was = pending;
    pending = false;
    return was;
  }

  // ---- ProjectHost ----
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  bool OpenDocumentFile(const std::string& path) override;
  void RefreshProjectViews(ProjectSession& session) override;

  // A new project "Demo" in a fresh folder with the given files copied in;
  // returns the project folder (ending in "/").
  std::string NewProject(const std::vector<std::string>& files, int language = 1002,
                         const std::string& name = "Demo");
  // The sample library's headers and sources.
  static std::vector<std::string> SampleFiles(bool headers, bool sources);
  // Writes a file (folders made as needed).
  static void WriteFile(const std::string& path, const std::string& text);

  ProjectWorkspaceWnd* workspace = nullptr;  // refreshed by RefreshProjectViews
  QStringList opened;                        // paths given to OpenDocumentFile
  QString pendingFind;
  bool pending = false;
  QStringList progressTexts;
  QList<int> progressUppers;
  QList<int> progressPositions;
  int progressEnds = 0;
  int refreshes = 0;
  QTemporaryDir temp;

 private:
  ProjectSession m_session;
  std::unique_ptr<QSettings> m_settings;
  QWidget m_main;
  std::vector<std::unique_ptr<FakeDocument>> m_documents;
};

// Answers message boxes for its lifetime: records each text and type and
// returns answer.
class BoxAnswers {
 public:
  explicit BoxAnswers(int answer = IDOK);
  ~BoxAnswers();
  BoxAnswers(const BoxAnswers&) = delete;
  BoxAnswers& operator=(const BoxAnswers&) = delete;
  void SetAnswer(int answer) { m_answer = answer; }
  QStringList texts;
  QList<unsigned> types;

 private:
  int m_answer;
};

// Runs act on the application's modal dialog once it shows (call before the
// code that runs the dialog with exec()).
void WhenModal(std::function<void(QWidget*)> act);

// Reads a file's bytes ("" when missing).
std::string ReadFile(const std::string& path);

// The first child of parent with that text (null for none); the texts of
// parent's children in order.
QTreeWidgetItem* ChildNamed(QTreeWidgetItem* parent, const QString& text);
QStringList ChildTexts(QTreeWidgetItem* parent);
// Shows a widget at a tree's size; false when it did not get exposed.
bool ShowAndWait(QWidget& widget);
// Double-clicks an item of a shown tree.
void DoubleClickItem(QTreeWidget& tree, QTreeWidgetItem* item);

}  // namespace qs::gui
