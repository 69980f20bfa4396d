// The editor document: title and modified mark, saving through a temporary
// file, Save As with its dialog, the save question, and texts that are not
// UTF-8 kept byte for byte.
#include <sys/resource.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "base/gui_text.h"
#include "base/message_box.h"
#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "common/test_files.h"
#include "core/project/new_project.h"
#include "editor/code_edit.h"
#include "editor/edit_code_doc.h"
#include "editor/edit_code_view.h"

using namespace qs::gui;
using namespace qs::gui::test;

namespace {

// Files larger than limit bytes cannot be written while it lives.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored first, so a write beyond the limit fails with an error instead of ending
  // the test process. The current limits are saved, then only the soft limit is lowered. The
  // destructor can therefore put the old limits back, but SIGXFSZ stays ignored.
  explicit FileSizeLimit(rlim_t limit) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_saved);
    rlimit small = m_saved;
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

 private:
  rlimit m_saved{};
};

// Lists regular files, hidden ones included, so a leftover temporary file with a leading dot would
// also show up in the comparisons.
QStringList Entries(const QTemporaryDir& dir) {
  return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

// Answers the Save As dialog while it lives: each time the dialog would be shown, the offered name
// is appended to proposed and the fixed answer is returned, and an empty answer acts as a
// cancelled dialog. The callback refers to this object, and the destructor installs an empty
// function in its place.
struct SaveAs {
  explicit SaveAs(const QString& answer) {
    SetSaveAsAnswerer([this, answer](const QString& name) {
      proposed << name;
      return answer;
    });
  }
  ~SaveAs() { SetSaveAsAnswerer({}); }
  QStringList proposed;
};

}  // namespace

class DocumentTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The '*' mark follows the modified state alone: it appears after an edit, goes after a save,
  // and follows SetModifiedFlag with no edit at all; the spy only checks that titleChanged fired
  // at least once.
  void titleCarriesTheModifiedMark() {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.h");
    QVERIFY(WriteBytes(path, "int a;\n"));
    CEditCodeView view;
    QSignalSpy titles(&view, &DocumentWindow::titleChanged);
    QVERIFY(view.Document().OnOpenDocument(path));
    QCOMPARE(view.Title(), QString("a.h"));
    view.Edit().insertAt("x", 0, 0);
    QCOMPARE(view.Title(), QString("a.h*"));
    QVERIFY(view.IsModified());
    QVERIFY(!titles.isEmpty());
    QCOMPARE(view.windowTitle(), QString("a.h*"));
    QVERIFY(view.Save());
    QCOMPARE(view.Title(), QString("a.h"));
    QCOMPARE(ReadBytes(path), QByteArray("xint a;\n"));
    // Only the file itself is left: the temporary file was renamed over it.
    QCOMPARE(Entries(dir), QStringList{"a.h"});
    view.Document().SetModifiedFlag(true);
    QCOMPARE(view.Title(), QString("a.h*"));
    view.Document().SetModifiedFlag(false);
    QCOMPARE(view.Title(), QString("a.h"));
  }

  void newDocumentIsNamedAndInC() {
    CEditCodeView view;
    QVERIFY(view.Document().OnNewDocument());
    QVERIFY(view.Title().startsWith("QuillstackFile"));
    QCOMPARE(view.Edit().LanguageName(), QString("C"));
    QVERIFY(!view.IsModified());
    QVERIFY(view.FilePath().isEmpty());
  }

  void saveAsSwitchesLanguageAndPath() {
    QTemporaryDir dir;
    const QString oldPath = dir.filePath("a.h");
    const QString newPath = dir.filePath("a.java");
    QVERIFY(WriteBytes(oldPath, "class A;\n"));
    CEditCodeView view;
    QVERIFY(view.Document().OnOpenDocument(oldPath));
    view.Edit().insertAt("// x\n", 0, 0);
    SaveAs saveAs(newPath);
    QVERIFY(view.ExecuteCommand(57604));  // Save As
    // The dialog is offered once, with the full path of the current file.
    QCOMPARE(saveAs.proposed, QStringList{oldPath});
    QCOMPARE(view.Edit().LanguageName(), QString("JScript"));
    QCOMPARE(view.FilePath(), newPath);
    QCOMPARE(view.Title(), QString("a.java"));
    QCOMPARE(ReadBytes(newPath), QByteArray("// x\nclass A;\n"));
    // Save As writes only the new file; the old one keeps its earlier bytes.
    QCOMPARE(ReadBytes(oldPath), QByteArray("class A;\n"));
    QVERIFY(view.Document().IsWatching());
  }

  // Saving a header of the open project rebuilds the class model and the
  // views; other files, or the same name outside the project, do not.
  void savingAProjectHeaderRefreshesTheViews() {
    QTemporaryDir dir;
    FakeFrame frame;
    QVERIFY(frame.Session().NewProject(ProjectRequest(ToPath(dir.filePath("Demo")), "Demo")));
    const QString header = dir.filePath("Demo/Header Files/A.h");
    const QString source = dir.filePath("Demo/Source Code/A.cpp");
    const QString outside = dir.filePath("A.h");
    // WriteBytes creates no folders, so these writes succeed only if NewProject made the 'Header
    // Files' and 'Source Code' folders under Demo.
    for (const QString& path : {header, source, outside}) QVERIFY(WriteBytes(path, "class A {};\n"));
    // Expected RefreshProjectViews calls for each saved path: only the header inside the project
    // gives one, and the same name beside the project gives none.
    const struct {
      QString path;
      int refreshes;
    } cases[] = {{header, 1}, {source, 0}, {outside, 0}};
    for (const auto& c : cases) {
      // Reset for each case, so a refresh from an earlier save is not counted again.
      frame.projectRefreshes = 0;
      CEditCodeView view;
      QVERIFY(view.Document().OnOpenDocument(c.path));
      view.Edit().insertAt("// x\n", 0, 0);
      QVERIFY(view.ExecuteCommand(57603));  // Save
      QCOMPARE(ReadBytes(c.path), QByteArray("// x\nclass A {};\n"));
      QVERIFY2(frame.projectRefreshes == c.refreshes, qPrintable(c.path));
    }
  }

  void untitledSaveProposesTitleWithExtension() {
    QTemporaryDir dir;
    CEditCodeView view;
    view.Document().OnNewDocument();
    view.Edit().setText("x");
    {
      SaveAs cancel{QString()};
      // With no path, Save goes to the Save As answerer; the empty answer cancels, so Save returns
      // false and the text stays modified.
      QVERIFY(!view.Save());
      // setText left the title ending in '*', so the offered name is the title with that last
      // character removed and '.cpp' appended.
      QCOMPARE(cancel.proposed, QStringList{view.Document().Title().chopped(1) + ".cpp"});
      QVERIFY(view.IsModified());
    }
    SaveAs saveAs(dir.filePath("n.txt"));
    QVERIFY(view.Save());
    QCOMPARE(ReadBytes(dir.filePath("n.txt")), QByteArray("x"));
    QCOMPARE(view.Edit().LanguageName(), QString("Default"));
    QCOMPARE(view.Title(), QString("n.txt"));
  }

  // A save that cannot be completed leaves the file on disk as it was and
  // no partly written file beside it.
  void failedSaveKeepsTheOriginal() {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.h");
    const QByteArray original = "short\n";
    QVERIFY(WriteBytes(path, original));
    CEditCodeView view;
    QVERIFY(view.Document().OnOpenDocument(path));
    // 200 characters cannot fit under the 16-byte limit set below, while the 6-byte original is
    // already on disk, so writing the new text must fail.
    view.Edit().setText(QString(200, QLatin1Char('y')));
    // Message boxes are answered with IDOK and their texts are kept in answers.texts.
    MessageLog answers(IDOK);
    {
      // The limit lives only in this block, so it is lifted again before the file is read back.
      FileSizeLimit limit(16);
      QVERIFY(!view.Save());
    }
    QCOMPARE(ReadBytes(path), original);
    QCOMPARE(Entries(dir), QStringList{"a.h"});
    QVERIFY(view.IsModified());
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(answers.texts[0].startsWith(QString::fromUtf8("无法保存文档。")));
    // Save As onto another existing file that fails keeps that file too.
    const QString other = dir.filePath("b.h");
    QVERIFY(WriteBytes(other, original));
    SaveAs saveAs(other);
    {
      FileSizeLimit limit(16);
      // An empty name makes DoSave ask for a file; the answerer above returns b.h, the existing
      // file that the failed write must leave alone.
      QVERIFY(!view.Document().DoSave(QString()));
    }
    QCOMPARE(ReadBytes(other), original);
    QCOMPARE(view.FilePath(), path);
    QVERIFY(view.Document().IsWatching());
  }

  // Each row gives the answer to the save question, what SaveModified must return, and the bytes
  // left on disk: No returns true like Yes but leaves the file as it was, and only Cancel returns
  // false.
  void saveModifiedAnswers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::newRow("yes saves") << int(IDYES) << true << QByteArray("new");
    QTest::newRow("no discards") << int(IDNO) << true << QByteArray("old");
    QTest::newRow("cancel stops") << int(IDCANCEL) << false << QByteArray("old");
  }
  void saveModifiedAnswers() {
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(QByteArray, onDisk);
    QTemporaryDir dir;
    const QString path = dir.filePath("m.cpp");
    QVERIFY(WriteBytes(path, "old"));
    CEditCodeView view;
    QVERIFY(view.Document().OnOpenDocument(path));
    MessageLog answers(answer);
    QVERIFY(view.SaveModified());  // unmodified: no question
    QVERIFY(answers.texts.isEmpty());
    view.Edit().setText("new");
    QCOMPARE(view.SaveModified(), result);
    QCOMPARE(answers.texts, QStringList{QString::fromUtf8("是否保存对 m.cpp 的修改？")});
    // Only the button bits are compared; MB_TYPEMASK drops the icon and other flags.
    QCOMPARE(answers.types[0] & MB_TYPEMASK, unsigned(MB_YESNOCANCEL));
    QCOMPARE(ReadBytes(path), onDisk);
  }

  // Bytes that are not UTF-8 come back unchanged; line ends are kept and
  // new lines use the file's own.
  void bytesRoundTrip_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::newRow("GBK") << QByteArray("// \xd6\xd0\xce\xc4\r\nint a;\r\n")
                         << int(KtExtSECCodeEdit::Encoding::ProjectCodePage);
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF// \xe4\xb8\xad\nint a;\n")
                                    << int(KtExtSECCodeEdit::Encoding::Utf8);
    QTest::newRow("neither") << QByteArray("\xff\xfe\x80 x\nint a;\n")
                             << int(KtExtSECCodeEdit::Encoding::Bytes);
    // The length 11 is passed because the literal holds a NUL, where a plain char pointer would
    // end the array after 'a'.
    QTest::newRow("NUL byte") << QByteArray("a\0b\nint a;\n", 11)
                              << int(KtExtSECCodeEdit::Encoding::ProjectCodePage);
  }
  void bytesRoundTrip() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QTemporaryDir dir;
    const QString path = dir.filePath("e.h");
    QVERIFY(WriteBytes(path, bytes));
    CEditCodeView view;
    QVERIFY(view.Document().OnOpenDocument(path));
    QCOMPARE(int(view.Edit().FileEncoding()), encoding);
    // Setting the flag forces a save without touching the text, so the bytes written must be
    // exactly those read.
    view.Document().SetModifiedFlag(true);
    QVERIFY(view.Save());
    QCOMPARE(ReadBytes(path), bytes);
    // A new line typed at the end takes the file's line end.
    view.Edit().SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    view.Edit().SendScintilla(QsciScintillaBase::SCI_NEWLINE);
    QVERIFY(view.Save());
    // The expected line end is CRLF when the file holds any, otherwise LF: the GBK row gets '\r\n'
    // appended, and the others get '\n'.
    QCOMPARE(ReadBytes(path), bytes + (bytes.contains("\r\n") ? "\r\n" : "\n"));
  }

  // Characters the file's code page cannot hold are written in UTF-8
  // rather than lost.
  void unencodableTextIsWrittenInUtf8() {
    QTemporaryDir dir;
    const QString path = dir.filePath("g.h");
    QVERIFY(WriteBytes(path, "\xd6\xd0\n"));
    CEditCodeView view;
    QVERIFY(view.Document().OnOpenDocument(path));
    view.Edit().insertAt(QString::fromUtf8("\xf0\x9f\x98\x80"), 1, 0);
    QVERIFY(view.Save());
    QCOMPARE(ReadBytes(path), QByteArray("\xe4\xb8\xad\n\xf0\x9f\x98\x80"));
  }

  void openFailures() {
    QTemporaryDir dir;
    KtExtSECCodeEdit edit;
    CEditCodeDoc doc(edit);
    QString error;
    QVERIFY(!doc.OnOpenDocument(dir.filePath("missing.h"), &error));
    QVERIFY(!error.isEmpty());
    // A directory path fails as well, and a failed open leaves no change on disk pending.
    QVERIFY(!doc.OnOpenDocument(dir.path(), &error));
    QVERIFY(!doc.IsChangedOnDisk());
  }
};

static RegisterTest<DocumentTest> registerDocumentTest;
#include "document_test.moc"
