// Closing the main window: modified documents are saved without a question,
// a modified project asks message 173 (Yes saves, No does not, Cancel keeps
// the program), and the bar layout is stored.
#include <QDockWidget>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

#include "app/gui_text.h"
#include "app/main_frame.h"
#include "app/project_commands.h"
#include "app/quillstack_app.h"
#include "core/model/workspace.h"
#include "core/project/project_session.h"
#include "frame_tests.h"

using namespace qs::gui;

namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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

static RegisterFrameTest<CloseRuleTest> registerCloseRuleTest;
#include "close_rule_test.moc"
