/*
 * Turns the editing widget's key presses, typed characters, pop-up menu choices and find dialog
 * signals into command ids and runs them on the one widget it is bound to. Keys and menu items
 * both end in ExecuteCommand, and UpdateCommand supplies the menu's enabled and checked states
 * each time it opens. Line-wise commands first widen the selection to whole lines with
 * SelectedLines, edit inside one undo action, then reselect with SelectLines. Search state lives
 * in m_lastFind, set by every dialog search and replace-all and reused by FindNext, and in
 * m_strLastFound, set only by FindText.
 */
#include "editor/ext_controller.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <array>

#include "base/command_ids.h"
#include "base/message_box.h"
#include "editor/code_edit.h"
#include "editor/goto_dlg.h"

namespace qs::gui {

namespace {

// The "&Edit" pop-up: the Edit menu's items; 0 is a separator, a negative
// id opens a submenu that the following items fill until the next -1.
struct MenuItem {
  int id;
  const char* text;
};
constexpr int kSubmenuEnd = -1;
constexpr int kSubmenu = -2;
// The text after a tab is only shown beside the item; the keys themselves come from kKeys or from
// the editing widget's own bindings.
const MenuItem kEditMenu[] = {
    {cmd::EditUndo, "撤消(&U)\tCtrl+Z"},
    {cmd::EditRedo, "重复(&R)\tCtrl+Y"},
    {0, nullptr},
    {cmd::EditCut, "剪切(&T)\tCtrl+X"},
    {cmd::EditCopy, "复制(&C)\tCtrl+C"},
    {cmd::EditPaste, "粘贴(&P)\tCtrl+V"},
    {cmd::EditClear, "删除(&D)\tDelete"},
    {0, nullptr},
    {cmd::EditSelectAll, "选择全部(&A)\tCtrl+A"},
    {cmd::EditDeleteAll, "全部删除(&L)"},
    {0, nullptr},
    {cmd::EditFind, "查找(&F)...\tCtrl+F"},
    {cmd::EditReplace, "替换(&R)...\tCtrl+H"},
    {0, nullptr},
    {cmd::EditGotoLine, "定位(&G)\tCtrl+G"},
    {0, nullptr},
    {kSubmenu, "高级操作(&A)"},
    {cmd::EditUpperCase, "将选择行转化为大写(&U)\tCtrl+Shift+U"},
    {cmd::EditLowerCase, "将选择行转化为小写(&L)\tCtrl+U"},
    {cmd::EditShowWhitespace, "显示格式符号(&W)\tCtrl+Shift+8"},
    {cmd::EditCommentOut, "将选择行注释掉(&A)\tCtrl+Shift+M"},
    {cmd::EditRemoveComment, "取消选择行前面的注释(&R)\tCtrl+Shift+R"},
    {kSubmenuEnd, nullptr},
    {0, nullptr},
    {kSubmenu, "书签(&B)"},
    {cmd::BookmarkSet, "设置书签(&S)\tCtrl+F2"},
    {cmd::BookmarkNext, "下一处书签(&N)\tF2"},
    {cmd::BookmarkPrev, "前一处书签(&P)"},
    {cmd::BookmarkClearAll, "删除书签(&D)"},
    {kSubmenuEnd, nullptr},
};

// The editor's keys. Undo, redo, the clipboard keys and Delete are the
// editing widget's own bindings, which do the same.
struct KeyBinding {
  int key;
  Qt::KeyboardModifiers modifiers;
  int id;
};
// CommandForKey matches key and modifiers exactly, so Ctrl+U and Ctrl+Shift+U reach different
// commands, as do F2 and Ctrl+F2. Ctrl+Shift+8 is listed twice because with Shift held the key can
// be reported as Key_8 or as Key_Asterisk, depending on the keyboard layout.
const KeyBinding kKeys[] = {
    {Qt::Key_A, Qt::ControlModifier, cmd::EditSelectAll},
    {Qt::Key_F, Qt::ControlModifier, cmd::EditFind},
    {Qt::Key_H, Qt::ControlModifier, cmd::EditReplace},
    {Qt::Key_F3, Qt::NoModifier, cmd::EditFindNext},
    {Qt::Key_G, Qt::ControlModifier, cmd::EditGotoLine},
    {Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier, cmd::EditUpperCase},
    {Qt::Key_U, Qt::ControlModifier, cmd::EditLowerCase},
    {Qt::Key_8, Qt::ControlModifier | Qt::ShiftModifier, cmd::EditShowWhitespace},
    {Qt::Key_Asterisk, Qt::ControlModifier | Qt::ShiftModifier, cmd::EditShowWhitespace},
    {Qt::Key_F2, Qt::ControlModifier, cmd::BookmarkSet},
    {Qt::Key_F2, Qt::NoModifier, cmd::BookmarkNext},
    {Qt::Key_F2, Qt::ShiftModifier, cmd::BookmarkPrev},
    {Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier, cmd::BookmarkClearAll},
};

// Lines after which a typed "{" is outdented: a plain prefix test.
constexpr std::array<const char*, 9> kBlockKeywords = {"if",   "while",  "do",   "for",    "else if",
                                                       "else", "switch", "case", "default"};

// Space or tab: the only characters OnTextTyped removes when it outdents a line.
bool IsIndentChar(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

}  // namespace

KtExtController::KtExtController(KtExtSECCodeEdit& edit, QObject* parent) : QObject(parent), m_edit(edit) {
  BuildContextMenu();
  // From here on eventFilter sees each key event of the editor before the widget does, which lets
  // the keys of kKeys take precedence over the widget's own handling.
  m_edit.installEventFilter(this);
  // SCN_CHARADDED reports one character code after it has been inserted; it becomes a
  // one-character string so OnTextTyped can compare it with "{", "}" and ".".
  connect(&m_edit, &QsciScintillaBase::SCN_CHARADDED, this, [this](int ch) {
    const char32_t c = char32_t(ch);
    OnTextTyped(QString::fromUcs4(&c, 1));
  });
  connect(&m_edit, &KtExtSECCodeEdit::contextMenuRequested, this, &KtExtController::ShowContextMenu);
  // Caret moves are reported only while the controller is active, so only the active view's caret
  // reaches statusTextChanged.
  connect(&m_edit, &QsciScintilla::cursorPositionChanged, this, [this] {
    if (m_bActive) Q_EMIT statusTextChanged(StatusText());
  });
}

KtExtController::~KtExtController() {
  // The editor is only referenced, so the filter is removed to stop its events reaching this
  // object. The find dialog is deleted here; data() is null, making the delete a no-op, when the
  // dialog has already gone.
  m_edit.removeEventFilter(this);
  delete m_pFindDlg.data();
}

void KtExtController::BuildContextMenu() {
  // Parented to the editor, which owns and deletes the menu; m_pMenu is not deleted by the
  // controller.
  m_pMenu = new QMenu(&m_edit);
  m_pMenu->setObjectName(QStringLiteral("menu148"));
  QMenu* current = m_pMenu;
  for (const MenuItem& item : kEditMenu) {
    if (item.id == 0) {
      current->addSeparator();
    } else if (item.id == kSubmenu) {
      // Submenus nest one level only: a submenu is always added to the top menu, and its end
      // marker returns to the top menu.
      current = m_pMenu->addMenu(QString::fromUtf8(item.text));
    } else if (item.id == kSubmenuEnd) {
      current = m_pMenu;
    } else {
      QAction* action = current->addAction(QString::fromUtf8(item.text));
      // The id is kept as the action's data; update reads it back to ask UpdateCommand for the
      // state, and triggered runs the same id through ExecuteCommand.
      action->setObjectName(QStringLiteral("cmd%1").arg(item.id));
      action->setData(item.id);
      // Only the whitespace item shows a check mark, following the widget's whitespace visibility.
      action->setCheckable(item.id == cmd::EditShowWhitespace);
      const int id = item.id;
      connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    }
  }
  // The menu state follows the command states each time it opens.
  auto update = [this] {
    // findChildren searches recursively, so submenu items are reached too; separators and submenu
    // entries carry no data and are skipped, and ids UpdateCommand does not know keep their state.
    for (QAction* action : m_pMenu->findChildren<QAction*>()) {
      bool enabled = true;
      bool checked = false;
      if (!action->data().isValid() || !UpdateCommand(action->data().toInt(), enabled, checked)) continue;
      action->setEnabled(enabled);
      if (action->isCheckable()) action->setChecked(checked);
    }
  };
  connect(m_pMenu, &QMenu::aboutToShow, this, update);
  // Closing the menu, by a choice or not, gives the keyboard focus back to the editor.
  connect(m_pMenu, &QMenu::aboutToHide, &m_edit, [this] { m_edit.setFocus(); });
}

int KtExtController::CommandForKey(const QKeyEvent& event) {
  // Only these four modifiers take part; others such as the keypad flag are masked off, so a key
  // from the keypad still matches.
  const Qt::KeyboardModifiers modifiers =
      event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
  for (const KeyBinding& binding : kKeys)
    if (binding.key == event.key() && binding.modifiers == modifiers) return binding.id;
  // 0 means no binding; eventFilter then lets the event through.
  return 0;
}

bool KtExtController::eventFilter(QObject* watched, QEvent* event) {
  // Both event types are caught: accepting the ShortcutOverride keeps an application shortcut on
  // the same key from firing, and the KeyPress that follows runs the command.
  if (watched == &m_edit &&
      (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (const int id = CommandForKey(*key)) {
      // The editor's keys go to the editor, not to shortcuts elsewhere.
      key->accept();
      // The command runs only on KeyPress, so one press runs it once although both events pass
      // here; returning true keeps either event from the widget's own handling.
      if (event->type() == QEvent::KeyPress) ExecuteCommand(id);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

bool KtExtController::UpdateCommand(int id, bool& enabled, bool& checked) const {
  // checked is always reset; enabled is written only for known ids, so on false the caller must
  // not use it, as update in BuildContextMenu does.
  checked = false;
  switch (id) {
    case cmd::EditUndo:
      enabled = m_edit.isUndoAvailable();
      return true;
    case cmd::EditRedo:
      enabled = m_edit.isRedoAvailable();
      return true;
    case cmd::EditCut:
      enabled = m_edit.hasSelectedText() && !m_edit.isReadOnly();
      return true;
    case cmd::EditCopy:
      enabled = m_edit.hasSelectedText();
      return true;
    case cmd::EditPaste:
      // SCI_CANPASTE asks the widget whether a paste would succeed.
      enabled = m_edit.SendScintilla(QsciScintillaBase::SCI_CANPASTE) != 0;
      return true;
    case cmd::EditShowWhitespace:
      enabled = true;
      checked = m_edit.whitespaceVisibility() != QsciScintilla::WsInvisible;
      return true;
    case cmd::EditClear:
    case cmd::EditSelectAll:
    case cmd::EditDeleteAll:
    case cmd::EditFind:
    case cmd::EditReplace:
    case cmd::EditFindNext:
    case cmd::EditGotoLine:
    case cmd::EditUpperCase:
    case cmd::EditLowerCase:
    case cmd::EditCommentOut:
    case cmd::EditRemoveComment:
    case cmd::BookmarkSet:
    case cmd::BookmarkNext:
    case cmd::BookmarkPrev:
    case cmd::BookmarkClearAll:
      // Always enabled, even with no selection; each of these commands decides when it runs
      // whether it has anything to do.
      enabled = true;
      return true;
    default:
      return false;
  }
}

// Handles the same ids as UpdateCommand; any other id returns false and changes nothing.
bool KtExtController::ExecuteCommand(int id) {
  switch (id) {
    case cmd::EditUndo:
      m_edit.undo();
      break;
    case cmd::EditRedo:
      m_edit.redo();
      break;
    case cmd::EditCut:
      m_edit.cut();
      break;
    case cmd::EditCopy:
      m_edit.copy();
      break;
    case cmd::EditPaste:
      m_edit.paste();
      break;
    case cmd::EditClear:
      m_edit.beginUndoAction();
      // SCI_CLEAR deletes the selection, or with none the character after the caret; the undo
      // bracket makes it one step.
      m_edit.SendScintilla(QsciScintillaBase::SCI_CLEAR);
      m_edit.endUndoAction();
      break;
    case cmd::EditSelectAll:
      // Nothing is selected when LineCount reports no lines.
      if (m_edit.LineCount() > 0) m_edit.selectAll();
      break;
    case cmd::EditDeleteAll:
      // The selection is made before the undo bracket; only the deletion is recorded as the undo
      // step.
      m_edit.selectAll();
      m_edit.beginUndoAction();
      m_edit.SendScintilla(QsciScintillaBase::SCI_CLEAR);
      m_edit.endUndoAction();
      break;
    case cmd::EditFind:
      ShowFindDialog(false);
      break;
    case cmd::EditReplace:
      ShowFindDialog(true);
      break;
    case cmd::EditFindNext:
      FindNext();
      break;
    case cmd::EditGotoLine:
      ShowGoToDialog();
      break;
    case cmd::EditUpperCase:
      ChangeCaseOfLines(true);
      break;
    case cmd::EditLowerCase:
      ChangeCaseOfLines(false);
      break;
    case cmd::EditShowWhitespace:
      // Any visibility other than invisible counts as shown and is turned off; invisible turns
      // into visible.
      m_edit.setWhitespaceVisibility(m_edit.whitespaceVisibility() == QsciScintilla::WsInvisible
                                         ? QsciScintilla::WsVisible
                                         : QsciScintilla::WsInvisible);
      break;
    case cmd::EditCommentOut:
      CommentOut();
      break;
    case cmd::EditRemoveComment:
      RemoveComments();
      break;
    case cmd::BookmarkSet:
      ToggleBookmark();
      break;
    case cmd::BookmarkNext:
      MoveToBookmark(true);
      break;
    case cmd::BookmarkPrev:
      MoveToBookmark(false);
      break;
    case cmd::BookmarkClearAll:
      // Removes the bookmark marker from every line; other marker numbers stay.
      m_edit.markerDeleteAll(KtExtSECCodeEdit::kBookmarkMarker);
      break;
    default:
      return false;
  }
  return true;
}

void KtExtController::SetActive(bool active) {
  m_bActive = active;
  // Becoming active reports the caret at once, without waiting for a cursor move.
  if (m_bActive) Q_EMIT statusTextChanged(StatusText());
}

QString KtExtController::StatusText() const {
  return QStringLiteral("Ln %1, Col %2").arg(m_edit.CaretLine() + 1).arg(m_edit.CaretColumn() + 1);
}

bool KtExtController::FindText(const QString& text, bool matchCase) {
  if (text.isEmpty()) return false;
  // The record of the last match is cleared before searching, so after a miss LastFoundText is
  // empty and IsFound is false.
  m_strLastFound.clear();
  m_bFound = false;
  // Starting at the selection end passes over a match that is already selected, so repeated calls
  // step through the text.
  const int start = m_edit.hasSelectedText()
                        ? int(m_edit.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND))
                        : m_edit.CaretPos();
  int pos = 0;
  int length = 0;
  if (!m_edit.FindInText(start, text, true, true, matchCase, false, pos, length)) return false;
  // The caret is placed at the match start and then at its end before the final selection from
  // start to end; only the last call decides what is selected.
  m_edit.SetSelectionPos(pos, pos);
  m_edit.SetSelectionPos(pos + length, pos + length);
  m_edit.SetSelectionPos(pos, pos + length);
  // ensureLineVisible brings the match's line into view, expanding any fold that hides it.
  m_edit.ensureLineVisible(m_edit.LineOf(pos));
  m_strLastFound = text;
  m_bFound = true;
  return true;
}

void KtExtController::ExtendSelectionToLineStart() {
  // Works like a toggling Home key on the line of the selection start: to the indentation first,
  // to column 0 when already there.
  const int start = int(m_edit.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
  const int end = int(m_edit.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
  const int line = m_edit.LineOf(start);
  int target = int(m_edit.SendScintilla(QsciScintillaBase::SCI_GETLINEINDENTPOSITION, (unsigned long)line));
  // Example: a line at position 100 indented by four spaces has its indent position at 104; a
  // start of 106 goes to 104, a start of 104 goes to 100.
  if (target == start) target = m_edit.LineStart(line);
  // The old selection end becomes the anchor and the target the caret.
  m_edit.SetSelectionPos(end, target);
}

bool KtExtController::IsLineWise() const {
  return m_edit.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONMODE) == QsciScintillaBase::SC_SEL_LINES;
}

bool KtExtController::IsBlockSelection() const {
  return m_edit.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) != 0;
}

void KtExtController::SelectedLines(int& first, int& last) const {
  const int start = int(m_edit.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
  const int end = int(m_edit.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
  first = m_edit.LineOf(start);
  last = m_edit.LineOf(end);
  if (last > first && end == m_edit.LineStart(last)) --last;
}

void KtExtController::SelectLines(int first, int last) {
  // The caret goes to the start of the next line so the last line's line break is included; on the
  // document's last line it stops at the line end.
  const int caret = last + 1 < m_edit.LineCount() ? m_edit.LineStart(last + 1) : m_edit.LineEnd(last);
  m_edit.SetSelectionPos(m_edit.LineStart(first), caret);
}

void KtExtController::CommentOutBlock() {
  using B = QsciScintillaBase;
  // Anchor and caret are the rectangle's corners; their virtual space adds the columns past a
  // line's end, so a block drawn beyond short lines keeps its width.
  const int anchor = int(m_edit.SendScintilla(B::SCI_GETRECTANGULARSELECTIONANCHOR));
  const int caret = int(m_edit.SendScintilla(B::SCI_GETRECTANGULARSELECTIONCARET));
  const int anchorColumn =
      m_edit.ColumnOf(anchor) + int(m_edit.SendScintilla(B::SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE));
  const int caretColumn =
      m_edit.ColumnOf(caret) + int(m_edit.SendScintilla(B::SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE));
  const int left = std::min(anchorColumn, caretColumn);
  // Two extra columns make room for the inserted "//". Example: corners at columns 4 and 10 give
  // left 4 and right 12.
  const int right = std::max(anchorColumn, caretColumn) + 2;
  const int first = std::min(m_edit.LineOf(anchor), m_edit.LineOf(caret));
  const int last = std::max(m_edit.LineOf(anchor), m_edit.LineOf(caret));
  for (int line = first; line <= last; ++line) {
    // A line that ends exactly at column left still gets "//", appended at its end.
    if (m_edit.ColumnOf(m_edit.LineEnd(line)) < left) continue;  // the line does not reach the block
    // SCI_FINDCOLUMN turns the column into a position, counting tabs by their width; an insertion
    // does not change line numbers, so each later line is found as before.
    const int pos = int(m_edit.SendScintilla(B::SCI_FINDCOLUMN, (unsigned long)line, long(left)));
    m_edit.SendScintilla(B::SCI_INSERTTEXT, uintptr_t(pos), "//");
  }
  // The block again, over the changed lines and two columns wider.
  auto place = [&](int line, int column, unsigned posMsg, unsigned spaceMsg) {
    const int pos = int(m_edit.SendScintilla(B::SCI_FINDCOLUMN, (unsigned long)line, long(column)));
    m_edit.SendScintilla(posMsg, (unsigned long)pos);
    m_edit.SendScintilla(spaceMsg, (unsigned long)std::max(0, column - m_edit.ColumnOf(pos)));
  };
  m_edit.SendScintilla(B::SCI_SETSELECTIONMODE, B::SC_SEL_RECTANGLE);
  // The anchor always goes to the top-left and the caret to the bottom-right corner, whatever
  // direction the block was drawn in.
  place(first, left, B::SCI_SETRECTANGULARSELECTIONANCHOR, B::SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE);
  place(last, right, B::SCI_SETRECTANGULARSELECTIONCARET, B::SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE);
}

void KtExtController::CommentOut() {
  // Anchor and caret are read before any insertion; the single-line branch shifts them itself.
  const int anchor = m_edit.AnchorPos();
  const int caret = m_edit.CaretPos();
  const bool multiLine = m_edit.LineOf(anchor) != m_edit.LineOf(caret);
  m_edit.beginUndoAction();
  // Three cases: a rectangle over several lines, a line-wise or multi-line selection, and anything
  // inside one line, including a one-line rectangle.
  if (IsBlockSelection() && multiLine) {
    CommentOutBlock();
  } else if (IsLineWise() || multiLine) {
    int first = 0;
    int last = 0;
    SelectedLines(first, last);
    // Inserting at a line start does not change line numbers, so LineStart of each later line is
    // still right. Blank lines get no "//".
    for (int line = first; line <= last; ++line)
      if (!m_edit.IsLineBlank(line))
        m_edit.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, uintptr_t(m_edit.LineStart(line)), "//");
    // The selection ends as a stream selection over the whole lines, even if it was line-wise
    // before.
    m_edit.SendScintilla(QsciScintillaBase::SCI_SETSELECTIONMODE, QsciScintillaBase::SC_SEL_STREAM);
    SelectLines(first, last);
  } else {
    // At the caret, as typed; a selection inside the line stays selected.
    m_edit.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, uintptr_t(caret), "//");
    if (anchor == caret)
      m_edit.SetSelectionPos(caret + 2, caret + 2);
    else
      m_edit.SetSelectionPos(anchor > caret ? anchor + 2 : anchor, caret);
  }
  m_edit.endUndoAction();
}

void KtExtController::UncommentLine(int line) {
  for (int i = 0; i < 2; ++i) {
    // Only slashes at column 0 count: an indented "  // x" is left unchanged, and a line starting
    // with one "/" loses just that one.
    if (!m_edit.LineText(line).startsWith(QLatin1Char('/'))) return;
    // Deletes one character at the line start; the loop checks again, so "///x" keeps "/x".
    m_edit.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, (unsigned long)m_edit.LineStart(line), 1L);
  }
}

void KtExtController::RemoveComments() {
  // A rectangular selection makes this a no-op, with no undo step.
  if (IsBlockSelection()) return;
  const bool multiLine = m_edit.LineOf(m_edit.AnchorPos()) != m_edit.LineOf(m_edit.CaretPos());
  m_edit.beginUndoAction();
  if (IsLineWise() || multiLine) {
    int first = 0;
    int last = 0;
    SelectedLines(first, last);
    for (int line = first; line <= last; ++line) UncommentLine(line);
    m_edit.SendScintilla(QsciScintillaBase::SCI_SETSELECTIONMODE, QsciScintillaBase::SC_SEL_STREAM);
    SelectLines(first, last);
  } else {
    // Without a selection across lines the caret line loses its comment.
    UncommentLine(m_edit.CaretLine());
  }
  m_edit.endUndoAction();
}

void KtExtController::ChangeCaseOfLines(bool upper) {
  // The selection state and ends are saved before the replacements, which can move positions.
  const bool selected = m_edit.hasSelectedText();
  const int anchor = m_edit.AnchorPos();
  const int caret = m_edit.CaretPos();
  int first = 0;
  int last = 0;
  SelectedLines(first, last);
  m_edit.beginUndoAction();
  for (int line = first; line <= last; ++line) {
    const QString text = m_edit.LineText(line);
    const QString changed = upper ? text.toUpper() : text.toLower();
    // Unchanged lines are skipped so they add nothing to the undo step.
    if (changed == text) continue;
    const QByteArray bytes = changed.toUtf8();
    m_edit.SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, (unsigned long)m_edit.LineStart(line));
    m_edit.SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, (unsigned long)m_edit.LineEnd(line));
    // The target runs from the line start to its end; the new text is passed as UTF-8 with its
    // byte length, so a change of length is taken into account.
    m_edit.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
  }
  m_edit.endUndoAction();
  // With a selection the whole lines are reselected; without one, first is the caret line and the
  // saved ends are clamped to its end, since the line can have become shorter.
  if (selected)
    SelectLines(first, last);
  else
    m_edit.SetSelectionPos(std::min(anchor, m_edit.LineEnd(first)), std::min(caret, m_edit.LineEnd(first)));
}

void KtExtController::ScrollLineToTop(int line) {
  // Document lines are mapped to display lines first, so folded or wrapped lines above do not
  // shift the result; negative lines count as 0.
  const long visible =
      m_edit.SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, (unsigned long)std::max(0, line));
  m_edit.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, (unsigned long)visible);
  m_edit.setFocus();
}

void KtExtController::ToggleBookmark() {
  const int line = m_edit.CaretLine();
  // Sets the bookmark when the caret line has none, else removes it.
  m_edit.SetMarker(line, KtExtSECCodeEdit::kBookmarkMarker,
                   !m_edit.HasMarker(line, KtExtSECCodeEdit::kBookmarkMarker));
}

void KtExtController::MoveToBookmark(bool next) {
  // Marker searches take a bit mask of marker numbers, so this bit selects only bookmarks.
  const int mask = 1 << KtExtSECCodeEdit::kBookmarkMarker;
  const int line = m_edit.CaretLine();
  // The search starts one line past the caret so the caret's own bookmark is not found again at
  // once.
  int found = next ? m_edit.markerFindNext(line + 1, mask) : m_edit.markerFindPrevious(line - 1, mask);
  // The search goes round the ends of the text.
  if (found < 0)
    found = next ? m_edit.markerFindNext(0, mask) : m_edit.markerFindPrevious(m_edit.LineCount() - 1, mask);
  // No bookmark at all leaves the caret where it is; with a single bookmark the wrap can land on
  // the caret's own line.
  if (found < 0) return;
  const int pos = m_edit.LineStart(found);
  // The caret goes to the bookmark line's start with no selection.
  m_edit.SetSelectionPos(pos, pos);
  m_edit.ensureLineVisible(found);
}

void KtExtController::OnTextTyped(const QString& text) {
  const int line = m_edit.CaretLine();
  if (line > 0) {
    // Trimmed so the test ignores the previous line's indentation.
    const QString previous = m_edit.LineText(line - 1).trimmed();
    bool outdent = false;
    if (text == QLatin1String("}"))
      outdent = previous.startsWith(QLatin1Char('{'));
    else if (text == QLatin1String("{"))
      outdent = std::any_of(kBlockKeywords.begin(), kBlockKeywords.end(),
                            [&](const char* keyword) { return previous.startsWith(QLatin1String(keyword)); });
    // One indentation step goes; a line without indentation keeps its text.
    const QString current = m_edit.LineText(line);
    // One character is removed: after "if (x)", typing "{" on "    {" leaves "   {"; a "}"
    // outdents only after a line starting with "{".
    if (outdent && !current.isEmpty() && IsIndentChar(current.front()))
      m_edit.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, (unsigned long)m_edit.LineStart(line), 1L);
  }
  if (text == QLatin1String(".")) {
    const int caret = m_edit.CaretPos();
    // The caret is just after the dot; a dot typed at column 0 shows no menu.
    if (m_edit.ColumnOf(caret - 1) > 0) {
      // The caret's point in viewport coordinates; adding the line's text height puts the menu
      // just below the typed line.
      const int x = int(m_edit.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, long(caret)));
      const int y = int(m_edit.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, long(caret)));
      const int height =
          int(m_edit.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, (unsigned long)m_edit.CaretLine()));
      ShowContextMenu(m_edit.viewport()->mapToGlobal(QPoint(x, y + height)));
    }
  }
}

// popup returns at once; the chosen item's triggered signal runs the command later.
void KtExtController::ShowContextMenu(const QPoint& globalPos) { m_pMenu->popup(globalPos); }

CGoToDlg* KtExtController::ShowGoToDialog() {
  // A new dialog for each call, deleted when it closes.
  auto* dialog = new CGoToDlg(&m_edit);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // On OK the line is read from the dialog and scrolled to the top; cancelling only returns the
  // focus to the editor.
  connect(dialog, &QDialog::accepted, this, [this, dialog] { ScrollLineToTop(dialog->m_nLine); });
  connect(dialog, &QDialog::rejected, &m_edit, [this] { m_edit.setFocus(); });
  // open shows the dialog window-modal and returns at once; the returned pointer lasts only until
  // the dialog closes.
  dialog->open();
  return dialog;
}

CFindReplaceDlg* KtExtController::ShowFindDialog(bool replace) {
  // A dialog of the other kind is deleted; the QPointer turns null, so the next test creates one
  // of the requested kind.
  if (m_pFindDlg && m_pFindDlg->IsReplace() != replace) delete m_pFindDlg.data();
  if (!m_pFindDlg) {
    m_pFindDlg = new CFindReplaceDlg(replace, &m_edit);
    // The handlers read the options from m_pFindDlg when the signal arrives.
    connect(m_pFindDlg, &CFindReplaceDlg::findNext, this, [this] { DoFind(m_pFindDlg->Options()); });
    connect(m_pFindDlg, &CFindReplaceDlg::replaceCurrent, this,
            [this] { DoReplace(m_pFindDlg->Options(), m_pFindDlg->ReplaceText()); });
    connect(m_pFindDlg, &CFindReplaceDlg::replaceAll, this,
            [this] { DoReplaceAll(m_pFindDlg->Options(), m_pFindDlg->ReplaceText()); });
  }
  // A selection inside one line is what the dialog looks for first.
  FindOptions options = m_lastFind;
  const QString selected = m_edit.selectedText();
  // A selection with a line break is not used as search text; the last text stays.
  if (!selected.isEmpty() && !selected.contains(QLatin1Char('\n')) && !selected.contains(QLatin1Char('\r')))
    options.text = selected;
  m_pFindDlg->SetOptions(options);
  // show, raise and activateWindow also bring an already open dialog to the front.
  m_pFindDlg->show();
  m_pFindDlg->raise();
  m_pFindDlg->activateWindow();
  return m_pFindDlg;
}

bool KtExtController::DoFind(const FindOptions& options) {
  // Saved before searching, even when nothing is found, so FindNext repeats these options.
  m_lastFind = options;
  const auto start =
      options.forward ? QsciScintillaBase::SCI_GETSELECTIONEND : QsciScintillaBase::SCI_GETSELECTIONSTART;
  int pos = 0;
  int length = 0;
  if (!m_edit.FindInText(int(m_edit.SendScintilla(start)), options.text, options.forward, true,
                         options.matchCase, options.wholeWord, pos, length)) {
    // The message box belongs to the dialog while it is visible, else to the editor; on a miss the
    // selection stays.
    QWidget* owner = m_pFindDlg && m_pFindDlg->isVisible() ? static_cast<QWidget*>(m_pFindDlg) : &m_edit;
    MessageBox(owner, QStringLiteral("找不到\"%1\"").arg(options.text), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  m_edit.SetSelectionPos(pos, pos + length);
  m_edit.ensureLineVisible(m_edit.LineOf(pos));
  return true;
}

bool KtExtController::DoReplace(const FindOptions& options, const QString& replacement) {
  const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // Replaces only when the selection equals the search text under the case rule, without the
  // whole-word test; otherwise the first press only finds the next match.
  if (m_edit.hasSelectedText() && m_edit.selectedText().compare(options.text, cs) == 0)
    m_edit.replaceSelectedText(replacement);
  // Either way the search then moves on to the next match.
  return DoFind(options);
}

int KtExtController::DoReplaceAll(const FindOptions& options, const QString& replacement) {
  m_lastFind = options;
  const QByteArray bytes = replacement.toUtf8();
  int count = 0;
  int from = 0;
  int pos = 0;
  int length = 0;
  m_edit.beginUndoAction();
  // Searches forward from the document start, passing false where DoFind passes true, so the loop
  // stops once no match follows from.
  while (
      m_edit.FindInText(from, options.text, true, false, options.matchCase, options.wholeWord, pos, length)) {
    m_edit.SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, (unsigned long)pos);
    m_edit.SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, (unsigned long)(pos + length));
    // SCI_REPLACETARGET returns the replacement's length, so the next search starts after the
    // inserted text. Example: replacing "a" with "aa" in "a a" makes two replacements and gives
    // "aa aa".
    from = pos + int(m_edit.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, uintptr_t(bytes.size()),
                                          bytes.constData()));
    ++count;
  }
  // All replacements form one undo step.
  m_edit.endUndoAction();
  if (count == 0)
    MessageBox(m_pFindDlg, QStringLiteral("找不到\"%1\"").arg(options.text), MB_OK | MB_ICONINFORMATION);
  return count;
}

bool KtExtController::FindNext() {
  // Without dialog options the text of the last FindText match is used, case-sensitive, and kept
  // in m_lastFind for later calls; with neither, the find dialog opens and false is returned.
  if (m_lastFind.text.isEmpty()) {
    if (m_strLastFound.isEmpty()) {
      ShowFindDialog(false);
      return false;
    }
    m_lastFind.text = m_strLastFound;
    m_lastFind.matchCase = true;
  }
  return DoFind(m_lastFind);
}

}  // namespace qs::gui
