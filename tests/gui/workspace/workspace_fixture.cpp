/*
 * Implements the doubles and helpers shared by the workspace tests. FakeFrame makes itself the
 * session's host and the global frame for its lifetime, records opened paths, progress calls and
 * refreshes, and routes its questions through MessageBox. BoxAnswers installs a message-box
 * answerer that logs each text and type and returns a set answer. WhenModal polls for the active
 * modal widget and runs an action on it once, so it must be armed before the code that opens the
 * modal dialog. The other helpers read and write files, find tree children and drive the mouse.
 */
#include "workspace_fixture.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/gui_text.h"
#include "core/platform/dirlist.h"
#include "workspace/project_workspace_wnd.h"

namespace qs::gui {

// The settings go to an ini file inside the frame's temporary folder, so each FakeFrame starts
// with empty settings.
FakeFrame::FakeFrame()
    : m_session(QS_SOURCE_RESOURCES "/"),
      m_settings(std::make_unique<QSettings>(temp.filePath("settings.ini"), QSettings::IniFormat)) {
  m_session.SetHost(this);
  SetFrame(this);
}

// Undoes the constructor in reverse order, so neither the session nor the global frame keeps a
// pointer to a destroyed frame.
FakeFrame::~FakeFrame() {
  SetFrame(nullptr);
  m_session.SetHost(nullptr);
}

void FakeFrame::RefreshProjectViews() { RefreshProjectViews(m_session); }

// Counts every refresh and analyses the headers again; the views are rebuilt only when a workspace
// window is set.
void FakeFrame::RefreshProjectViews(ProjectSession& session) {
  ++refreshes;
  session.AnalyseProjectHeaders();
  if (workspace) workspace->RefreshAllViews();
}

// Each call appends a new FakeDocument, even for a path already open; the last one opened is the
// active document.
DocumentWindow* FakeFrame::OpenDocumentFile(const QString& path) {
  opened.append(path);
  m_documents.push_back(std::make_unique<FakeDocument>(path));
  return m_documents.back().get();
}

// Newest document first, the reverse of the opening order.
QList<DocumentWindow*> FakeFrame::DocumentWindows() const {
  QList<DocumentWindow*> list;
  for (auto it = m_documents.rbegin(); it != m_documents.rend(); ++it) list.append(it->get());
  return list;
}

DocumentWindow* FakeFrame::ActiveDocument() const {
  return m_documents.empty() ? nullptr : m_documents.back().get();
}

// Only the text and the upper bound are recorded; the lower bound is ignored.
void FakeFrame::BeginProgress(const QString& text, int, int upper) {
  progressTexts.append(text);
  progressUppers.append(upper);
}

void FakeFrame::ShowMessage(const std::string& text) {
  MessageBox(nullptr, FromUtf8(text), MB_OK | MB_ICONINFORMATION);
}

// Any answer other than IDYES counts as No.
bool FakeFrame::AskYesNo(const std::string& text) {
  return MessageBox(nullptr, FromUtf8(text), MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

// The QString overload always returns a document, so this returns true.
bool FakeFrame::OpenDocumentFile(const std::string& path) {
  return OpenDocumentFile(FromPath(path)) != nullptr;
}

// The project goes to a folder named after it inside the temporary folder; the returned directory
// is the one the session chose in NewProject.
std::string FakeFrame::NewProject(const std::vector<std::string>& files, int language,
                                  const std::string& name) {
  NewProjectRequest request = DefaultNewProjectRequest(language);
  request.name = name;
  request.location = temp.filePath(QString::fromStdString(name)).toStdString();
  request.files = files;
  m_session.NewProject(request);
  return m_session.m_strProjectDir;
}

// Headers first, then sources, each in the order ListPlainFiles gives; the result is empty when
// both flags are false.
std::vector<std::string> FakeFrame::SampleFiles(bool headers, bool sources) {
  std::vector<std::string> files;
  const std::string sample = QS_SOURCE_RESOURCES "/sample/";
  if (headers)
    for (const std::string& f : ListPlainFiles(sample + "Header Files")) files.push_back(f);
  if (sources)
    for (const std::string& f : ListPlainFiles(sample + "Source Code")) files.push_back(f);
  return files;
}

// Missing parent folders are created first; binary mode writes the bytes without newline
// translation.
void FakeFrame::WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A null parent gives nullptr; with duplicate texts the first match wins.
QTreeWidgetItem* ChildNamed(QTreeWidgetItem* parent, const QString& text) {
  for (int i = 0; parent && i < parent->childCount(); ++i)
    if (parent->child(i)->text(0) == text) return parent->child(i);
  return nullptr;
}

QStringList ChildTexts(QTreeWidgetItem* parent) {
  QStringList texts;
  for (int i = 0; i < parent->childCount(); ++i) texts.append(parent->child(i)->text(0));
  return texts;
}

// Uses a fixed size so item rectangles do not depend on the screen; returns whether the window was
// exposed within QTest's default timeout.
bool ShowAndWait(QWidget& widget) {
  widget.resize(400, 700);
  widget.show();
  return QTest::qWaitForWindowExposed(&widget);
}

// Scrolls first so the double click lands on the item itself.
void DoubleClickItem(QTreeWidget& tree, QTreeWidgetItem* item) {
  tree.scrollToItem(item);
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
}

BoxAnswers::BoxAnswers(int answer) : m_answer(answer) {
  // m_answer is read on each call, so a later change of answer applies to the next box.
  SetMessageBoxAnswerer([this](const QString& text, unsigned type) {
    texts.append(text);
    types.append(type);
    return m_answer;
  });
}

// Removes the answerer so later boxes never call into a destroyed object.
BoxAnswers::~BoxAnswers() { SetMessageBoxAnswerer({}); }

// Returns at once and polls every 10 ms; once a visible modal widget exists the timer stops,
// schedules its own deletion and runs the action once. The timer still fires inside the modal
// dialog's own event loop. If no modal widget ever appears, polling goes on.
void WhenModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

}  // namespace qs::gui
