/*
 * Runs the document's file dialogs through a replaceable chooser, which CMyFileDialog serves when
 * none is set. Pictures change in two steps: a path is put in the pending slot, and LoadPending
 * moves it into the shown picture. OnFileOpen and OnFileSaveAs only set the pending path and emit
 * updateAllViews; the views then call LoadPending. OnOpenDocument sets the pending path and loads
 * at once.
 */
#include "viewers/class_hit_doc.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "base/message_box.h"
#include "support/file_dialog.h"
#include "viewers/picture_texts.h"

namespace qs::gui {

namespace {

// Built on first use and empty until SetPictureFileChooser stores a function.
PictureFileChooser& Chooser() {
  static PictureFileChooser chooser;
  return chooser;
}

bool ChooseWithDialog(QWidget* owner, bool open, const QString& title, const QString& filter,
                      PictureFileChoice& choice) {
  // Save As appends the extension itself and asks about the file it really
  // writes, so the dialog does not ask about the typed name.
  const unsigned flags = open ? CMyFileDialog::OFN_HIDEREADONLY | CMyFileDialog::OFN_FILEMUSTEXIST
                              : CMyFileDialog::OFN_HIDEREADONLY;
  CMyFileDialog dialog(open, QString(), QString(), flags, filter, owner);
  dialog.setWindowTitle(title);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice.path = dialog.GetPathName();
  // The position of the chosen filter among the dialog's filters; when it is not found, indexOf
  // gives -1, which becomes 0, the first filter.
  choice.filter = std::max(0, int(dialog.nameFilters().indexOf(dialog.selectedNameFilter())));
  // An accepted dialog with an empty path counts as Cancel.
  return !choice.path.isEmpty();
}

bool Choose(QWidget* owner, bool open, const char* title, const char* filter, PictureFileChoice& choice) {
  const QString titleText = QString::fromUtf8(title), filterText = QString::fromUtf8(filter);
  // A stored chooser replaces the dialog entirely.
  if (Chooser()) return Chooser()(owner, open, titleText, filterText, choice);
  return ChooseWithDialog(owner, open, titleText, filterText, choice);
}

}  // namespace

PictureFileChooser SetPictureFileChooser(PictureFileChooser chooser) {
  // Hands back the old chooser before storing the new one; storing an empty function makes Choose
  // use the dialog again.
  PictureFileChooser previous = std::move(Chooser());
  Chooser() = std::move(chooser);
  return previous;
}

void ShowPictureError(QWidget* owner, const QString& text, PictureError kind) {
  // Memory failures get the information icon, every other kind the stop icon.
  const unsigned icon = kind == PictureError::Memory ? MB_ICONINFORMATION : MB_ICONSTOP;
  MessageBox(owner, text, MB_OK | icon, QString::fromUtf8(kPictureErrorCaption));
}

bool CClassHitDoc::OnOpenDocument(const QString& path, QString& error) {
  // Made absolute at once, so a relative path is resolved against the current directory as it is
  // when opening.
  m_strPendingPath = QFileInfo(path).absoluteFilePath();
  return LoadPending(error);
}

QString CClassHitDoc::Title() const {
  const QString name = QFileInfo(m_strPathName).fileName();
  return name.isEmpty() ? QString::fromUtf8(kPictureDefaultTitle) : name;
}

bool CClassHitDoc::LoadPending(QString& error, PictureError* kind) {
  if (m_strPendingPath.isEmpty()) return false;
  const QString path = m_strPendingPath;
  // Cleared before loading, so a failure is not retried by the next update.
  m_strPendingPath.clear();
  if (!m_picture.Load(path, error, kind)) return false;
  // The path name changes only when the picture loaded.
  m_strPathName = path;
  return true;
}

void CClassHitDoc::OnFileOpen(QWidget* owner) {
  PictureFileChoice choice;
  if (!Choose(owner, true, kOpenPictureTitle, kOpenPictureFilter, choice)) return;
  m_strPendingPath = QFileInfo(choice.path).absoluteFilePath();
  UpdateAllViews();
}

QString CClassHitDoc::SaveAsPath(const QString& typed, int filter) {
  // Filter 1 appends ".ico", any other index ".bmp": "chart" with filter 1 becomes "chart.ico".
  return typed + (filter == 1 ? QStringLiteral(".ico") : QStringLiteral(".bmp"));
}

bool CClassHitDoc::OnFileSaveAs(QWidget* owner) {
  PictureFileChoice choice;
  if (!Choose(owner, false, kSavePictureTitle, kSavePictureFilter, choice)) return false;
  const QString path = QFileInfo(SaveAsPath(choice.path, choice.filter)).absoluteFilePath();
  // An existing file is replaced only when the user answers Yes.
  if (QFileInfo::exists(path) &&
      MessageBox(owner, QString::fromUtf8(kMsgPictureReplace).arg(QDir::toNativeSeparators(path)),
                 MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return false;
  // Pending is set so the views load the written file; on failure it is cleared, and the same
  // update is then only a repaint.
  m_strPendingPath = path;
  QString error;
  const bool saved = m_picture.SaveAsBitmap(path, error);
  if (!saved) {
    m_strPendingPath.clear();
    ShowPictureError(owner, error, PictureError::File);
  }
  UpdateAllViews();
  return saved;
}

}  // namespace qs::gui
