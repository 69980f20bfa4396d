/*
 * Implements a frame for the workspace tests. It owns a ProjectSession on the source tree's
 * resources and registers itself as the frame and its Host as the session's host. It records what
 * the code under test asks of it: opened files, progress texts, pane texts and project refreshes.
 * Opened files become FakeDocument objects it owns, with the newest one active. Its Host turns the
 * session's messages and questions into message boxes, so a MessageLog can answer them.
 */
#include "common/fake_frame.h"

#include <QFileInfo>

#include "base/gui_text.h"
#include "base/message_box.h"
#include "workspace/project_workspace_wnd.h"

namespace qs::gui::test {

FakeFrame::FakeFrame()
    : m_session(std::string(QS_SOURCE_RESOURCES) + "/"),
      m_settings(m_dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat) {
  m_session.SetHost(&m_host);
  SetFrame(this);
}

FakeFrame::~FakeFrame() {
  // Unregisters in the reverse order of the constructor, so nothing reaches this frame or host
  // while it is being torn down.
  SetFrame(nullptr);
  m_session.SetHost(nullptr);
}

void FakeFrame::RefreshProjectViews() {
  ++projectRefreshes;
  // Counts each refresh, re-analyses the headers, then refreshes the views only when a workspace
  // is attached.
  m_session.AnalyseProjectHeaders();
  if (workspace) workspace->RefreshAllViews();
}

DocumentWindow* FakeFrame::OpenDocumentFile(const QString& path) {
  opened << path;
  m_documents.push_back(std::make_unique<FakeDocument>(QFileInfo(path).fileName()));
  // The constructor gives the path /fake/title, so the real path is set afterwards.
  m_documents.back()->m_path = path;
  active = m_documents.back().get();
  return active;
}

QList<DocumentWindow*> FakeFrame::DocumentWindows() const {
  QList<DocumentWindow*> list;
  // Iterates in reverse, so the newest document comes first.
  for (auto it = m_documents.rbegin(); it != m_documents.rend(); ++it) list << it->get();
  return list;
}

void FakeFrame::BeginProgress(const QString& text, int, int upper) {
  progressTexts << text;
  progressUppers << upper;
}

void FakeFrame::SetPendingFind(const QString& text) {
  pendingFind = text;
  pending = true;
}

// The pending find is taken only once: the flag is cleared, so a second call returns false until
// SetPendingFind runs again.
bool FakeFrame::TakePendingFind(QString& text) {
  if (!pending) return false;
  pending = false;
  text = pendingFind;
  return true;
}

QStringList FakeFrame::PaneTexts(int pane) const {
  QStringList texts;
  for (const auto& [index, text] : paneTexts)
    if (index == pane) texts << text;
  return texts;
}

QString FakeFrame::PaneText(int pane) const {
  const QStringList texts = PaneTexts(pane);
  // Returns the latest text for the pane, or an empty string when none was set.
  return texts.isEmpty() ? QString() : texts.last();
}

std::string FakeFrame::Folder() const { return m_dir.path().toStdString() + "/"; }

std::string FakeFrame::NewProject(const std::string& name, const std::vector<std::string>& files) {
  NewProjectRequest request = ProjectRequest(Folder() + name, name, files);
  request.title = "Sketchpad";
  m_session.NewProject(request);
  return ProjectDir();
}

void FakeFrame::NewSampleProject() { ::NewSampleProject(m_session, Folder() + "Demo"); }

void FakeFrame::Host::ShowMessage(const std::string& text) {
  MessageBox(nullptr, FromUtf8(text), MB_OK | MB_ICONINFORMATION);
}

bool FakeFrame::Host::AskYesNo(const std::string& text) {
  // Any answer other than IDYES, including Cancel, counts as no.
  return MessageBox(nullptr, FromUtf8(text), MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

bool FakeFrame::Host::OpenDocumentFile(const std::string& path) {
  return m_frame.OpenDocumentFile(FromPath(path)) != nullptr;
}

}  // namespace qs::gui::test
