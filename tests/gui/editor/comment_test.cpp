// Comment out and remove comments: block, line and caret cases, each one
// undo step.
#include <QtTest>

#include "base/command_ids.h"
#include "common/test_classes.h"
#include "editor/code_edit.h"
#include "editor/ext_controller.h"

using namespace qs::gui;
using B = QsciScintillaBase;

namespace {

// How a case selects: a stream selection anchor..caret (positions), lines
// mode over the same range, or a column block from (line, column) to
// (line, column).
enum Mode { Stream, Lines, Block };

// For Block, sel holds two (line, column) pairs, and SCI_FINDCOLUMN turns each pair into a
// document position for the rectangular anchor and caret. For the other modes, sel is {anchor,
// caret}. Lines mode is switched on only after the positions are set, so it widens that range to
// whole lines.
void Select(KtExtSECCodeEdit& edit, int mode, const QList<int>& sel) {
  if (mode == Block) {
    edit.SendScintilla(B::SCI_SETSELECTIONMODE, B::SC_SEL_RECTANGLE);
    const long anchor = edit.SendScintilla(B::SCI_FINDCOLUMN, (unsigned long)sel[0], long(sel[1]));
    const long caret = edit.SendScintilla(B::SCI_FINDCOLUMN, (unsigned long)sel[2], long(sel[3]));
    edit.SendScintilla(B::SCI_SETRECTANGULARSELECTIONANCHOR, (unsigned long)anchor);
    edit.SendScintilla(B::SCI_SETRECTANGULARSELECTIONCARET, (unsigned long)caret);
    return;
  }
  edit.SetSelectionPos(sel[0], sel[1]);
  if (mode == Lines) edit.SendScintilla(B::SCI_SETSELECTIONMODE, B::SC_SEL_LINES);
}

}  // namespace

class CommentTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Stream rows give positions. A selection that ends at column 0 leaves that line untouched, as
  // {0, 4} does with "c". A partial selection is widened to whole lines, and a blank line of only
  // tab and space gets no slashes. With a caret or a selection inside one line, "//" goes in at
  // the caret: {1, 3} on "abcd" gives "abc//d". A block puts "//" at its left column on each line
  // long enough, so "x" stays as it is. Removal strips up to two slashes, only at column 0: "/x"
  // becomes "x" and "///x" becomes "/x".
  void commands_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected");  // the selection afterwards

    const int out = qs::gui::cmd::EditCommentOut;
    const int un = qs::gui::cmd::EditRemoveComment;
    QTest::newRow("out: three lines, blank middle") << out << "a\n\t \nb\n"
                                                    << int(Stream) << QList<int>{0, 6} << "//a\n\t \n//b\n"
                                                    << "//a\n\t \n//b\n";
    QTest::newRow("out: ends at column 0")
        << out << "a\nb\nc" << int(Stream) << QList<int>{0, 4} << "//a\n//b\nc"
        << "//a\n//b\n";
    QTest::newRow("out: inside lines, widened")
        << out << "abc\ndef\nghi" << int(Stream) << QList<int>{1, 5} << "//abc\n//def\nghi"
        << "//abc\n//def\n";
    QTest::newRow("out: backwards selection")
        << out << "abc\ndef" << int(Stream) << QList<int>{6, 2} << "//abc\n//def"
        << "//abc\n//def";
    QTest::newRow("out: one line by lines") << out << "abc\ndef\n"
                                            << int(Lines) << QList<int>{1, 1} << "//abc\ndef\n"
                                            << "//abc\n";
    QTest::newRow("out: caret") << out << "ab" << int(Stream) << QList<int>{1, 1} << "a//b"
                                << "";
    QTest::newRow("out: inside one line") << out << "abcd" << int(Stream) << QList<int>{1, 3} << "abc//d"
                                          << "bc";
    QTest::newRow("out: block") << out << "abcd\nx\nefgh" << int(Block) << QList<int>{0, 2, 2, 3}
                                << "ab//cd\nx\nef//gh"
                                << "";
    QTest::newRow("out: block on tabs")
        << out << "\tab\n\tcd" << int(Block) << QList<int>{0, 4, 1, 5} << "\t//ab\n\t//cd"
        << "";
    QTest::newRow("un: lines") << un << "//a\n\t \n//b\n"
                               << int(Stream) << QList<int>{0, 11} << "a\n\t \nb\n"
                               << "a\n\t \nb\n";
    QTest::newRow("un: one slash, three slashes") << un << "/x\n///x\nx//\n"
                                                  << int(Stream) << QList<int>{0, 11} << "x\n/x\nx//\n"
                                                  << "x\n/x\nx//\n";
    QTest::newRow("un: indented comment stays")
        << un << "  //a\n//b" << int(Stream) << QList<int>{0, 9} << "  //a\nb"
        << "  //a\nb";
    QTest::newRow("un: block changes nothing")
        << un << "//a\n//b" << int(Block) << QList<int>{0, 0, 1, 1} << "//a\n//b"
        << "";
    QTest::newRow("un: caret line") << un << "a\n//bc\n"
                                    << int(Stream) << QList<int>{5, 5} << "a\nbc\n"
                                    << "";
  }
  void commands() {
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(QList<int>, selection);
    QFETCH(QString, expected);
    QFETCH(QString, selected);
    KtExtSECCodeEdit edit;
    KtExtController controller(edit);
    edit.setText(text);
    // Emptying the undo buffer keeps setText out of the history, so the undo checks below prove
    // the command made exactly one undo step.
    edit.SendScintilla(B::SCI_EMPTYUNDOBUFFER);
    Select(edit, mode, selection);
    QVERIFY(controller.ExecuteCommand(id));
    QCOMPARE(edit.text(), expected);
    // Only stream and lines selections have their text compared afterwards.
    if (mode != Block) QCOMPARE(edit.selectedText(), selected);
    // One undo step restores the text.
    edit.undo();
    QCOMPARE(edit.text(), text);
    QVERIFY(!edit.isUndoAvailable());
  }

  // The caret at 1 in "ab" ends up after "a//", at position 3.
  void caretMovesPastInsertedSlashes() {
    KtExtSECCodeEdit edit;
    KtExtController controller(edit);
    edit.setText("ab");
    edit.SetSelectionPos(1, 1);
    controller.CommentOut();
    QCOMPARE(edit.CaretPos(), 3);
  }

  // Each of the four commands must report enabled even on an empty editor. `checked` starts true
  // and is not tested; only `enabled` is.
  void alwaysEnabled() {
    KtExtSECCodeEdit edit;
    KtExtController controller(edit);
    for (int id : {qs::gui::cmd::EditDeleteAll, qs::gui::cmd::EditClear, qs::gui::cmd::EditCommentOut,
                   qs::gui::cmd::EditRemoveComment}) {
      bool enabled = false;
      bool checked = true;
      QVERIFY(controller.UpdateCommand(id, enabled, checked));
      QVERIFY(enabled);
    }
  }
};

// The static object registers this class with the test runner.
static RegisterTest<CommentTest> registerCommentTest;
#include "comment_test.moc"
