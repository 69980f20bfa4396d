/*
 * Implements the shared test pieces. MessageLog installs its own message box answerer for as long
 * as it lives, records each box and picks an answer. FakeDocument counts saves, save questions and
 * commands. FrameFixture starts the application with cleared startup settings, runs InitInstance,
 * closes the starting document and forgets the boxes seen so far, then shuts down through
 * ExitInstance. The free helpers build project requests from the sample library in the source
 * tree, and RunIsolatedTests points the XDG folders at a temporary home before it creates the
 * QApplication.
 */
#include "common/app_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

#include "app/main_frame.h"
#include "app/quillstack_app.h"
#include "base/gui_text.h"
#include "core/platform/dirlist.h"
#include "core/project/project_session.h"

using namespace qs::gui;

// ---- MessageLog ----

MessageLog::MessageLog(Defaults defaults)
    : m_defaults(defaults), m_previous(SetMessageBoxAnswerer([this](const QString& text, unsigned type) {
        // The text and type are recorded before any answer is chosen, so a box answered through
        // answer is still logged.
        texts << text;
        types << type;
        if (answer) return answer(text, type);
        // Masking with MB_TYPEMASK keeps only the button set, so icon flags do not change the
        // choice; for example, MB_YESNO | MB_ICONINFORMATION under Declining gives IDNO.
        const bool accept = m_defaults == Defaults::Accepting;
        switch (type & MB_TYPEMASK) {
          case MB_YESNO:
            return int(accept ? IDYES : IDNO);
          case MB_YESNOCANCEL:
            return int(accept ? IDYES : IDCANCEL);
          // Any other button set, a plain OK box included, gets IDOK whatever the defaults.
          default:
            return int(IDOK);
        }
      })) {}

// This delegates to the Accepting constructor, but the fixed answer set here takes precedence over
// the defaults for every box.
MessageLog::MessageLog(int answer) : MessageLog() { SetAnswer(answer); }

// Puts back the answerer that was in place at construction, so logs destroyed in reverse order of
// creation unwind to the original answerer.
MessageLog::~MessageLog() { SetMessageBoxAnswerer(m_previous); }

void MessageLog::SetAnswer(int answer) {
  // The value is captured by copy, so the answer still holds after the caller's variable is gone.
  this->answer = [answer](const QString&, unsigned) { return answer; };
}

// ---- FakeDocument ----

FakeDocument::FakeDocument(const QString& title, QSet<int> handled)
    : m_title(title), m_path(QStringLiteral("/fake/") + title), m_handled(std::move(handled)) {}

bool FakeDocument::Save() {
  ++m_saves;
  m_modified = false;
  return true;
}

// IDCANCEL stops the close by returning false; IDYES saves through Save, which adds to m_saves.
// Any other answer, such as IDNO, lets the close go on and leaves m_modified as it was.
bool FakeDocument::SaveModified() {
  ++m_questions;
  if (m_answer == IDCANCEL) return false;
  if (m_answer == IDYES) return Save();
  return true;
}

// Only ids in m_handled are claimed. For other ids, enabled and checked are left untouched, so the
// frame's own state for the command stands.
bool FakeDocument::UpdateCommand(int id, bool& enabled, bool& checked) const {
  if (!m_handled.contains(id)) return false;
  enabled = true;
  checked = false;
  return true;
}

// Every id is logged in m_received before the check, so tests can see commands that reached the
// document without being handled.
bool FakeDocument::ExecuteCommand(int id) {
  m_received.append(id);
  if (!m_handled.contains(id)) return false;
  m_executed.append(id);
  return true;
}

void FakeDocument::SetTitle(const QString& title) {
  m_title = title;
  emit titleChanged();
}

// ---- FrameFixture ----

namespace {

std::unique_ptr<CQuillstackApp> StartApp(bool keepLayout) {
  auto app = std::make_unique<CQuillstackApp>();
  // No tip of the day; the program starts with an empty document, which the
  // tests do not want.
  app->Settings().setValue(QLatin1String(kTipShowKey), 0);
  // Removing the saved bar state and workspace width makes the frame start with its default
  // layout; with keepLayout, a layout stored by an earlier fixture is reused.
  if (!keepLayout) {
    app->Settings().remove(QLatin1String(kBarStateKey));
    app->Settings().remove(QLatin1String(kWorkspaceWidthKey));
  }
  return app;
}

}  // namespace

FrameFixture::FrameFixture(bool keepLayout)
    : m_pApp(StartApp(keepLayout)),
      app(*m_pApp),
      frame(*[this] {
        // The lambda runs inside the member initialiser so that frame can be a reference. If
        // InitInstance fails there is no frame to bind, so the test program stops.
        if (!app.InitInstance({})) qFatal("the application did not start");
        return app.MainFrame();
      }()),
      session(app.Session()) {
  // Closing the starting document and clearing the log means tests see only the boxes their own
  // steps cause.
  frame.CloseAllDocuments();
  messages.clear();
  types.clear();
}

FrameFixture::~FrameFixture() {
  // The application is shut down and freed here, while boxes is declared earlier and is destroyed
  // later, so boxes shown during shutdown are still answered.
  app.ExitInstance();
  m_pApp.reset();
}

QString FrameFixture::Location(const QString& name) const { return temp.filePath(name); }

QString FrameFixture::MakeSampleProject(const QString& name, bool withHeaders) {
  // A separate session on the same data folder makes and closes the project, leaving the fixture's
  // session untouched.
  qs::ProjectSession maker(session.DataFolder());
  qs::NewProjectRequest request = ProjectRequest(ToPath(Location(name)), ToPath(name));
  if (withHeaders)
    for (const QString& header : SampleHeaders()) request.files.push_back(ToPath(header));
  maker.NewProject(request);
  const std::string path = maker.ProjectFilePath();
  maker.CloseProject();
  return FromPath(path);
}

FakeDocument* FrameFixture::AddDocument(const QString& title, QSet<int> handled) {
  auto* document = new FakeDocument(title, std::move(handled));
  frame.AddDocumentWindow(document);
  return document;
}

// Returns false when the frame has no action for id. UpdateCommandUI runs first, so the state
// follows the current documents.
bool FrameFixture::IsEnabled(int id) {
  frame.UpdateCommandUI();
  QAction* action = frame.CommandAction(id);
  return action && action->isEnabled();
}

bool FrameFixture::IsChecked(int id) {
  frame.UpdateCommandUI();
  QAction* action = frame.CommandAction(id);
  return action && action->isChecked();
}

void FrameFixture::Trigger(int id) {
  frame.UpdateCommandUI();
  QAction* action = frame.CommandAction(id);
  // On failure QVERIFY2 returns only from this function, so the calling test carries on unless it
  // checks for the failure.
  QVERIFY2(action, qPrintable(QString("no action for %1").arg(id)));
  action->trigger();
}

QString SampleFolder() { return QStringLiteral(QS_SOURCE_RESOURCES "/sample/"); }

QStringList SampleHeaders() {
  QDir dir(SampleFolder() + "Header Files");
  QStringList headers;
  // Only .h files are listed, sorted by name, so the order is the same on every run.
  for (const QString& name : dir.entryList({"*.h"}, QDir::Files, QDir::Name)) headers << dir.filePath(name);
  return headers;
}

std::vector<std::string> SampleFiles(bool headers, bool sources) {
  std::vector<std::string> files;
  const std::string sample = ToPath(SampleFolder());
  if (headers)
    for (const std::string& f : qs::ListPlainFiles(sample + "Header Files")) files.push_back(f);
  if (sources)
    for (const std::string& f : qs::ListPlainFiles(sample + "Source Code")) files.push_back(f);
  return files;
}

qs::NewProjectRequest ProjectRequest(const std::string& location, const std::string& name,
                                     const std::vector<std::string>& files) {
  qs::NewProjectRequest request = qs::DefaultNewProjectRequest();
  request.location = location;
  request.name = name;
  request.files = files;
  return request;
}

bool NewSampleProject(qs::ProjectSession& session, const std::string& location) {
  qs::NewProjectRequest request = ProjectRequest(location, "Demo");
  request.title = "Sketchpad";
  if (!session.NewProject(request)) return false;
  // The header folder, with extension h only, is added only after NewProject succeeded.
  session.AddFolder(ToPath(SampleFolder()) + "Header Files", {"h"}, false);
  return true;
}

void IsolateTestRun(const QTemporaryDir& home) {
  for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
    // Each variable gets a lowercased subfolder of home; for example, XDG_RUNTIME_DIR gets
    // home/xdg_runtime_dir, with owner-only rights.
    const QString dir = home.filePath(QString::fromLatin1(var).toLower());
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv(var, dir.toLocal8Bit());
  }
  // The desktop's tools (xdg-mime, xdg-open) then read the lists of these
  // folders, as the program's own lookup does, whatever desktop runs the
  // tests: a named desktop would send them to its own settings.
  qputenv("XDG_CURRENT_DESKTOP", "X-Generic");
  qputenv("QUILLSTACK_DATA", QS_SOURCE_RESOURCES "/");
}

int RunIsolatedTests(int argc, char** argv, const std::function<int(int, char**)>& tests) {
  QTemporaryDir home;
  // Without a usable temporary home, the run fails with 1 before any test can write into the
  // user's folders.
  if (!home.isValid()) return 1;
  IsolateTestRun(home);
  // The environment is set before QApplication is created, so everything started after it sees the
  // isolated folders.
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return tests(argc, argv);
}
