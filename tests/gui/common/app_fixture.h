// Pieces shared by the desktop program's tests: the recorded message boxes,
// the application started as the program starts, with its frame, a
// document window that records what the frame asks of it, sample projects,
// the isolated test run and the wait for a modal dialog.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/frame_services.h"
#include "base/message_box.h"
#include "core/project/new_project.h"

namespace qs {
class ProjectSession;
}

namespace qs::gui {
class CMainFrame;
class CQuillstackApp;
}  // namespace qs::gui

// Records every message box shown while it lives (its text and type) and
// answers it: with answer when that is set; else a box without a question
// gets OK, and a question Yes (Accepting) or No, or Cancel where the box has
// one (Declining). The answerer before it is put back at its end.
class MessageLog {
 public:
  enum class Defaults { Accepting, Declining };
  explicit MessageLog(Defaults defaults = Defaults::Accepting);
  // Every box is answered with answer.
  explicit MessageLog(int answer);
  ~MessageLog();
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  // Every later box is answered with answer.
  void SetAnswer(int answer);

  QStringList texts;
  QList<unsigned> types;
  std::function<int(const QString& text, unsigned type)> answer;

 private:
  Defaults m_defaults;
  qs::gui::MessageBoxAnswerer m_previous;
};

// A document window that answers the frame's questions as told and counts
// them.
class FakeDocument : public qs::gui::DocumentWindow {
  Q_OBJECT
 public:
  explicit FakeDocument(const QString& title, QSet<int> handled = {});

  QString FilePath() const override { return m_path; }
  QString Title() const override { return m_title; }
  bool IsModified() const override { return m_modified; }
  bool Save() override;
  bool SaveModified() override;
  bool UpdateCommand(int id, bool& enabled, bool& checked) const override;
  bool ExecuteCommand(int id) override;

  void SetTitle(const QString& title);

  QString m_title;
  // A document saved before has a file of its own; a new one has none.
  QString m_path;
  bool m_modified = false;
  int m_answer = qs::gui::IDYES;  // the save question's answer
  int m_saves = 0;
  int m_questions = 0;
  QSet<int> m_handled;
  QList<int> m_executed;  // the handled commands it ran
  QList<int> m_received;  // every command sent to it, handled or not
};

// The application started as the program starts (without the tip of the
// day), with its frame; message boxes are recorded and answered by answer.
class FrameFixture {
 public:
  // keepLayout: start with the bar layout the settings hold (else the
  // default layout).
  explicit FrameFixture(bool keepLayout = false);
  ~FrameFixture();
  FrameFixture(const FrameFixture&) = delete;
  FrameFixture& operator=(const FrameFixture&) = delete;

  // Every message box shown, from the start on; answered by answer when
  // set, else declined (OK, No, Cancel).
  MessageLog boxes{MessageLog::Defaults::Declining};
  QStringList& messages = boxes.texts;
  QList<unsigned>& types = boxes.types;
  std::function<int(const QString& text, unsigned type)>& answer = boxes.answer;
  QTemporaryDir temp;

 private:
  std::unique_ptr<qs::gui::CQuillstackApp> m_pApp;

 public:
  qs::gui::CQuillstackApp& app;
  qs::gui::CMainFrame& frame;
  qs::ProjectSession& session;

  // A project folder location of this fixture.
  QString Location(const QString& name) const;
  // A project made by the core's new-project command from the sample
  // library's headers (or none); returns its project file.
  QString MakeSampleProject(const QString& name, bool withHeaders = true);

  FakeDocument* AddDocument(const QString& title, QSet<int> handled = {});
  // The command's action state after the frame brought it up to date.
  bool IsEnabled(int id);
  bool IsChecked(int id);
  // Triggers the command's first action, as a click or key does.
  void Trigger(int id);
};

// The sample library's folder (ending in "/") and its headers.
QString SampleFolder();
QStringList SampleHeaders();
// The sample library's headers and sources, in listing order.
std::vector<std::string> SampleFiles(bool headers, bool sources);

// A new project as the tests make it: the core's defaults (English pages)
// for the project name in the folder location, the files copied in.
qs::NewProjectRequest ProjectRequest(const std::string& location, const std::string& name,
                                     const std::vector<std::string>& files = {});
// The sample project: "Demo" (title "Sketchpad") at location with the
// sample library's headers added and analysed; false when it was not made.
bool NewSampleProject(qs::ProjectSession& session, const std::string& location);

// Settings, desktop files and the single-instance socket of a test run live
// in a folder of their own (home), never in the user's, and the desktop's
// tools read their lists from there too; the data folder is the source
// tree's.
void IsolateTestRun(const QTemporaryDir& home);

// The body of a test program's main: an isolated run (see above) with the
// application object, where closing the frame does not end the program;
// returns what tests returns.
int RunIsolatedTests(int argc, char** argv, const std::function<int(int, char**)>& tests);

// Calls act with the dialog of type Dialog once it is the active modal
// widget. After timeoutMs without it, any modal dialog left is closed so no
// test blocks.
template <class Dialog>
void WhenModal(std::function<void(Dialog*)> act, int timeoutMs = 60000) {
  auto* timer = new QTimer;
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, act, timeoutMs] {
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(dialog);
    } else if (clock->elapsed() > timeoutMs) {
      timer->stop();
      timer->deleteLater();
      if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        other->done(QDialog::Rejected);
    }
  });
  timer->start(5);
}
