// The "editor" document kind: every extension nobody else claims, and File
// New.
#include <QTemporaryDir>
#include <QtTest>

#include "common/test_classes.h"
#include "common/test_files.h"
#include "editor/code_edit.h"
#include "editor/edit_code_view.h"
#include "editor/editor_document_kind.h"

using namespace qs::gui;
using namespace qs::gui::test;

class DocumentKindTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // A "picture" kind claims ".bmp" before the editor kind is registered. The editor then takes
  // every other extension, unknown ones included, and leaves ".bmp" to the picture kind. The kind
  // must offer both open and create.
  void registersTheEditor() {
    RegisterDocumentKind({"picture", {".bmp"}, {}, {}});
    RegisterEditorDocumentKind();
    QCOMPARE(DocumentKindFor("/x/a.h")->name, QString("editor"));
    QCOMPARE(DocumentKindFor("/x/a.whatever")->name, QString("editor"));
    QCOMPARE(DocumentKindFor("/x/a.bmp")->name, QString("picture"));
    const DocumentKind* kind = DocumentKindNamed("editor");
    QVERIFY(kind && kind->open && kind->create);

    QTemporaryDir dir;
    QVERIFY(WriteBytes(dir.filePath("k.cpp"), "int k;\n"));
    QString error;
    // open returns a new window, owned here, whose title is the file name and whose text is the
    // file's content.
    std::unique_ptr<DocumentWindow> opened(kind->open(dir.filePath("k.cpp"), error));
    auto* view = qobject_cast<CEditCodeView*>(opened.get());
    QVERIFY(view);
    QCOMPARE(view->Title(), QString("k.cpp"));
    QCOMPARE(view->FilePath(), dir.filePath("k.cpp"));
    QCOMPARE(view->Edit().text(), QString("int k;\n"));

    // A file that does not exist makes open return null, with the error text filled in.
    QVERIFY(!kind->open(dir.filePath("none.cpp"), error));
    QVERIFY(error.startsWith(QString::fromUtf8("无法打开文档。")));

    // create makes an untitled window with an empty file path and a generated title.
    std::unique_ptr<DocumentWindow> created(kind->create());
    QVERIFY(created->Title().startsWith("QuillstackFile"));
    QVERIFY(created->FilePath().isEmpty());
  }
};

// The static object registers this class with the test runner.
static RegisterTest<DocumentKindTest> registerDocumentKindTest;
#include "document_kind_test.moc"
