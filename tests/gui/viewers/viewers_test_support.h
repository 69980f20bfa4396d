// Shared pieces of the picture view tests: pictures written by the core (a
// patterned bitmap, the sample library's hierarchy chart), a frame fake
// that records the status pane, and the recorded message boxes.
#pragma once

#include <QImage>
#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include "base/frame_services.h"
#include "core/project/project_session.h"

namespace qs::gui::test {

// A width x height picture whose every pixel differs from its neighbours.
QImage PatternImage(int width, int height);
// The first pixel where a and b differ (alpha aside), "" when they are equal.
QString FirstDifference(const QImage& a, const QImage& b);
// Writes image as a 24-bit bitmap with the core's bitmap writer.
bool WriteCoreBmp(const QString& path, const QImage& image);
// The sample library's hierarchy chart, generated once per test run (English
// pages) into a temporary project; "" when the generation failed.
QString SampleChartPath();

// The frame services the picture view reaches.
class FakeFrame : public FrameServices {
 public:
  FakeFrame();
  ~FakeFrame() override;
  ProjectSession& Session() override { return m_session; }
  QSettings& Settings() override { return m_settings; }
  QWidget* MainWindow() override { return &m_window; }
  void RefreshProjectViews() override {}
  void ShowWorkspaceWindow(bool) override {}
  DocumentWindow* OpenDocumentFile(const QString&) override { return nullptr; }
  QList<DocumentWindow*> DocumentWindows() const override { return {}; }
  DocumentWindow* ActiveDocument() const override { return active; }
  void SetPaneText(int pane, const QString& text) override { paneTexts << qMakePair(pane, text); }
  void BeginProgress(const QString&, int, int) override {}
  void SetProgressPos(int) override {}
  void EndProgress() override {}
  void FlashUntilFocused() override {}
  void SetPendingFind(const QString&) override {}
  bool TakePendingFind(QString&) override { return false; }

  DocumentWindow* active = nullptr;
  QList<QPair<int, QString>> paneTexts;

 private:
  QTemporaryDir m_dir;
  ProjectSession m_session;
  QSettings m_settings;
  QWidget m_window;
};

// Records every message box (text, type and caption are all the answerer
// sees: text and type) and answers answer.
class MessageLog {
 public:
  explicit MessageLog(int answer = 1);
  ~MessageLog();
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;
  QStringList texts;
  QList<unsigned> types;
};

}  // namespace qs::gui::test
