#include "editor/edit_code_doc.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "base/frame_services.h"
#include "base/gui_text.h"
#include "base/message_box.h"
#include "base/ui_language.h"
#include "core/project/project_session.h"
#include "editor/code_edit.h"
#include "editor/editor_language.h"
#include "editor/editor_watch.h"
#include "support/file_dialog.h"

namespace qs::gui {

namespace {

SaveAsAnswerer& Answerer() {
  static SaveAsAnswerer answerer;
  return answerer;
}

// The name of the next new document: "QuillstackFile" and a number.
QString NextNewName() {
  static int count = 0;
  return QStringLiteral("QuillstackFile%1").arg(++count);
}

QString PromptSaveAs(const QString& proposed) {
  if (Answerer()) return Answerer()(proposed);
  QWidget* owner = Frame() ? Frame()->MainWindow() : nullptr;
  CMyFileDialog dialog(false, QString(), proposed,
                       CMyFileDialog::OFN_HIDEREADONLY | CMyFileDialog::OFN_OVERWRITEPROMPT,
                       QStringLiteral("Source Code(.cpp;.h;.c;.hpp)|*.cpp;*.h;*.c;*.hpp||"), owner);
  dialog.setWindowTitle(QStringLiteral("另存为"));
  if (dialog.exec() != QDialog::Accepted) return QString();
  return dialog.GetPathName();
}

// The first extension of the editor's file types, added to a proposed name.
constexpr char kDefaultExtension[] = ".cpp";

}  // namespace

SaveAsAnswerer SetSaveAsAnswerer(SaveAsAnswerer answerer) {
  SaveAsAnswerer previous = std::move(Answerer());
  Answerer() = std::move(answerer);
  return previous;
}

CEditCodeDoc::CEditCodeDoc(KtExtSECCodeEdit& edit, QObject* parent)
    : QObject(parent), m_edit(edit), m_pWatch(new CEditorWatch(this)) {
  connect(m_pWatch, &CEditorWatch::fileChanged, this, &CEditCodeDoc::OnFileEvent, Qt::QueuedConnection);
  connect(&m_edit, &QsciScintilla::modificationChanged, this, &CEditCodeDoc::titleChanged);
}

CEditCodeDoc::~CEditCodeDoc() { OnCloseDocument(); }

void CEditCodeDoc::SetTitle(const QString& title) {
  m_strTitle = title;
  Q_EMIT titleChanged();
}

QString CEditCodeDoc::Title() const { return IsModified() ? m_strTitle + QLatin1Char('*') : m_strTitle; }

void CEditCodeDoc::SetModifiedFlag(bool modified) {
  m_bModified = modified;
  if (!modified) m_edit.setModified(false);
  Q_EMIT titleChanged();
}

bool CEditCodeDoc::IsModified() const { return m_bModified || m_edit.isModified(); }

bool CEditCodeDoc::IsWatching() const {
  return !m_strFilePath.isEmpty() && m_pWatch->IsWatching(m_strFilePath);
}

bool CEditCodeDoc::OnNewDocument() {
  m_bChangedOnDisk = false;
  m_edit.SetLanguageAndRefresh(QStringLiteral("C"));
  SetModifiedFlag(false);
  SetTitle(NextNewName());
  return true;
}

bool CEditCodeDoc::OnOpenDocument(const QString& path, QString* error) {
  const QFileInfo info(path);
  m_edit.SetLanguage(EditorLanguageForPath(path));
  if (!m_strFilePath.isEmpty()) m_pWatch->Unwatch(m_strFilePath);
  m_strFilePath = info.absoluteFilePath();
  if (info.isDir() || !m_edit.LoadFile(m_strFilePath, error)) {
    if (error && info.isDir()) *error = QStringLiteral("这是一个文件夹");
    m_bChangedOnDisk = false;
    return false;
  }
  m_pWatch->Watch(m_strFilePath);
  m_bModified = false;
  SetTitle(info.fileName());
  return true;
}

bool CEditCodeDoc::OnSaveDocument(const QString& path, QString* error) {
  Q_EMIT updateAllViews();
  const QString target = QFileInfo(path).absoluteFilePath();
  // The document's own write is not reported: no watch while saving.
  if (!m_strFilePath.isEmpty()) m_pWatch->Unwatch(m_strFilePath);
  m_pWatch->Unwatch(target);
  const bool saved = m_edit.SaveFile(target, error);
  if (saved) {
    const QString language = EditorLanguageForPath(target);
    if (language != m_edit.LanguageName()) m_edit.SetLanguage(language);
    m_bModified = false;
    m_pWatch->Watch(target);
  } else if (!m_strFilePath.isEmpty()) {
    m_pWatch->Watch(m_strFilePath);
  }
  m_bChangedOnDisk = false;
  Q_EMIT titleChanged();
  return saved;
}

void CEditCodeDoc::OnCloseDocument() {
  if (!m_strFilePath.isEmpty()) m_pWatch->Unwatch(m_strFilePath);
}

bool CEditCodeDoc::SaveModified() {
  SetModifiedFlag(IsModified());
  if (!IsModified()) return true;
  const QString name = m_strFilePath.isEmpty() ? m_strTitle : QFileInfo(m_strFilePath).fileName();
  switch (MessageBox(Frame() ? Frame()->MainWindow() : nullptr,
                     QStringLiteral("是否保存对 %1 的修改？").arg(name), MB_YESNOCANCEL)) {
    case IDCANCEL:
      return false;
    case IDYES:
      return DoFileSave();
    default:
      return true;
  }
}

bool CEditCodeDoc::DoSave(const QString& path, bool replace) {
  QString name = path;
  if (name.isEmpty()) {
    QString proposed = m_strFilePath;
    if (proposed.isEmpty() && replace) {
      // The title up to the first character that is dubious in a file name.
      proposed = m_strTitle;
      const qsizetype bad = proposed.indexOf(QRegularExpression(QStringLiteral("[ #%;/\\\\]")));
      if (bad >= 0) proposed.truncate(bad);
      proposed += QLatin1String(kDefaultExtension);
    }
    name = PromptSaveAs(proposed);
    if (name.isEmpty()) return false;
  }
  const QString previous = m_strFilePath;
  QString error;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool saved = OnSaveDocument(name, &error);
  QApplication::restoreOverrideCursor();
  if (!saved) {
    // The file written is a temporary one beside the target, already
    // removed: the target keeps its old contents.
    MessageBox(
        Frame() ? Frame()->MainWindow() : nullptr,
        QStringLiteral("无法保存文档。\n%1\n%2").arg(QDir::toNativeSeparators(name), SystemErrorText(error)),
        MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const QFileInfo info(name);
  if (replace) {
    if (!previous.isEmpty() && previous != info.absoluteFilePath()) m_pWatch->Unwatch(previous);
    m_strFilePath = info.absoluteFilePath();
    SetTitle(info.fileName());
    if (Frame()) Frame()->AddToRecentFileList(m_strFilePath);
  } else {
    // A copy: the document keeps watching its own file only.
    m_pWatch->Unwatch(info.absoluteFilePath());
    if (!previous.isEmpty()) m_pWatch->Watch(previous);
  }
  // A header of the open project was rewritten: the class model and the
  // views built from it would otherwise describe the old text, and the next
  // output run would document it.
  if (Frame() && Frame()->Session().IsProjectHeaderFile(ToPath(info.absoluteFilePath())))
    Frame()->RefreshProjectViews();
  return true;
}

bool CEditCodeDoc::DoFileSave() {
  const QFileInfo info(m_strFilePath);
  if (m_strFilePath.isEmpty() || (info.exists() && !info.isWritable())) return DoSave(QString());
  return DoSave(m_strFilePath);
}

bool CEditCodeDoc::ReloadIfChangedOnDisk() {
  if (!m_bChangedOnDisk || m_strFilePath.isEmpty()) return false;
  m_bChangedOnDisk = false;
  const int firstVisible = m_edit.firstVisibleLine();
  int line = 0;
  int index = 0;
  m_edit.getCursorPosition(&line, &index);
  if (!m_edit.LoadFile(m_strFilePath)) {
    // The file is gone or unreadable: the text is the only copy left.
    SetModifiedFlag(true);
    return false;
  }
  m_bModified = false;
  line = std::min(line, m_edit.LineCount() - 1);
  m_edit.setCursorPosition(line, std::min(index, m_edit.LineEnd(line) - m_edit.LineStart(line)));
  m_edit.setFirstVisibleLine(firstVisible);
  // A file replaced by another program may have left the watch.
  if (!m_pWatch->IsWatching(m_strFilePath)) m_pWatch->Watch(m_strFilePath);
  Q_EMIT titleChanged();
  return true;
}

void CEditCodeDoc::OnFileEvent(int flags, const QString& path) {
  (void)flags;
  if (path != m_strFilePath) return;
  QApplication::beep();
  if (FrameServices* frame = Frame()) {
    // Only while the program is not in front (none of its windows, a
    // dialog of its own included, is active) is the user called back to the
    // document; a run of the program's own, such as writing the pages a
    // window shows, leaves the windows as they are.
    if (!QApplication::activeWindow()) {
      frame->FlashUntilFocused();
      Q_EMIT activateRequested();
    }
  }
  m_bChangedOnDisk = true;
}

}  // namespace qs::gui
