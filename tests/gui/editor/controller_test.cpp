// The controller's other commands and typing aids: go to line, case of
// lines, bookmarks, brace outdent, the dot pop-up, FindText, the find and
// replace dialogs, the keys and the caret's status text.
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "base/command_ids.h"
#include "base/message_box.h"
#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "editor/code_edit.h"
#include "editor/edit_code_view.h"
#include "editor/ext_controller.h"
#include "editor/find_replace_dlg.h"
#include "editor/goto_dlg.h"

using namespace qs::gui;
using namespace qs::gui::test;
namespace cmd = qs::gui::cmd;
using B = QsciScintillaBase;

namespace {

QString Lines(int count) {
  QString text;
  for (int i = 0; i < count; ++i) text += QStringLiteral("line %1\n").arg(i);
  return text;
}

}  // namespace

class ControllerTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each test gets a new view that is shown and waited on until it is exposed. Key clicks, focus
  // and global positions, such as the pop-up's place, depend on a visible window. cleanup destroys
  // the view after each test.
  void init() {
    m_pView = std::make_unique<CEditCodeView>();
    m_pView->resize(500, 300);
    m_pView->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pView.get()));
  }
  void cleanup() { m_pView.reset(); }

  void goToLine_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("top");
    QTest::newRow("10 shows line 11 at the top") << "10" << 10;
    QTest::newRow("0 shows the first line") << "0" << 0;
    QTest::newRow("negative") << "-4" << 0;
  }
  void goToLine() {
    QFETCH(QString, typed);
    QFETCH(int, top);
    KtExtSECCodeEdit& edit = m_pView->Edit();
    edit.setText(Lines(200));
    edit.setCursorPosition(3, 2);
    edit.setFirstVisibleLine(50);
    QVERIFY(m_pView->ExecuteCommand(cmd::EditGotoLine));
    auto* dialog = m_pView->findChild<CGoToDlg*>();
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QString("dialog144"));
    auto* ok = dialog->findChild<QPushButton*>("button1");
    auto* field = dialog->findChild<QLineEdit*>("edit1031");
    QVERIFY(!ok->isEnabled());
    field->setText(typed);
    QVERIFY(ok->isEnabled());
    ok->click();
    QCOMPARE(edit.firstVisibleLine(), top);
    int line = 0;
    int index = 0;
    edit.getCursorPosition(&line, &index);
    QCOMPARE(line, 3);
    QCOMPARE(index, 2);
  }

  // The target far past the end is clamped. The bounds are loose because how far the last lines
  // can scroll depends on the view's height.
  void goToLineBeyondTheEndStopsAtTheScrollLimit() {
    KtExtSECCodeEdit& edit = m_pView->Edit();
    edit.setText(Lines(200));
    m_pView->Controller().ScrollLineToTop(100000);
    QVERIFY(edit.firstVisibleLine() > 100);
    QVERIFY(edit.firstVisibleLine() < 200);
  }

  // MessageLog records each message shown and answers IDOK. A refused entry must leave the dialog
  // open, so the test closes it with reject.
  void goToRefusesANonInteger() {
    MessageLog shown(IDOK);
    CGoToDlg* dialog = m_pView->Controller().ShowGoToDialog();
    dialog->LineEdit()->setText("abc");
    dialog->OkButton()->click();
    QCOMPARE(shown.texts, QStringList{"Please enter an integer."});
    QVERIFY(dialog->isVisible());
    dialog->reject();
  }

  void caseOfLines_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper, two lines") << int(cmd::EditUpperCase) << QList<int>{1, 5} << "ABC\nDEF\nghi\n";
    QTest::newRow("upper, caret line") << int(cmd::EditUpperCase) << QList<int>{9, 9} << "abc\ndEf\nGHI\n";
    QTest::newRow("lower, selection ends at column 0")
        << int(cmd::EditLowerCase) << QList<int>{4, 8} << "abc\ndef\nghi\n";
  }
  void caseOfLines() {
    QFETCH(int, id);
    QFETCH(QList<int>, selection);
    QFETCH(QString, expected);
    KtExtSECCodeEdit& edit = m_pView->Edit();
    edit.setText("abc\ndEf\nghi\n");
    edit.SendScintilla(B::SCI_EMPTYUNDOBUFFER);
    edit.SetSelectionPos(selection[0], selection[1]);
    QVERIFY(m_pView->ExecuteCommand(id));
    QCOMPARE(edit.text(), expected);
    edit.undo();
    QCOMPARE(edit.text(), QString("abc\ndEf\nghi\n"));
  }

  // Ctrl+Shift+U and Ctrl+U change the caret line's case. Ctrl+Shift+* turns whitespace display
  // on, and UpdateCommand reports that command as checked. Ctrl+F opens the find dialog, and
  // Ctrl+H replaces it with the replace dialog, which is reached through the same FindDialog
  // accessor.
  void keys() {
    KtExtSECCodeEdit& edit = m_pView->Edit();
    edit.setText("abc\ndef\n");
    edit.SetSelectionPos(0, 0);
    QTest::keyClick(&edit, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(edit.text(), QString("ABC\ndef\n"));
    QTest::keyClick(&edit, Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(edit.text(), QString("abc\ndef\n"));
    QTest::keyClick(&edit, Qt::Key_Asterisk, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(edit.whitespaceVisibility(), QsciScintilla::WsVisible);
    bool enabled = false;
    bool checked = false;
    QVERIFY(m_pView->UpdateCommand(cmd::EditShowWhitespace, enabled, checked));
    QVERIFY(checked);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit.selectedText(), QString("abc\ndef\n"));
    QTest::keyClick(&edit, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(m_pView->Controller().FindDialog());
    QCOMPARE(m_pView->Controller().FindDialog()->objectName(), QString("dialog1540"));
    QTest::keyClick(&edit, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(m_pView->Controller().FindDialog()->objectName(), QString("dialog1541"));
    // The editor takes its keys before any shortcut of the frame.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_F, Qt::ControlModifier);
    // The event starts out ignored, so a true isAccepted afterwards can only come from the editor
    // accepting it.
    override.ignore();
    QCoreApplication::sendEvent(&edit, &override);
    QVERIFY(override.isAccepted());
  }

  // Ctrl+F2 toggles a bookmark on the caret line and F2 jumps to the next one. Shift+F2 jumps to
  // the previous one, and both wrap around the document's ends. Ctrl+Shift+F2 clears every
  // bookmark. Bookmarks use their own marker, apart from the page-break marker.
  void bookmarks() {
    KtExtSECCodeEdit& edit = m_pView->Edit();
    edit.setText(Lines(10));
    auto caretLine = [&] { return edit.CaretLine(); };
    edit.setCursorPosition(2, 0);
    QTest::keyClick(&edit, Qt::Key_F2, Qt::ControlModifier);
    edit.setCursorPosition(5, 0);
    QTest::keyClick(&edit, Qt::Key_F2, Qt::ControlModifier);
    QVERIFY(edit.HasMarker(2, KtExtSECCodeEdit::kBookmarkMarker));
    QVERIFY(!edit.HasMarker(2, KtExtSECCodeEdit::kPageBreakMarker));
    edit.setCursorPosition(0, 0);
    QTest::keyClick(&edit, Qt::Key_F2);
    QCOMPARE(caretLine(), 2);
    QTest::keyClick(&edit, Qt::Key_F2);
    QCOMPARE(caretLine(), 5);
    QTest::keyClick(&edit, Qt::Key_F2);  // round to the first
    QCOMPARE(caretLine(), 2);
    QTest::keyClick(&edit, Qt::Key_F2, Qt::ShiftModifier);  // round to the last
    QCOMPARE(caretLine(), 5);
    QTest::keyClick(&edit, Qt::Key_F2, Qt::ControlModifier);  // toggles off
    QVERIFY(!edit.HasMarker(5, KtExtSECCodeEdit::kBookmarkMarker));
    QTest::keyClick(&edit, Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!edit.HasMarker(2, KtExtSECCodeEdit::kBookmarkMarker));
  }

  // Return gives the new line the previous line's tab. Typing a brace removes that tab when the
  // previous line starts with if, switch, else if or do, or is an opening brace. "double" also
  // counts, since it begins with "do". After any other statement the tab stays, and with no
  // indentation there is nothing to remove.
  void braceOutdent_data() {
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");  // the new line afterwards
    QTest::newRow("brace after if") << "\tif (x)"
                                    << "{"
                                    << "{";
    QTest::newRow("closing after opening") << "\t{"
                                           << "}"
                                           << "}";
    QTest::newRow("brace after switch") << "\tswitch (n)"
                                        << "{"
                                        << "{";
    QTest::newRow("brace after else if") << "\telse if (y)"
                                         << "{"
                                         << "{";
    QTest::newRow("double counts as do") << "\tdouble d;"
                                         << "{"
                                         << "{";
    QTest::newRow("other statement") << "\tint x;"
                                     << "{"
                                     << "\t{";
    QTest::newRow("closing after other") << "\tint x;"
                                         << "}"
                                         << "\t}";
    QTest::newRow("no indentation keeps the brace") << "if (x)"
                                                    << "{"
                                                    << "{";
  }
  void braceOutdent() {
    QFETCH(QString, previous);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    KtExtSECCodeEdit& edit = m_pView->Edit();
    edit.setText(previous);
    // Moving the caret to the document's end first makes the new line follow the previous line
    // rather than split it.
    edit.SendScintilla(B::SCI_DOCUMENTEND);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.LineText(0), previous);
    QCOMPARE(edit.LineText(1), line);
  }

  // With no line above, the brace is typed after the tab unchanged.
  void braceOnFirstLineChangesNothing() {
    KtExtSECCodeEdit& edit = m_pView->Edit();
    edit.setText("\t");
    edit.SendScintilla(B::SCI_DOCUMENTEND);
    QTest::keyClicks(&edit, "{");
    QCOMPARE(edit.text(), QString("\t{"));
  }

  // A dot typed into empty text must not open the menu. After "obj" it must open the context menu
  // one text line below the caret, and the dot is still inserted. Only the y coordinate is
  // compared, allowing 1 pixel.
  void dotShowsTheEditMenuBelowTheCaret() {
    KtExtSECCodeEdit& edit = m_pView->Edit();
    QMenu* menu = m_pView->Controller().ContextMenu();
    edit.setText("");
    QTest::keyClicks(&edit, ".");
    QVERIFY(!menu->isVisible());
    edit.setText("\nobj");
    edit.SendScintilla(B::SCI_DOCUMENTEND);
    // x is measured at the caret before the dot moves it.
    const int x = int(edit.SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, long(edit.CaretPos())));
    QTest::keyClicks(&edit, ".");
    QTRY_VERIFY(menu->isVisible());
    const int y = int(edit.SendScintilla(B::SCI_POINTYFROMPOSITION, 0UL, long(edit.CaretPos())));
    const int height = int(edit.SendScintilla(B::SCI_TEXTHEIGHT, 1UL));
    const QPoint expected = edit.viewport()->mapToGlobal(QPoint(x, y + height));
    QVERIFY(qAbs(menu->pos().y() - expected.y()) <= 1);
    menu->hide();
    QCOMPARE(edit.text(), QString("\nobj."));
  }

  void findText() {
    KtExtSECCodeEdit& edit = m_pView->Edit();
    KtExtController& controller = m_pView->Controller();
    edit.setText("class CFoo;\nclass cfoo;\nclass CFoo : public CBar\n");
    edit.SetSelectionPos(3, 3);
    QVERIFY(controller.FindText("class CFoo", true));
    QCOMPARE(edit.selectedText(), QString("class CFoo"));
    QCOMPARE(edit.CaretLine(), 2);  // searches on from the caret
    QCOMPARE(controller.LastFoundText(), QString("class CFoo"));
    QVERIFY(controller.FindText("class CFoo", true));  // from the selection's end, round the end
    QCOMPARE(edit.CaretLine(), 0);
    QVERIFY(controller.FindText("CFOO", false));
    QCOMPARE(edit.CaretLine(), 1);
    const int anchor = edit.AnchorPos();
    const int caret = edit.CaretPos();
    QVERIFY(!controller.FindText("missing", true));
    QVERIFY(!controller.FindText("", true));
    QCOMPARE(edit.AnchorPos(), anchor);
    QCOMPARE(edit.CaretPos(), caret);
  }

  // FakeFrame holds a text waiting to be found, and each use of it clears `pending`. On activation
  // only the text itself is selected. The find-pending command selects from the line's first
  // non-blank character, so the caret sits just after the tab, at LineStart(1) + 1.
  void pendingFind() {
    FakeFrame frame;
    KtExtSECCodeEdit& edit = m_pView->Edit();
    edit.setText("// x\n\tclass CBar : public CFoo\n{\n};\n");
    edit.SetSelectionPos(0, 0);
    // On activation: the text is selected, the hand-off is used up.
    frame.SetPendingFind("CBar");
    m_pView->OnActivateView();
    QCOMPARE(edit.selectedText(), QString("CBar"));
    QVERIFY(!frame.pending);
    // The class view's command after opening: selected from the first
    // non-blank character of the line.
    edit.SetSelectionPos(0, 0);
    frame.SetPendingFind("CBar");
    QVERIFY(m_pView->ExecuteCommand(cmd::EditFindPending));
    QCOMPARE(edit.selectedText(), QString("class CBar"));
    QCOMPARE(edit.CaretPos(), edit.LineStart(1) + 1);
    QVERIFY(!frame.pending);
    // Nothing pending and nothing found: nothing moves.
    edit.SetSelectionPos(2, 2);
    frame.SetPendingFind("NotThere");
    m_pView->ExecuteCommand(cmd::EditFindPending);
    QCOMPARE(edit.CaretPos(), 2);
  }

  // From position 0, "two" is found at 4, and FindNext repeats the search to reach 12. A backward
  // search from there returns to 4. Replace all reports 2 replacements and can be undone in one
  // step. A search that finds nothing shows exactly one message.
  void findAndReplaceDialogs() {
    KtExtSECCodeEdit& edit = m_pView->Edit();
    KtExtController& controller = m_pView->Controller();
    edit.setText("one two one two");
    edit.SetSelectionPos(0, 0);
    FindOptions options;
    options.text = "two";
    QVERIFY(controller.DoFind(options));
    QCOMPARE(edit.AnchorPos(), 4);
    QVERIFY(controller.FindNext());
    QCOMPARE(edit.AnchorPos(), 12);
    options.forward = false;
    QVERIFY(controller.DoFind(options));
    QCOMPARE(edit.AnchorPos(), 4);
    QCOMPARE(controller.DoReplaceAll(options, "2"), 2);
    QCOMPARE(edit.text(), QString("one 2 one 2"));
    edit.undo();
    QCOMPARE(edit.text(), QString("one two one two"));
    MessageLog shown(IDOK);
    options.text = "three";
    QVERIFY(!controller.DoFind(options));
    QCOMPARE(shown.texts.size(), 1);
    // The dialog's button runs the search.
    edit.SetSelectionPos(0, 0);
    // From the selection at 0, the dialog's search lands on the "one" at 8 rather than the one at
    // 0.
    CFindReplaceDlg* dialog = controller.ShowFindDialog(false);
    dialog->findChild<QLineEdit*>("edit1152")->setText("one");
    dialog->findChild<QPushButton*>("button1")->click();
    QCOMPARE(edit.selectedText(), QString("one"));
    QCOMPARE(edit.AnchorPos(), 8);
  }

  // Deleting the selection {1, 2} removes "b". Delete all empties the document, and one undo
  // brings back "ac\ndef".
  void deleteAndSelectAll() {
    KtExtSECCodeEdit& edit = m_pView->Edit();
    edit.setText("abc\ndef");
    edit.SetSelectionPos(1, 2);
    m_pView->ExecuteCommand(cmd::EditClear);
    QCOMPARE(edit.text(), QString("ac\ndef"));
    m_pView->ExecuteCommand(cmd::EditSelectAll);
    QCOMPARE(edit.selectedText(), QString("ac\ndef"));
    edit.SetSelectionPos(0, 0);
    m_pView->ExecuteCommand(cmd::EditDeleteAll);
    QCOMPARE(edit.text(), QString());
    edit.undo();
    QCOMPARE(edit.text(), QString("ac\ndef"));
  }

  // Pane 1 shows the caret's line and column, counted from 1 with tabs expanded. In "\tx y", index
  // 2 shows Col 6: the tab takes columns 1 to 4 and the x column 5. QTRY polls because the pane is
  // not updated at once.
  void statusPane() {
    FakeFrame frame;
    frame.active = m_pView.get();
    KtExtSECCodeEdit& edit = m_pView->Edit();
    edit.setText("abc\n\tx y\n");
    edit.setCursorPosition(0, 2);
    QTRY_COMPARE(frame.PaneText(1), QString("Ln 1, Col 3"));
    edit.setCursorPosition(1, 2);  // after the tab and the x
    QTRY_COMPARE(frame.PaneText(1), QString("Ln 2, Col 6"));
    // A window that is not the active one leaves the pane alone.
    frame.active = nullptr;
    m_pView->Edit().clearFocus();
    edit.setCursorPosition(0, 0);
    // The short wait lets any pending update run before the pane is checked as unchanged.
    QTest::qWait(50);
    QCOMPARE(frame.PaneText(1), QString("Ln 2, Col 6"));
  }

  // Each context-menu action is found by the object name "cmd" followed by its command id. Its
  // text holds the label and then the shortcut after a tab. A context-menu event sent to the
  // viewport has to open the menu.
  void contextMenuHoldsTheEditCommands() {
    QMenu* menu = m_pView->Controller().ContextMenu();
    for (int id :
         {cmd::EditUndo, cmd::EditClear, cmd::EditGotoLine, cmd::EditCommentOut, cmd::BookmarkClearAll}) {
      auto* action = menu->findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
      QVERIFY2(action, qPrintable(QString::number(id)));
    }
    QCOMPARE(menu->findChild<QAction*>("cmd32797")->text(),
             QString::fromUtf8("将选择行注释掉(&A)\tCtrl+Shift+M"));
    m_pView->Edit().setText("x");
    QWidget* viewport = m_pView->Edit().viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(viewport, &event);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!menu->findChild<QAction*>("cmd57643")->isEnabled());  // nothing to undo
    menu->hide();
  }

 private:
  // The view is owned here; init creates it and cleanup destroys it.
  std::unique_ptr<CEditCodeView> m_pView;
};

// The static object registers this class with the test runner.
static RegisterTest<ControllerTest> registerControllerTest;
#include "controller_test.moc"
