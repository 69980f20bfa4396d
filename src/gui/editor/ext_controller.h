// The editor's controller: the editor's own commands (select all, delete,
// delete all, go to line, comment out, remove comments) and the commands it
// runs on the editing widget (undo, clipboard, find and replace, case of
// lines, whitespace marks, bookmarks), their keys, the context menu, the
// typing aids (brace outdent, the Edit menu after a typed dot), the search
// that places the caret on a class member, and the caret's status text.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "editor/find_replace_dlg.h"

class QKeyEvent;
class QMenu;

namespace qs::gui {

class CGoToDlg;
class KtExtSECCodeEdit;

class KtExtController : public QObject {
  Q_OBJECT
 public:
  explicit KtExtController(KtExtSECCodeEdit& edit, QObject* parent = nullptr);
  ~KtExtController() override;

  // Command routing by the ids of base/command_ids.h: true when the id is an
  // editing command.
  bool UpdateCommand(int id, bool& enabled, bool& checked) const;
  bool ExecuteCommand(int id);
  // The command a key press runs (0 when none).
  static int CommandForKey(const QKeyEvent& event);

  // Searches forward from the caret (from the end of a selection), wrapping
  // at the end of the text, and selects the first match. False, changing
  // nothing, for an empty text or when there is no match.
  bool FindText(const QString& text, bool matchCase);
  const QString& LastFoundText() const { return m_strLastFound; }
  bool IsFound() const { return m_bFound; }

  // The controller is active while its view is the active one; only then
  // does it report the caret to the status bar.
  void SetActive(bool active);
  bool IsActive() const { return m_bActive; }
  // "Ln %d, Col %d" with the caret's line and column counted from 1.
  QString StatusText() const;

  // Comment out (32797) and remove comments (32798), each one undo step.
  void CommentOut();
  void RemoveComments();
  // Upper or lower case of the selected lines (the caret line without a
  // selection), one undo step.
  void ChangeCaseOfLines(bool upper);
  // Shows line (0-based) at the top; the caret stays where it is.
  void ScrollLineToTop(int line);
  // Moves the caret to the first non-blank character of its line (to column
  // 0 when it is there already), keeping the other end of the selection.
  void ExtendSelectionToLineStart();
  // The typing aids, after typed text has been inserted.
  void OnTextTyped(const QString& text);

  // The "&Edit" pop-up at a screen point (not blocking).
  void ShowContextMenu(const QPoint& globalPos);
  QMenu* ContextMenu() const { return m_pMenu; }
  // The go-to-line dialog, shown window-modal; the scroll happens on OK.
  CGoToDlg* ShowGoToDialog();
  // The find or replace dialog (modeless, one per editor).
  CFindReplaceDlg* ShowFindDialog(bool replace);
  CFindReplaceDlg* FindDialog() const { return m_pFindDlg; }
  // Searches again with the last find options (the find dialog without any).
  bool FindNext();
  // Find, replace and replace all with the given options.
  bool DoFind(const FindOptions& options);
  bool DoReplace(const FindOptions& options, const QString& replacement);
  int DoReplaceAll(const FindOptions& options, const QString& replacement);

 Q_SIGNALS:
  void statusTextChanged(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildContextMenu();
  // The whole lines a line-wise command works on: the selection widened to
  // whole lines (a selection that ends at column 0 leaves that line out).
  void SelectedLines(int& first, int& last) const;
  void SelectLines(int first, int last);
  bool IsLineWise() const;
  bool IsBlockSelection() const;
  void CommentOutBlock();
  // Removes at most two leading slashes from a line.
  void UncommentLine(int line);
  void MoveToBookmark(bool next);
  void ToggleBookmark();

  KtExtSECCodeEdit& m_edit;
  QString m_strLastFound;
  bool m_bFound = false;
  bool m_bActive = false;
  QMenu* m_pMenu = nullptr;
  QPointer<CFindReplaceDlg> m_pFindDlg;
  FindOptions m_lastFind;
};

}  // namespace qs::gui
