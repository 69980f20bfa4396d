// Printing: a line carrying marker 0 ends its page.
#include <QTemporaryDir>
#include <QtTest>

#include "common/test_classes.h"
#include "editor/code_edit.h"
#include "editor/edit_printer.h"

using namespace qs::gui;

class PrintTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // marked holds the lines with the page-break marker, and pages holds each page's first line.
  // Marking 2 and 5 starts pages at 3 and 6, while marking the last line, 9, adds no empty page
  // after it.
  void pagesEndAfterMarkedLines_data() {
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("none") << QList<int>{} << QList<int>{0};
    QTest::newRow("two") << QList<int>{2, 5} << QList<int>{0, 3, 6};
    QTest::newRow("first and last") << QList<int>{0, 9} << QList<int>{0, 1};
  }
  void pagesEndAfterMarkedLines() {
    QFETCH(QList<int>, marked);
    QFETCH(QList<int>, pages);
    QTemporaryDir dir;
    KtExtSECCodeEdit edit;
    QString text;
    for (int i = 0; i < 10; ++i) text += QStringLiteral("line %1\n").arg(i);
    // Dropping the final newline leaves exactly ten lines, 0 to 9, with no empty eleventh.
    text.chop(1);
    edit.setText(text);
    for (int line : marked) edit.SetMarker(line, KtExtSECCodeEdit::kPageBreakMarker, true);
    CEditPrinter printer;
    // Output goes to a PDF file, so no printer is needed, and that file must not be empty.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("out.pdf"));
    QVERIFY(printer.printRange(&edit));
    QCOMPARE(printer.PageFirstLines(), pages);
    QVERIFY(QFileInfo(dir.filePath("out.pdf")).size() > 0);
  }
};

static RegisterTest<PrintTest> registerPrintTest;
#include "print_test.moc"
