// Closing the main window: modified documents are saved without a question
// (a new one is asked first), a modified project asks message 173 (Yes
// saves, No does not, Cancel keeps the program), and the bar layout is
// stored.
#include <QDockWidget>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QtTest>

#include "app/main_frame.h"
#include "app/project_commands.h"
#include "app/quillstack_app.h"
#include "base/gui_text.h"
#include "common/app_fixture.h"
#include "common/test_classes.h"
#include "core/model/workspace.h"
#include "core/project/project_session.h"
#include "editor/code_edit.h"
#include "editor/edit_code_doc.h"
#include "editor/edit_code_view.h"

using namespace qs::gui;

namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A new editor document with typed text, and the Save As dialog answered
// with a path ("" cancels); each showing records how many questions had
// been asked by then.
struct NewTypedDocument {
  NewTypedDocument(FrameFixture& f, const QString& saveAsPath) {
    view = qobject_cast<CEditCodeView*>(f.app.FileNew());
    view->Edit().setText(QStringLiteral("typed text"));
    view->Document().SetModifiedFlag(true);
    SetSaveAsAnswerer([&f, this, saveAsPath](const QString&) {
      questionsBeforeSaveAs << int(f.messages.size());
      return saveAsPath;
    });
  }
  ~NewTypedDocument() { SetSaveAsAnswerer({}); }
  QPointer<CEditCodeView> view;
  QList<int> questionsBeforeSaveAs;
};

}  // namespace

class CloseRuleTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void modifiedProjectAsks_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("yes") << int(IDYES) << true << true;
    QTest::newRow("no") << int(IDNO) << true << false;
    QTest::newRow("cancel") << int(IDCANCEL) << false << false;
  }
  void modifiedProjectAsks() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    FrameFixture f;
    const QString project = f.MakeSampleProject("Demo", false);
    QVERIFY(f.frame.ProjectCommands().OpenProject(project));
    f.frame.show();
    const QByteArray before = Contents(project);
    f.session.WorkSpace().m_bModified = 1;
    f.session.WorkSpace().m_strTitle = "Changed title";
    f.session.m_listRecentProjects.insert(f.session.m_listRecentProjects.begin(), "/other/Other.qsp");
    FakeDocument* document = f.AddDocument("Shape.h");
    document->m_modified = true;
    f.answer = [&](const QString&, unsigned) { return answer; };

    QCOMPARE(f.frame.close(), closed);
    QCOMPARE(f.messages, QStringList{QString::fromUtf8(kMsgSaveProjectOnExit)});
    QCOMPARE(f.types.front(), unsigned(MB_YESNOCANCEL | MB_ICONINFORMATION));
    // The document was saved without a question, whatever the answer.
    QCOMPARE(document->m_saves, 1);
    QCOMPARE(document->m_questions, 0);
    QCOMPARE(f.frame.isVisible(), !closed);
    if (saved) {
      QVERIFY(Contents(project) != before);
      qs::CWorkSpaceObj stored;
      QVERIFY(stored.LoadFromFile(ToPath(project)));
      QCOMPARE(stored.m_strTitle, std::string("Changed title"));
      QCOMPARE(FromPath(f.session.m_listRecentProjects.front()), project);
    } else {
      QCOMPARE(Contents(project), before);
      QCOMPARE(f.session.m_listRecentProjects.front(), std::string("/other/Other.qsp"));
    }
  }

  void unmodifiedProjectClosesWithoutQuestion() {
    FrameFixture f;
    const QString project = f.MakeSampleProject("Quiet", false);
    QVERIFY(f.frame.ProjectCommands().OpenProject(project));
    const QByteArray before = Contents(project);
    f.frame.show();
    QVERIFY(f.frame.close());
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(Contents(project), before);
    // The bar layout went into the settings.
    QVERIFY(!f.app.Settings().value(QLatin1String(kBarStateKey)).toByteArray().isEmpty());
  }

  void documentThatCannotBeSavedGetsItsQuestion() {
    FrameFixture f;
    f.frame.show();
    FakeDocument* document = f.AddDocument("stuck.h");
    document->m_modified = true;
    // Saving fails silently: the document stays modified.
    struct Stuck : FakeDocument {
      using FakeDocument::FakeDocument;
      bool Save() override {
        ++m_saves;
        return false;
      }
    };
    auto* stuck = new Stuck("stuck2.h");
    stuck->m_modified = true;
    stuck->m_answer = IDCANCEL;
    f.frame.AddDocumentWindow(stuck);
    QVERIFY(!f.frame.close());
    QCOMPARE(stuck->m_questions, 1);
    QVERIFY(f.frame.isVisible());
  }

  // A new document is asked about first; Save As comes only after Yes, and
  // no answer but No lets its text go.
  void newDocumentAsksBeforeSaveAs_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("chooseFile");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QList<int>>("saveAs");
    QTest::newRow("yes, saved") << int(IDYES) << true << true << QList<int>{1};
    QTest::newRow("yes, save as cancelled") << int(IDYES) << false << false << QList<int>{1};
    QTest::newRow("no") << int(IDNO) << false << true << QList<int>{};
    QTest::newRow("cancel") << int(IDCANCEL) << false << false << QList<int>{};
  }
  void newDocumentAsksBeforeSaveAs() {
    QFETCH(int, answer);
    QFETCH(bool, chooseFile);
    QFETCH(bool, closed);
    QFETCH(QList<int>, saveAs);
    FrameFixture f;
    f.frame.show();
    const QString file = f.temp.filePath("Saved.h");
    NewTypedDocument document(f, chooseFile ? file : QString());
    QVERIFY(document.view);
    f.answer = [&](const QString&, unsigned) { return answer; };

    QCOMPARE(f.frame.close(), closed);
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(f.messages.front().contains(QStringLiteral("QuillstackFile")));
    QCOMPARE(f.types.front() & 0xF, unsigned(MB_YESNOCANCEL));
    QCOMPARE(document.questionsBeforeSaveAs, saveAs);
    QCOMPARE(QFileInfo::exists(file), chooseFile);
    if (chooseFile) QCOMPARE(Contents(file), QByteArray("typed text"));
    if (!closed) {
      QVERIFY(document.view);
      QCOMPARE(document.view->Edit().text(), QStringLiteral("typed text"));
      QVERIFY(document.view->IsModified());
    }
  }

  // Opening a project closes the documents: a new one whose Save As was
  // cancelled keeps its text and the open stops; after No it goes.
  void openProjectKeepsUnansweredText() {
    FrameFixture f;
    f.frame.show();
    const QString project = f.MakeSampleProject("Next", false);
    NewTypedDocument document(f, QString());
    f.answer = [](const QString&, unsigned) { return int(IDYES); };
    f.frame.ProjectCommands().OpenProject(project);
    QCOMPARE(document.questionsBeforeSaveAs, QList<int>{1});
    QVERIFY(document.view);
    QCOMPARE(document.view->Edit().text(), QStringLiteral("typed text"));
    QVERIFY(!f.session.IsProjectOpen());

    f.answer = [](const QString&, unsigned) { return int(IDNO); };
    f.frame.ProjectCommands().OpenProject(project);
    QVERIFY(f.session.IsProjectOpen());
    QTRY_VERIFY(!document.view);
  }

  void barLayoutIsRestored() {
    {
      FrameFixture f;
      f.frame.show();
      f.frame.ShowWorkspaceWindow(false);
      QVERIFY(f.frame.close());
    }
    // The next start shows the bars as they were left.
    FrameFixture g(true);
    QVERIFY(g.frame.WorkspaceBar()->isHidden());
    g.frame.ShowWorkspaceWindow(true);
    QVERIFY(!g.frame.WorkspaceBar()->isHidden());
  }
};

static RegisterTest<CloseRuleTest> registerCloseRuleTest;
#include "close_rule_test.moc"
