// The workspace window: its tabs, and the refresh of its four trees.
#include <QDirIterator>
#include <QProcess>
#include <QScrollBar>
#include <QtTest>

#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "common/test_files.h"
#include "common/tree_items.h"
#include "core/generator/generation_run.h"
#include "core/model/workspace.h"
#include "workspace/class_view.h"
#include "workspace/class_view_struct.h"
#include "workspace/database_view.h"
#include "workspace/file_view.h"
#include "workspace/project_workspace_wnd.h"

using namespace qs::gui;
using namespace qs::gui::test;

// The slots share no state: each builds its own window, and each slot that reads a project creates
// a FakeFrame and its project before the window.
class WorkspaceWindowTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Three parallel lists are checked index by index: the label, the widget the accessor returns,
  // and that widget's object name, so a reordered tab fails on all three at once.
  void tabsInOrderWithTheFileTabActive() {
    ProjectWorkspaceWnd wnd;
    const QStringList labels = {QString::fromUtf8("图表"), QString::fromUtf8("类"), QString::fromUtf8("文件"),
                                QString::fromUtf8("输出")};
    const QList<QWidget*> views = {wnd.HierarchyView(), wnd.ClassesView(), wnd.FilesView(), wnd.OutputView()};
    const QStringList names = {"tree70005", "tree101", "tree70004", "tree70002"};
    QCOMPARE(wnd.count(), 4);
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(wnd.tabText(i), labels[i]);
      QCOMPARE(wnd.widget(i), views[i]);
      QCOMPARE(views[i]->objectName(), names[i]);
      QVERIFY(!wnd.tabIcon(i).isNull());
    }
    // Index 2, the file tab, is the one shown right after construction, with no setCurrentIndex
    // call.
    QCOMPARE(wnd.currentIndex(), 2);
    QCOMPARE(wnd.windowTitle(), QString::fromUtf8("工程管理器"));
  }

  // A deep name keeps its whole text: the tree scrolls sideways.
  void treesScrollSidewaysInsteadOfEliding() {
    ProjectWorkspaceWnd wnd;
    wnd.resize(200, 300);
    wnd.setCurrentIndex(ProjectWorkspaceWnd::kClassTab);
    wnd.show();
    ClassView* tree = wnd.ClassesView();
    const QString name = QStringLiteral("CDeeplyNestedDocumentTemplateManagerWithALongName");
    WorkspaceItem* root = tree->NewRootItem(QStringLiteral("Demo Classes"), 0);
    root->addChild(tree->NewItem(name, 1));
    tree->AddRoot(root);
    QVERIFY(QTest::qWaitForWindowExposed(&wnd));
    const QTreeWidgetItem* item = root->child(0);
    // QTRY_VERIFY polls because the scroll range is set only after the exposed tree lays out; a
    // maximum above zero at a width of 200 means the long name is wider than the viewport.
    QTRY_VERIFY(tree->horizontalScrollBar()->maximum() > 0);
    // An item rectangle at least as wide as the name's advance shows the text is laid out whole,
    // not cut to fit.
    QVERIFY(tree->visualItemRect(item).width() >= QFontMetrics(item->font(0)).horizontalAdvance(name));
    QCOMPARE(tree->textElideMode(), Qt::ElideNone);
  }

  // Only a FakeFrame exists, with no project: three trees stay empty, while the file tree still
  // gets its root holding two folders with no children.
  void withoutProjectOnlyTheFileTreeHasItems() {
    FakeFrame frame;
    ProjectWorkspaceWnd wnd;
    wnd.RefreshAllViews();
    QCOMPARE(wnd.ClassesView()->topLevelItemCount(), 0);
    QCOMPARE(wnd.HierarchyView()->topLevelItemCount(), 0);
    QCOMPARE(wnd.OutputView()->topLevelItemCount(), 0);
    QCOMPARE(wnd.FilesView()->topLevelItemCount(), 1);
    QTreeWidgetItem* root = wnd.FilesView()->topLevelItem(0);
    QCOMPARE(root->text(0), QString(" Files"));
    QCOMPARE(root->childCount(), 2);
    QCOMPARE(root->child(0)->childCount() + root->child(1)->childCount(), 0);
  }

  void viewsFillAtCreationAndFollowTheRefresh() {
    FakeFrame frame;
    frame.NewProject("Demo", SampleFiles(true, true));
    // No refresh is called here, so these checks depend on the constructor filling every tree from
    // the session.
    ProjectWorkspaceWnd wnd;
    QCOMPARE(wnd.ClassesView()->topLevelItem(0)->text(0), QString("Demo Classes"));
    // The class count from the session's model is kept as the baseline for the refresh below.
    const int classes = wnd.ClassesView()->topLevelItem(0)->childCount();
    QCOMPARE(classes, int(frame.Session().WorkSpace().m_listClasses.size()));
    QVERIFY(classes > 20);
    QCOMPARE(wnd.HierarchyView()->topLevelItem(0)->text(0), QString("Demo Classes"));
    QCOMPARE(wnd.OutputView()->topLevelItem(0)->text(0), QString("Demo Output_Eng"));

    // A header added on disk shows after the refresh the frame makes.
    frame.workspace = &wnd;
    WriteBytes(frame.Session().m_strProjectDir + "Header Files/Added.h",
               "class CAdded : public CObject\n{\npublic:\n\tvoid Go();\n};\n");
    // Cleared so that the last three texts come from this refresh alone and their order can be
    // compared.
    frame.progressTexts.clear();
    frame.RefreshProjectViews();
    // Exactly one more: the added header declares the single class CAdded.
    QCOMPARE(wnd.ClassesView()->topLevelItem(0)->childCount(), classes + 1);
    QTreeWidgetItem* headers = wnd.FilesView()->HeaderFolderItem();
    QVERIFY(!headers->treeWidget()->findItems("Added.h", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    // Class view, hierarchy view, then the output view.
    QCOMPARE(
        frame.progressTexts.mid(frame.progressTexts.size() - 3),
        QStringList({QString::fromUtf8("正在提取类信息..."), QString::fromUtf8("正在装载类结构层次信息..."),
                     QString::fromUtf8("正在装载输出文件...")}));
  }

  // Filling the views only reads the class model: however often every view
  // is filled, the pages written afterwards are the bytes the command line
  // writes for the same project.
  void fillingViewsNeverChangesThePages() {
    FakeFrame frame;
    const std::string dir = frame.NewProject("Demo", SampleFiles(true, false));
    ProjectWorkspaceWnd wnd;
    // Filling three times before generating means any write made by filling would build up and
    // show in the compared pages.
    for (int i = 0; i < 3; ++i) wnd.RefreshAllViews();
    qs::GenerationOptions options;
    options.projectDir = dir;
    options.language = 1002;
    QVERIFY(qs::RunGeneration(frame.Session().WorkSpace(), options).Ok());
    const QString gui = QString::fromStdString(dir) + "Output_Eng/Htmls";

    // Only the headers and the project file are copied, so the command line starts from the same
    // inputs and writes its pages into its own folder.
    const QString copy = QString::fromStdString(frame.Folder()) + "cli/";
    QVERIFY(QDir().mkpath(copy + "Header Files"));
    for (const QString& name : QDir(QString::fromStdString(dir) + "Header Files").entryList(QDir::Files))
      QVERIFY(
          QFile::copy(QString::fromStdString(dir) + "Header Files/" + name, copy + "Header Files/" + name));
    QVERIFY(QFile::copy(QString::fromStdString(dir) + "Demo.qsp", copy + "Demo.qsp"));
    QProcess cli;
    cli.start(QStringLiteral(QS_CLI_PATH), {QStringLiteral("generate"), copy + "Demo.qsp"});
    QVERIFY(cli.waitForFinished(120000));
    QCOMPARE(cli.exitCode(), 0);

    // Every generated file is paired with the file at the same relative path in the copy: for gui
    // + "/a.html", path.mid(gui.size()) is "/a.html", which is appended to the copy's Htmls
    // folder.
    QDirIterator it(gui, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
      const QString path = it.next();
      QFile a(path), b(copy + "Output_Eng/Htmls" + path.mid(gui.size()));
      QVERIFY(a.open(QIODevice::ReadOnly));
      QVERIFY2(b.open(QIODevice::ReadOnly), qPrintable(b.fileName()));
      QVERIFY2(a.readAll() == b.readAll(), qPrintable(path));
      ++files;
    }
    // Requiring more than 100 files keeps an empty or missing output folder from passing with
    // nothing compared.
    QVERIFY(files > 100);
  }
};

static RegisterTest<WorkspaceWindowTest> registerWorkspaceWindowTest;
#include "workspace_window_test.moc"
