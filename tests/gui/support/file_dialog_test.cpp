/*
 * Checks CMyFileDialog, a QFileDialog built from classic-style arguments: a bar-separated filter
 * text becomes Qt name filters, and the open-or-save flag, default extension, starting file name
 * and OFN_ flags become file mode, accept mode and options. The data-driven rows feed
 * NameFiltersFrom directly; the flag test only reads settings back without showing a dialog; the
 * size test first shows a plain non-native QFileDialog to learn the usual height for comparison.
 */
#include "support/file_dialog.h"

#include <QTest>

#include "support_tests.h"

using namespace qs::gui;

class FileDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Pairs are "description|patterns": ';' between patterns becomes a space, "*.*" becomes "*",
  // "||" ends the list, closing bars may be missing, empty text gives no filters, and nothing
  // after the first empty description is used.
  void filtersFromClassicText_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("project") << "Pagelorn Project(.qsp)|*.qsp||"
                             << QStringList{"Pagelorn Project(.qsp) (*.qsp)"};
    QTest::newRow("two with all files")
        << "Header Files (.h;.hpp)|*.h;*.hpp|All Files (*.*)|*.*||"
        << QStringList{"Header Files (.h;.hpp) (*.h *.hpp)", "All Files (*.*) (*)"};
    QTest::newRow("no closing bars") << "Html|*.htm;*.html" << QStringList{"Html (*.htm *.html)"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("stops at empty description") << "A|*.a||B|*.b||" << QStringList{"A (*.a)"};
  }

  void filtersFromClassicText() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(CMyFileDialog::NameFiltersFrom(filter), expected);
  }

  // Constructor arguments are the open flag, default extension, starting file name, OFN_ flags and
  // filter text. Multi-select gives ExistingFiles, otherwise ExistingFile; a save without
  // OFN_OVERWRITEPROMPT sets DontConfirmOverwrite; the starting file's folder becomes the
  // directory.
  void modesFromFlags() {
    CMyFileDialog multi(true, QString(), QString(),
                        CMyFileDialog::OFN_ALLOWMULTISELECT | CMyFileDialog::OFN_FILEMUSTEXIST |
                            CMyFileDialog::OFN_HIDEREADONLY,
                        QStringLiteral("Header Files (.h)|*.h|All Files (*.*)|*.*||"));
    QCOMPARE(multi.fileMode(), QFileDialog::ExistingFiles);
    QCOMPARE(multi.acceptMode(), QFileDialog::AcceptOpen);
    QVERIFY(multi.testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(multi.nameFilters().size(), 2);

    CMyFileDialog single(true, QString(), QString(), CMyFileDialog::OFN_FILEMUSTEXIST);
    QCOMPARE(single.fileMode(), QFileDialog::ExistingFile);

    CMyFileDialog save(false, QStringLiteral("cpp"), QStringLiteral("/tmp/name.cpp"),
                       CMyFileDialog::OFN_HIDEREADONLY);
    QCOMPARE(save.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(save.defaultSuffix(), QStringLiteral("cpp"));
    QVERIFY(save.testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(save.directory().absolutePath(), QStringLiteral("/tmp"));

    CMyFileDialog prompt(false, QString(), QString(), CMyFileDialog::OFN_OVERWRITEPROMPT);
    QVERIFY(!prompt.testOption(QFileDialog::DontConfirmOverwrite));
  }

  // The plain dialog is measured in the same run, so both use the same style and screen; the
  // custom dialog must be exactly kExtraHeight taller and just as wide, and QTRY allows for the
  // growth arriving after it is shown.
  void isTallerThanUsual() {
    QFileDialog plain;
    plain.setOption(QFileDialog::DontUseNativeDialog, true);
    plain.open();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    const int usual = plain.height();
    plain.reject();

    CMyFileDialog dlg(true);
    dlg.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTRY_COMPARE(dlg.height(), usual + CMyFileDialog::kExtraHeight);
    QCOMPARE(dlg.width(), plain.width());
    dlg.reject();
    // Showing it again does not grow it further.
    dlg.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.height(), usual + CMyFileDialog::kExtraHeight);
    dlg.reject();
  }
};

int RunFileDialogTest(int argc, char** argv) {
  FileDialogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "file_dialog_test.moc"
