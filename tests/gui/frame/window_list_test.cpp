// The window list dialog and the window commands: listing order, the
// selection of the active window, the buttons' enabling, and what each
// button and command does to the document windows.
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

#include "app/main_frame.h"
#include "app/project_commands.h"
#include "app/window_list_dlg.h"
#include "base/command_ids.h"
#include "common/app_fixture.h"
#include "common/test_classes.h"

using namespace qs::gui;

namespace {

// Reads every row's text from top to bottom, so comparisons check the listing order as well as the
// contents; the dialog lists the most recently added document first.
QStringList Entries(const CWindowDlg* dialog) {
  QStringList texts;
  for (int row = 0; row < dialog->List()->count(); ++row) texts << dialog->List()->item(row)->text();
  return texts;
}

// Clears first, so the given rows become the whole selection; an empty list leaves nothing
// selected, which the "none" data row relies on.
void Select(CWindowDlg* dialog, const QList<int>& rows) {
  dialog->List()->clearSelection();
  for (int row : rows) dialog->List()->item(row)->setSelected(true);
}

// The button order here is the column order of the enabled lists in
// buttonsFollowTheSelection_data, so those lists are compared by position.
QList<bool> Enabled(const CWindowDlg* dialog) {
  QList<bool> states;
  for (int id : {CWindowDlg::IDC_ACTIVATE, CWindowDlg::IDC_OK, CWindowDlg::IDC_SAVE,
                 CWindowDlg::IDC_CLOSEWINDOWS, CWindowDlg::IDC_CASCADE, CWindowDlg::IDC_TILEHORZ,
                 CWindowDlg::IDC_TILEVERT, CWindowDlg::IDC_MINIMIZE})
    states << dialog->Button(id)->isEnabled();
  return states;
}

}  // namespace

class WindowListTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void opensWithTheActiveWindowSelected() {
    FrameFixture f;
    f.AddDocument("a.h");
    f.AddDocument("b.h");
    f.AddDocument("c.h");
    CWindowDlg* dialog = f.frame.OpenWindowList();
    QCOMPARE(dialog->objectName(), QString("dialog133"));
    QCOMPARE(dialog->windowTitle(), QString("窗口"));
    // Documents were added a, b, c; the list shows them newest first, and the last added is the
    // active one in row 0.
    QCOMPARE(Entries(dialog), (QStringList{"c.h", "b.h", "a.h"}));
    QCOMPARE(dialog->List()->selectedItems().size(), 1);
    QVERIFY(dialog->List()->item(0)->isSelected());
    // Every button is enabled until the selection first changes.
    QCOMPARE(Enabled(dialog), QList<bool>(8, true));
    dialog->close();
  }

  // Each row gives the rows to select and the expected enabled state of the eight buttons in
  // Enabled's order.
  void buttonsFollowTheSelection_data() {
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<bool>>("enabled");
    // activate, ok, save, close, cascade, tile h, tile v, minimise
    QTest::newRow("none") << QList<int>{}
                          << QList<bool>{false, true, false, false, false, false, false, false};
    // One selection turns on activate, save, close and minimise; the arranging buttons stay off
    // with fewer than two windows.
    QTest::newRow("one") << QList<int>{1} << QList<bool>{true, true, true, true, false, false, false, true};
    // With two rows, activate goes off because it acts on a single window, and cascade and tiling
    // turn on.
    QTest::newRow("two") << QList<int>{0, 2} << QList<bool>{false, true, true, true, true, true, true, true};
  }
  void buttonsFollowTheSelection() {
    QFETCH(QList<int>, rows);
    QFETCH(QList<bool>, enabled);
    FrameFixture f;
    f.AddDocument("a.h");
    f.AddDocument("b.h");
    f.AddDocument("c.h");
    CWindowDlg* dialog = f.frame.OpenWindowList();
    // Forces a selection change first, so the check below sees the rule-driven state and not the
    // all-enabled state from opening.
    Select(dialog, {0, 1, 2});  // a first change
    Select(dialog, rows);
    QCOMPARE(Enabled(dialog), enabled);
    dialog->close();
  }

  // Row 1 is a.h, because b.h was added last and is listed first.
  void activateChosenWindow() {
    FrameFixture f;
    FakeDocument* a = f.AddDocument("a.h");
    f.AddDocument("b.h");
    CWindowDlg* dialog = f.frame.OpenWindowList();
    QSignalSpy finished(dialog, &QDialog::finished);
    Select(dialog, {1});
    dialog->Button(CWindowDlg::IDC_ACTIVATE)->click();
    QCOMPARE(f.frame.ActiveDocument(), static_cast<DocumentWindow*>(a));
    QCOMPARE(finished.size(), 1);
    // Activating also ends the dialog, with one finished signal carrying Accepted.
    QCOMPARE(finished[0][0].toInt(), int(QDialog::Accepted));
  }

  void saveCloseAndMinimise() {
    FrameFixture f;
    FakeDocument* a = f.AddDocument("a.h");
    FakeDocument* b = f.AddDocument("b.h");
    FakeDocument* c = f.AddDocument("c.h");
    a->m_modified = b->m_modified = true;
    f.frame.SetWorkbookMode(false);  // tabs cannot be minimised
    CWindowDlg* dialog = f.frame.OpenWindowList();
    // Save asks each selected modified document its question.
    Select(dialog, {1, 2});
    dialog->Button(CWindowDlg::IDC_SAVE)->click();
    QCOMPARE(a->m_questions, 1);
    QCOMPARE(b->m_questions, 1);
    QCOMPARE(c->m_questions, 0);
    // After saving, the selection returns to the active window's row, which the Select call below
    // then replaces.
    QVERIFY(dialog->List()->item(0)->isSelected());  // the active one again

    // Close asks a modified document first; Cancel keeps its window.
    a->m_modified = true;
    a->m_answer = IDCANCEL;
    // Rows 0 and 2 are c.h and a.h. c.h is unmodified and closes without a question; a.h asks once
    // more and its Cancel answer keeps it open, so a's question count goes from 1 to 2.
    Select(dialog, {0, 2});
    dialog->Button(CWindowDlg::IDC_CLOSEWINDOWS)->click();
    // Closing can reorder the rows, so the remaining names are sorted before comparing.
    QStringList left = Entries(dialog);
    left.sort();
    QCOMPARE(left, (QStringList{"a.h", "b.h"}));
    QCOMPARE(f.frame.DocumentWindows().size(), 2);
    QCOMPARE(a->m_questions, 2);

    // Rows have shifted after the close, so b.h's row is looked up by name.
    const int rowOfB = Entries(dialog).indexOf("b.h");
    Select(dialog, {rowOfB});
    dialog->Button(CWindowDlg::IDC_MINIMIZE)->click();
    // Only the selected window is minimised; this works because workbook mode was turned off
    // above.
    QVERIFY(b->parentWidget()->isMinimized());
    QVERIFY(!a->parentWidget()->isMinimized());
    // OK closes the dialog at the end of the test.
    dialog->Button(CWindowDlg::IDC_OK)->click();
  }

  void arrangeRestoresChosenAndMinimisesOthers() {
    FrameFixture f;
    f.frame.show();
    f.AddDocument("a.h");
    f.AddDocument("b.h");
    f.AddDocument("c.h");
    CWindowDlg* dialog = f.frame.OpenWindowList();
    // A snapshot in list order, taken before arranging, so indexes 0 to 2 keep meaning c, b and a
    // after the windows move.
    const QList<QMdiSubWindow*> windows = dialog->Windows();  // c, b, a
    // Selects c and b, leaving a unselected; arranging minimises the unselected window.
    Select(dialog, {0, 1});
    dialog->Button(CWindowDlg::IDC_TILEVERT)->click();
    // The tiled window is in its normal state, neither minimised nor maximised.
    QVERIFY(!windows[0]->isMinimized() && !windows[0]->isMaximized());
    QVERIFY(!windows[1]->isMinimized());
    QVERIFY(windows[2]->isMinimized());
    // Side by side: same top, different left edges.
    QCOMPARE(windows[0]->geometry().top(), windows[1]->geometry().top());
    QVERIFY(windows[0]->geometry().left() != windows[1]->geometry().left());
    // Tiling the same two windows horizontally stacks them instead: same left edge, different
    // tops.
    dialog->Button(CWindowDlg::IDC_TILEHORZ)->click();
    QCOMPARE(windows[0]->geometry().left(), windows[1]->geometry().left());
    QVERIFY(windows[0]->geometry().top() != windows[1]->geometry().top());
    QVERIFY(dialog->isVisible());  // the dialog stays open
    // Arranging left the tabs for the windows themselves.
    QVERIFY(!f.IsChecked(cmd::WindowCascade) && !f.IsChecked(cmd::ViewWorkbook));
    dialog->close();
  }

  // Close needs at least one document window, and Next and Prev need at least two.
  void windowCommands() {
    FrameFixture f;
    QVERIFY(!f.IsEnabled(cmd::WindowClose));
    FakeDocument* a = f.AddDocument("a.h");
    QVERIFY(f.IsEnabled(cmd::WindowClose));
    QVERIFY(!f.IsEnabled(cmd::WindowNext));
    FakeDocument* b = f.AddDocument("b.h");
    QVERIFY(f.IsEnabled(cmd::WindowNext));
    QVERIFY(f.IsEnabled(cmd::WindowPrev));
    // b was added last and is active, so Next moves to a.
    f.Trigger(cmd::WindowNext);
    QCOMPARE(f.frame.ActiveDocument(), static_cast<DocumentWindow*>(a));

    // Close window: at once, no question even when modified.
    a->m_modified = true;
    f.Trigger(cmd::WindowClose);
    QCOMPARE(a->m_questions, 0);
    QCOMPARE(f.frame.DocumentWindows(), QList<DocumentWindow*>{b});

    // Close all windows asks; one Cancel keeps them all.
    FakeDocument* c = f.AddDocument("c.h");
    // c answers No, so it would close without saving. b answers Cancel, which stops the whole
    // close-all, so c stays as well.
    b->m_modified = c->m_modified = true;
    c->m_answer = IDNO;
    b->m_answer = IDCANCEL;
    f.Trigger(cmd::WindowCloseAll);
    QCOMPARE(f.frame.DocumentWindows().size(), 2);
    // With Yes, b is saved once and c is still discarded, so no windows remain.
    b->m_answer = IDYES;
    f.Trigger(cmd::WindowCloseAll);
    QCOMPARE(f.frame.DocumentWindows().size(), 0);
    QCOMPARE(b->m_saves, 1);
  }
};

// A static object registers the test class when the program starts.
static RegisterTest<WindowListTest> registerWindowListTest;
#include "window_list_test.moc"
