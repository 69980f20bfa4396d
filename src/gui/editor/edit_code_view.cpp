/*
 * Builds a source editor window from one text widget, plus a controller and a document that both
 * hold a reference to that widget, and forwards the frame's document-window calls to the document.
 * Save, Save As, the three print commands and the pending find are handled here; every other
 * command id goes to the controller. A file changed on disk is reloaded when the text widget gains
 * focus, which the event filter catches, and when the document emits updateAllViews at the start
 * of each save. The document's signals update the window title and bring the sub-window to the
 * front; the controller's signal updates the status pane.
 */
#include "editor/edit_code_view.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QSettings>
#include <QVBoxLayout>

#include "base/command_ids.h"
#include "editor/code_edit.h"
#include "editor/edit_code_doc.h"
#include "editor/edit_printer.h"
#include "editor/ext_controller.h"

namespace qs::gui {

CEditCodeView::CEditCodeView(QWidget* parent) : DocumentWindow(parent) {
  setObjectName(QStringLiteral("editView"));
  // The text is created first because the controller and the document below take references to it.
  m_pEdit = new KtExtSECCodeEdit(this);
  m_pEdit->setObjectName(QStringLiteral("codeEdit"));
  m_pEdit->setCursor(Qt::IBeamCursor);
  if (Frame()) m_pEdit->SetColourSettings(&Frame()->Settings());
  m_pController = new KtExtController(*m_pEdit, this);
  m_pDoc = new CEditCodeDoc(*m_pEdit, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pEdit);
  // With the text as focus proxy, focusing the window focuses the text, so the FocusIn seen by the
  // event filter also covers activating the window.
  setFocusProxy(m_pEdit);
  m_pEdit->installEventFilter(this);

  connect(m_pDoc, &CEditCodeDoc::titleChanged, this, &CEditCodeView::UpdateWindowTitle);
  connect(m_pDoc, &CEditCodeDoc::updateAllViews, this, &CEditCodeView::OnUpdate);
  connect(m_pDoc, &CEditCodeDoc::activateRequested, this, &CEditCodeView::BringToFront);
  connect(m_pController, &KtExtController::statusTextChanged, this, &CEditCodeView::ShowStatus);
  m_pController->SetActive(true);
}

CEditCodeView::~CEditCodeView() {
  // The filter is removed first so that events the text receives while the children are torn down
  // no longer reach this view.
  m_pEdit->removeEventFilter(this);
  // The document and the controller use the text: they go before it.
  delete m_pDoc;
  delete m_pController;
}

QString CEditCodeView::FilePath() const { return m_pDoc->FilePath(); }
QString CEditCodeView::Title() const { return m_pDoc->Title(); }
bool CEditCodeView::IsModified() const { return m_pDoc->IsModified(); }
bool CEditCodeView::Save() { return m_pDoc->DoFileSave(); }
bool CEditCodeView::SaveModified() { return m_pDoc->SaveModified(); }

void CEditCodeView::UpdateWindowTitle() {
  setWindowTitle(Title());
  Q_EMIT titleChanged();
}

// The six ids handled here are always enabled and never checked, and true claims them; for any
// other id the controller's answer decides whether the id is known at all.
bool CEditCodeView::UpdateCommand(int id, bool& enabled, bool& checked) const {
  switch (id) {
    case cmd::FileSave:
    case cmd::FileSaveAs:
    case cmd::FilePrint:
    case cmd::FilePrintDirect:
    case cmd::FilePrintPreview:
    case cmd::EditFindPending:
      enabled = true;
      checked = false;
      return true;
    default:
      return m_pController->UpdateCommand(id, enabled, checked);
  }
}

// True only says the id was handled: the results of saving and printing are not passed on. Save As
// passes an empty path, so the dialog asks for one and the document takes the new path.
bool CEditCodeView::ExecuteCommand(int id) {
  switch (id) {
    case cmd::FileSave:
      Save();
      return true;
    case cmd::FileSaveAs:
      m_pDoc->DoSave(QString());
      return true;
    case cmd::FilePrint:
      Print(true);
      return true;
    case cmd::FilePrintDirect:
      Print(false);
      return true;
    case cmd::FilePrintPreview:
      PrintPreview();
      return true;
    case cmd::EditFindPending:
      OnEditFindPending();
      return true;
    default:
      return m_pController->ExecuteCommand(id);
  }
}

// True only when the document actually reloaded; the viewport is then repainted with the new text.
bool CEditCodeView::ReloadIfChanged() {
  if (!m_pDoc->ReloadIfChangedOnDisk()) return false;
  m_pEdit->viewport()->update();
  return true;
}

void CEditCodeView::OnActivateView() {
  // Reloading comes first so that the pending search runs on the text now on disk; TakePendingFind
  // empties the hand-off, so a later OnEditFindPending finds nothing pending.
  ReloadIfChanged();
  QString text;
  if (Frame() && Frame()->TakePendingFind(text)) m_pController->FindText(text, true);
  m_pController->SetActive(true);
}

void CEditCodeView::OnUpdate() { ReloadIfChanged(); }

bool CEditCodeView::OnEditFindPending() {
  m_pController->SetActive(true);
  QString text;
  // With nothing pending, the found state left by the search that activation already ran decides;
  // either way the selection is extended only after a match.
  const bool pending = Frame() && Frame()->TakePendingFind(text);
  // A search the activation of this window has just run is not repeated.
  if (pending ? m_pController->FindText(text, true) : m_pController->IsFound())
    m_pController->ExtendSelectionToLineStart();
  return true;
}

void CEditCodeView::ShowStatus(const QString& text) {
  FrameServices* frame = Frame();
  if (!frame) return;
  // Only the active document or the focused text may write pane 1, so caret reports from
  // background editors do not overwrite it.
  if (frame->ActiveDocument() == this || m_pEdit->hasFocus()) frame->SetPaneText(1, text);
}

void CEditCodeView::BringToFront() {
  // Stops at the first enclosing sub-window, even one that has no area; a view outside any
  // sub-window is left as it is.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
      if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
      return;
    }
  }
}

bool CEditCodeView::eventFilter(QObject* watched, QEvent* event) {
  // The event is still passed to the base class; the filter never consumes it.
  if (watched == m_pEdit && event->type() == QEvent::FocusIn) OnActivateView();
  return DocumentWindow::eventFilter(watched, event);
}

void CEditCodeView::Print(bool withDialog) {
  CEditPrinter printer(QPrinter::HighResolution);
  printer.setDocName(m_pDoc->Title());
  if (withDialog) {
    QPrintDialog dialog(&printer, this);
    // Cancelling the dialog prints nothing. Without the dialog the printer's default settings are
    // used, and printRange with no line range prints the whole text.
    if (dialog.exec() != QDialog::Accepted) return;
  }
  printer.printRange(m_pEdit);
}

void CEditCodeView::PrintPreview() {
  CEditPrinter printer(QPrinter::HighResolution);
  printer.setDocName(m_pDoc->Title());
  QPrintPreviewDialog preview(&printer, this);
  // The lambda captures printer by reference; that holds because exec is modal and returns before
  // printer goes out of scope. Each request lays out the whole text again.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this, &printer] { printer.printRange(m_pEdit); });
  preview.exec();
}

}  // namespace qs::gui
